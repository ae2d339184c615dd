#include "results/LeaderBoardsUI.h"

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "app/widgets/PooledScrollRect.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "online/bridge/NetWorkManager.h"
#include "online_sdk/state/PVPGlobal.h"
#include "results/LeaderBoardsItem.h"
namespace {

struct LeaderBoardEvents {
    engine::Event<> onBackBtnOnclick;
};

}  // namespace

engine::Event<>& LeaderBoardsUI::onBackBtnOnclick() { return GameState<LeaderBoardEvents>().onBackBtnOnclick; }

namespace {

// How much of the foot of the home's page `page` the home's bottom menu covers, in the page's units.
float MenuCover(engine::SceneObject* page) {
    for (engine::SceneObject* o = page ? page->parent() : nullptr; o; o = o->parent())
        if (engine::SceneObject* menu = o->Find("BottomPanel"))
            if (auto rect = menu->rectTransform()) return rect->rect().height;
    return 0;
}

// The reference is tested after the wait because the screen may be destroyed before a login
// arrives, and the callback uses the screen.
engine::Routine WaitLogin(LeaderBoardsUI* ui, engine::ObjectRef self, std::function<void()> then) {
    co_await engine::WaitUntil{[] { return pvpsdk::PVPGlobal::isLogined(); }};
    if (self.Get()) then();
}

// A loading ring: shown and turning for ever, or stopped and hidden.
void Turn(engine::SceneObject* ring, bool turn) {
    if (!ring) return;
    engine::KillTweens(ring);
    ring->SetActive(turn);
    if (!turn) return;
    ring->SetLocalEulerAngles({0, 0, 0});
    engine::TweenRotationZ(ring, -358, 1.0f).SetEase(engine::Ease::Flash).SetLoops(-1);
}

void SetTextColor(const engine::ObjectRef& ref, engine::Color color) {
    engine::SceneObject* obj = ref.Get();
    if (auto text = obj ? obj->GetComponent<engine::ui::Text>() : nullptr) text->color = color;
}

// Rows stacked from the top of the content, which grows to hold them.
void Stack(const engine::ObjectRef& contentRef) {
    engine::SceneObject* content = contentRef.Get();
    if (!content) return;
    float y = 0;
    for (size_t i = 0; i < content->childCount(); ++i) {
        engine::SceneObject* row = content->GetChild(i);
        if (auto rect = row->rectTransform()) {
            // Rows are placed by their middle: with a height of 150 the first lands at -75 and the
            // second at -225. After two rows y is -300, so the content's sizeDelta.y becomes 300.
            // The world list's placeholder is a child too and takes up a row of its own.
            rect->anchoredPosition = {0, y - LeaderBoardsUI::kRowHeight / 2};
            y -= LeaderBoardsUI::kRowHeight;
        }
    }
    if (auto rect = content->rectTransform()) rect->sizeDelta.y = -y;
}

void DestroyChildren(const engine::ObjectRef& parentRef, const char* keep) {
    engine::SceneObject* parent = parentRef.Get();
    if (!parent) return;
    // Walking from the last child to the first keeps the remaining indexes valid even if a
    // destroyed child leaves its parent at once. The test before the decrement also ends the loop
    // correctly for a parent with no children, where the unsigned index starts at 0.
    for (size_t i = parent->childCount(); i-- > 0;) {
        engine::SceneObject* child = parent->GetChild(i);
        if (keep && child->name() == keep) continue;
        engine::SceneObject::Destroy(child);
    }
}

std::vector<LeaderBoardsItem*> RowsOf(const engine::ObjectRef& parentRef) {
    std::vector<LeaderBoardsItem*> rows;
    engine::SceneObject* parent = parentRef.Get();
    if (!parent) return rows;
    // A recycled row waits inactive under the list.
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (engine::SceneObject* child = parent->GetChild(i); child->activeSelf())
            if (LeaderBoardsItem* row = ItemHolder::ItemOf<LeaderBoardsItem>(child)) rows.push_back(row);
    return rows;
}

bool IsOwn(const pvpsdk::LeaderboardMemberinfo& info) {
    // An id of 0 is refused first, so a local profile that has no id yet does not claim a row
    // whose id is also 0.
    return info.playerId != 0 && info.playerId == GameData::Instance().gamePlayer.id;
}

}  // namespace

void LeaderBoardsUI::OnCreated() {
    BaseUI::OnCreated();
    backBtn = Bind(sceneObject, "LeaderBoardsUI_BackBtn");
    worldBtn = Bind(sceneObject, "LeaderBoardsUI_WorldBtn");
    worldTabBG = Bind(worldBtn, "TabBG");
    worldTabText = Bind(worldBtn, "LeaderBoardsUI_TabText");
    friendBtn = Bind(sceneObject, "LeaderBoardsUI_FriendBtn");
    friendTabBG = Bind(friendBtn, "TabBG");
    friendTabText = Bind(friendBtn, "LeaderBoardsUI_TabText");
    titleFont = Bind(sceneObject, "LeaderBoardsUI_TitleFont");
    worldView = Bind(sceneObject, "LeaderBoardsUI_WordView");
    worldScroll = Bind(worldView, "ScrollView");
    worldContent = Bind(worldScroll, "Viewport/Content");
    worldEmptyItem = Bind(worldContent, "EmptyItem");
    worldMyPos = Bind(worldView, "LeaderBoardsUI_MyPos");
    worldMyPosEmpty = Bind(worldMyPos, "EmptyItem");
    friendView = Bind(sceneObject, "LeaderBoardsUI_FriendView");
    friendScroll = Bind(friendView, "ScrollView");
    friendContent = Bind(friendScroll, "Viewport/Content");
    friendMyPos = Bind(friendView, "LeaderBoardsUI_MyPos");
    if (PooledScrollRect* list = WorldList()) {
        list->CreateItemCallbackAnsc = [this](TargetSceneObjectInfo info) { MakeWorldItem(info); };
        list->maxIndex = 1;  // the trailing row alone
    }
    // The trailing row stands in the list only where the list places it, after the last row.
    SetActive(worldEmptyItem, false);
    OnClick(backBtn, [this] { BackBtnOnlick(); });
    OnClick(worldBtn, [this] { WordBtnOnlick(); });
    OnClick(friendBtn, [this] { FriendBtnOnlick(); });
    if (auto clock = TimeManager::Instance()) Subscribe("update", clock->OnUpdate, [this] { Update(); });
    if (auto net = NetWorkManager::Instance()) {
        Subscribe("board", net->onUpdateLeaderboard,
                  [this](const pvpsdk::LeaderboardData& data) { OnUpdateLeaderboard(data); });
        Subscribe("playerInfo", net->onUpdatePlayerInfo,
                  [](const pvpsdk::AppPlayerInfo&) { engine::Log::Info("LeaderBoardsUI: player info updated"); });
    }
    TurnRings(true);
    adaptOneTime = true;
    ShowTab(true);
    if (UIManager::IsBangs()) {
        // A notched screen: everything below the top bar moves down.
        for (const engine::ObjectRef& ref : {backBtn, titleFont, worldBtn, friendBtn})
            if (engine::SceneObject* obj = ref.Get())
                if (auto rect = obj->rectTransform()) rect->anchoredPosition.y -= 80;
        for (const engine::ObjectRef& ref : {worldView, friendView})
            if (engine::SceneObject* obj = ref.Get())
                if (auto rect = obj->rectTransform()) rect->SetOffsetMax(rect->offsetMax() - engine::Vec2{0, 80});
    }
}

// Read from the current parent each time and not stored, because Hide moves the screen between
// parents.
bool LeaderBoardsUI::Embedded() const {
    engine::SceneObject* obj = sceneObject.Get();
    return obj && obj->parent() && obj->parent()->name() == "LeaderBoardsView";
}

void LeaderBoardsUI::Active() {
    BaseUI::Active();
    if (Embedded()) {
        fristParent = engine::ObjectRef(sceneObject.Get()->parent());
        SetActive(backBtn, false);
    } else {
        ClearItem();
        SetActive(backBtn, true);
    }
    // In the home the pages end on its bottom menu, so the player's own row and the list's foot stay in sight.
    const float foot = Embedded() ? MenuCover(sceneObject.Get()->parent()) : 0;
    for (const engine::ObjectRef& ref : {worldView, friendView})
        if (auto rect = ref.Get() ? ref.Get()->rectTransform() : nullptr)
            rect->SetOffsetMin({rect->offsetMin().x, foot});
    StartWaitLogin();
}

// One wait at a time: a second showing or a hide before the login joins the wait already standing.
void LeaderBoardsUI::StartWaitLogin() {
    if (m_waitingLogin) return;
    auto host = TimeManager::Instance();
    if (!host) return;
    // Raised before the routine starts, so that a wait which ends at once still leaves the flag
    // lowered by its callback.
    m_waitingLogin = true;
    engine::StartRoutine(host, WaitLogin(this, sceneObject, [this] {
                             m_waitingLogin = false;
                             OnLoggedIn();
                         }));
}

void LeaderBoardsUI::OnLoggedIn() {
    RequestWorldPage(boardsStartIndex);
    // The expectation is set before the request and taken back on failure, so even a reply
    // delivered during the call would be accepted.
    m_friendsExpected = true;
    auto net = NetWorkManager::Instance();
    if (!net || !net->GetFriendsLeaderboardList()) {
        m_friendsExpected = false;
        engine::Log::Warning("LeaderBoardsUI: the friends list could not be requested");
    }
    GameTools::AddDesignEvent_GA("2_open_leaderboard_act_imp_0");
    // The own-row slots sit at the foot of each page by their anchors, and each list ends where its slot
    // begins, on every canvas height; nothing is left to move once.
    adaptOneTime = false;
    // The placeholder holds the own-row slot until a world page contains the player;
    // OnUpdateLeaderboard then hides it.
    if (engine::SceneObject* empty = worldMyPosEmpty.Get()) {
        empty->SetLocalPosition({0, 0, 0});
        empty->SetActive(true);
    }
}

void LeaderBoardsUI::RequestWorldPage(int start) {
    // Noted before the call for the same reason as the friends flag, and erased again if the
    // request fails, so a page that was not requested is not waited for.
    m_expectedWorldStarts.insert(start);
    auto net = NetWorkManager::Instance();
    if (!net || !net->GetGlobalLeaderboardList(start, boardsOffset)) {
        m_expectedWorldStarts.erase(start);
        engine::Log::Warning("LeaderBoardsUI: the world page at " + std::to_string(start) + " could not be requested");
    }
}

void LeaderBoardsUI::OnShowEffectComplete() {
    BaseUI::OnShowEffectComplete();
    // The other screen is hidden only once the show effect is over, and only if this one is still
    // active by then. The embedded page leaves it alone.
    if (isActive() && !Embedded()) UIManager::Hide("MainUI_Second", UIEffect::Nothing);
}

LeaderBoardsItem* LeaderBoardsUI::AddRow(const engine::ObjectRef& parent, const pvpsdk::LeaderboardMemberinfo& info) {
    auto row = UIManager::CreateItem<LeaderBoardsItem>(parent.Get());
    if (!row) return nullptr;
    row->SetData(info);
    row->ShowBlue(false);
    return row;
}

void LeaderBoardsUI::PinOwnRow(const engine::ObjectRef& slot, const pvpsdk::LeaderboardMemberinfo& info) {
    auto row = AddRow(slot, info);
    if (!row) return;
    row->ShowBlue(true);
    // Stack is not run on the own-row slots, so the pinned row is centred on its anchor here.
    if (engine::SceneObject* obj = row->sceneObject.Get())
        if (auto rect = obj->rectTransform()) rect->anchoredPosition = {0, 0};
}

void LeaderBoardsUI::OnUpdateLeaderboard(const pvpsdk::LeaderboardData& data) {
    const bool many = data.list.size() > 10;
    if (data.meta.spatialDimension == pvpsdk::SpatialDimension::World) {
        // Only pages asked for since the last clear, each once.
        if (m_expectedWorldStarts.erase(data.offset) != 0) ListWorldPage(data);
        return;
    }
    if (data.meta.spatialDimension != pvpsdk::SpatialDimension::Friends || !m_friendsExpected) return;
    m_friendsExpected = false;
    for (const pvpsdk::LeaderboardMemberinfo& info : data.list) {
        // The friends page pins the player's row in its own slot: its rank counts among friends, so it never
        // stands in the world slot.
        if (IsOwn(info) && !FriendOwnRow()) PinOwnRow(friendMyPos, info);
        if (!(many && IsOwn(info))) AddRow(friendContent, info);
    }
    Stack(friendContent);
}

void LeaderBoardsUI::ListWorldPage(const pvpsdk::LeaderboardData& data) {
    const bool many = data.list.size() > 10;
    for (const pvpsdk::LeaderboardMemberinfo& info : data.list) {
        if (IsOwn(info) && !WorldOwnRow()) {
            PinOwnRow(worldMyPos, info);
            SetActive(worldMyPosEmpty, false);
            Turn(Bind(worldMyPosEmpty, "LoadingImage").Get(), false);
        }
        if (!(many && IsOwn(info))) worldInfos.push_back(info);
    }
    if (PooledScrollRect* list = WorldList()) {
        list->maxIndex = static_cast<int32_t>(worldInfos.size()) + 1;
        // A trailing row in place gives it up to the rows that came, and follows them again.
        if (!list->virtualItems.empty() && list->virtualItems.back().sceneObject.Get() == worldEmptyItem.Get())
            list->RecycleLast();
        list->FillEnd();
    }
    // A short page, or the last one the list asks for, completes the list: no more rows are on their way.
    if (static_cast<int>(data.list.size()) < boardsOffset || data.offset >= kLastPageStart) TurnRings(false);
    if (!data.list.empty()) canGetList = true;
}

PooledScrollRect* LeaderBoardsUI::WorldList() const {
    engine::SceneObject* obj = worldScroll.Get();
    return obj ? obj->GetComponent<PooledScrollRect>() : nullptr;
}

void LeaderBoardsUI::MakeWorldItem(TargetSceneObjectInfo info) {
    PooledScrollRect* list = WorldList();
    if (!list) return;
    engine::SceneObject* empty = worldEmptyItem.Get();
    const size_t count = worldInfos.size();
    if (info.index >= 0 && static_cast<size_t>(info.index) == count) {
        // The trailing row: the recycled row it was offered waits for the next one.
        if (info.sceneObject && info.sceneObject != empty) list->pool.emplace_back(info.sceneObject);
        std::erase_if(list->pool, [empty](const engine::ObjectRef& ref) { return ref.Get() == empty; });
        info.sceneObject = empty;
    } else if (info.index >= 0 && static_cast<size_t>(info.index) < count) {
        // A row, on a recycled row when there is one (the trailing row waits aside).
        LeaderBoardsItem* row = ItemHolder::ItemOf<LeaderBoardsItem>(info.sceneObject.Get());
        while (!row && !list->pool.empty()) {
            row = ItemHolder::ItemOf<LeaderBoardsItem>(list->pool.back().Get());
            list->pool.pop_back();
        }
        if (!row) row = UIManager::CreateItem<LeaderBoardsItem>(worldContent.Get());
        info.sceneObject = row ? row->sceneObject.Get() : nullptr;
        if (row) {
            row->SetData(worldInfos[static_cast<size_t>(info.index)]);
            row->ShowBlue(false);
        }
    } else {
        info.sceneObject = nullptr;  // nothing there: the list only unlocks
    }
    list->targetSceneObjects.push(info);
}

void LeaderBoardsUI::Update() {
    engine::SceneObject* view = worldView.Get();
    engine::SceneObject* empty = worldEmptyItem.Get();
    engine::SceneObject* content = worldContent.Get();
    if (!view || !empty || !content || !view->activeInHierarchy() || !canGetList || !empty->activeSelf()) return;
    // The trailing row has come into the view (its top above the viewport's foot; both tops are offsets from
    // the top of what holds them).
    engine::SceneObject* viewport = content->parent();
    const float viewHeight = viewport && viewport->rectTransform() ? viewport->rectTransform()->height() : 0;
    auto emptyRect = empty->rectTransform();
    auto contentRect = content->rectTransform();
    if (!emptyRect || !contentRect) return;
    if (contentRect->offsetMax().y + emptyRect->offsetMax().y <= -viewHeight) return;
    canGetList = false;
    const int generation = m_generation;
    After(0.1, [this, generation] {
        if (generation != m_generation || boardsStartIndex >= kLastPageStart) return;
        boardsStartIndex += boardsOffset;
        RequestWorldPage(boardsStartIndex);
    });
}

void LeaderBoardsUI::ClearItem() {
    PooledScrollRect* list = WorldList();
    if (list) list->Clear();
    SetActive(worldEmptyItem, false);
    DestroyChildren(worldContent, "EmptyItem");
    worldInfos.clear();
    if (list) list->maxIndex = 1;
    DestroyChildren(friendContent, nullptr);
    DestroyChildren(friendMyPos, nullptr);
    DestroyChildren(worldMyPos, "EmptyItem");
    boardsStartIndex = 0;
    // Paging waits for the first page of the new lists: the trailing row of an empty list is always in view,
    // and the page after the first must never be asked for (or listed) before it.
    canGetList = false;
    ++m_generation;
    m_expectedWorldStarts.clear();
    m_friendsExpected = false;
    TurnRings(true);
    Stack(friendContent);
    if (list) {
        list->SetVerticalNormalizedPosition(1);
        list->FillEnd();
    }
}

void LeaderBoardsUI::TurnRings(bool turn) {
    Turn(Bind(worldEmptyItem, "LoadingImage").Get(), turn);
    Turn(Bind(worldMyPosEmpty, "LoadingImage").Get(), turn);
}

// Only visibility and colours change. Both lists are loaded together after login, so switching
// needs no request, and Update does no paging while the world view is hidden.
void LeaderBoardsUI::ShowTab(bool world) {
    SetActive(worldView, world);
    SetActive(friendView, !world);
    SetActive(worldTabBG, world);
    SetActive(friendTabBG, !world);
    SetTextColor(worldTabText, world ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 1});
    SetTextColor(friendTabText, world ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1});
}

void LeaderBoardsUI::WordBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    ShowTab(true);
}

void LeaderBoardsUI::FriendBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    ShowTab(false);
}

void LeaderBoardsUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    onBackBtnOnclick().Raise();
    UIManager::Hide("LeaderBoardsUI", UIEffect::RightOut);
}

void LeaderBoardsUI::Hide() {
    engine::SceneObject* obj = sceneObject.Get();
    engine::SceneObject* home = fristParent.Get();
    if (!obj || !home) {
        // Never shown in the home page: nothing to go back to.
        BaseUI::Hide();
        return;
    }
    obj->SetParent(home, false);
    obj->SetLocalPosition({0, 0, 0});
    obj->SetLocalScale({1, 1, 1});
    if (auto rect = obj->rectTransform()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = {0, 0};
    }
    After(0, [this] {
        ClearItem();
        StartWaitLogin();
    });
}

std::vector<LeaderBoardsItem*> LeaderBoardsUI::WorldRows() const { return RowsOf(worldContent); }
std::vector<LeaderBoardsItem*> LeaderBoardsUI::FriendRows() const { return RowsOf(friendContent); }
// The slot holds at most one row, since OnUpdateLeaderboard pins only while this returns null; the
// placeholder is not counted.
LeaderBoardsItem* LeaderBoardsUI::WorldOwnRow() const {
    auto rows = RowsOf(worldMyPos);
    return rows.empty() ? nullptr : rows.front();
}
LeaderBoardsItem* LeaderBoardsUI::FriendOwnRow() const {
    auto rows = RowsOf(friendMyPos);
    return rows.empty() ? nullptr : rows.front();
}
