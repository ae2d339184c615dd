/*
 * Runs the emoji picker: SetType finds the page that holds a set, ShowTebBtnByPage lays out that
 * page's tabs, and ShowCurrentTypeEmoji shows the panel that belongs to the current set. The
 * current set is not kept here but in the player record, as gamePlayer.emojiType, so it outlives a
 * showing. The same set number keys the name table, the two dictionaries and the entries of the
 * owned list. OnCreated has to fill the dictionaries before SetType runs, since a set missing from
 * them is silently skipped.
 */
#include "shop/EmojiListUI.h"

#include <vector>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "app/widgets/EventTriggerListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

namespace {

// The position is the set number, so the order has to follow the EmojiType values: EmojiType_8
// stands last, at 12, after the four D sets at 8 to 11.
const char* kSetNames[kEmojiSetCount] = {"EmojiType_0",  "EmojiType_1",  "EmojiType_2", "EmojiType_3",  "EmojiType_4",
                                         "EmojiType_5",  "EmojiType_6",  "EmojiType_7", "EmojiType_D0", "EmojiType_D1",
                                         "EmojiType_D2", "EmojiType_D3", "EmojiType_8"};

const engine::Color kArrowBlue{0.18f, 0.64f, 0.97f, 1};
const engine::Color kArrowGrey{0.55f, 0.55f, 0.55f, 1};

void Tint(const engine::ObjectRef& ref, engine::Color color) {
    SceneObject* obj = ref.Get();
    if (auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr) image->color = color;
}

}  // namespace

std::string EmojiListUI::SetName(int set) { return set >= 0 && set < kEmojiSetCount ? kSetNames[set] : ""; }

int EmojiListUI::SetOfName(const std::string& name) {
    for (int set = 0; set < kEmojiSetCount; ++set)
        if (name == kSetNames[set]) return set;
    return -1;
}

void EmojiListUI::OnCreated() {
    // A repeat call leaves here, before anything is bound or wired a second time.
    if (isAwaked) return;
    BaseUI::OnCreated();
    SceneObject* root = transform.Get();
    uiBg = Bind("EmojiListUI_BackGround");
    rootPos = Bind("EmojiLIstUI_Pos");
    pageIndexText = Bind("EmojiLIstUI_PageText");
    leftBtn = Bind("EmojiLIstUI_LeftBtn");
    rightBtn = Bind("EmojiLIstUI_RightBtn");
    if (SceneObject* bg = uiBg.Get())
        EventTriggerListener::Get(bg)->onClick = [this](SceneObject* go) { BackBtnOnclick(go); };
    OnClick(leftBtn.Get(), [this] { LeftBtnOnlick(); });
    OnClick(rightBtn.Get(), [this] { RightBtnOnlick(); });
    if (SceneObject* panels = root ? root->FindDeep("EmojiListUI_EmojiPos") : nullptr) {
        for (size_t i = 0; i < panels->childCount(); ++i) {
            SceneObject* panel = panels->GetChild(i);
            // Panels are matched by name, so their order in the scene does not matter; a child
            // with any other name is passed over.
            const int set = SetOfName(panel->name());
            if (set >= 0) emojiToTransformDic[set] = engine::ObjectRef(panel);
        }
        // Every emoji button below the panels, inactive ones too.
        panels->ForEachDescendant([this](SceneObject& o) {
            const std::string& n = o.name();
            // The prefix is 17 characters long, so the digit sits at index 17 and a matching name
            // has exactly 18.
            if (n.size() == 18 && n.rfind("EmojiListUI_Emoji", 0) == 0 && n[17] >= '0' && n[17] <= '3') {
                const int k = n[17] - '0';
                // The handler keeps only k. The set is read from the player record at the tap, so
                // one handler serves the same button in every panel.
                OnClick(&o, [this, k] { EmojiOnlick(k); });
            }
        });
    }
    if (SceneObject* tabs = root ? root->FindDeep("EmojiListUI_TopTeb") : nullptr)
        for (size_t i = 0; i < tabs->childCount(); ++i) {
            SceneObject* tab = tabs->GetChild(i);
            const int set = SetOfName(tab->name());
            if (set < 0) continue;
            emojiToTabTranDic[set] = engine::ObjectRef(tab);
            OnClick(tab->Find("EmojiListUI_TopBtn"), [this, set] { TopTagBtnOnlick(static_cast<EmojiType>(set)); });
        }
}

// Chooses the page, not the current set: gamePlayer.emojiType changes here only when it lies on
// another page than the one shown.
void EmojiListUI::SetType(EmojiType set, EmojiListPosition positionType) {
    const int owned = static_cast<int>(GameData::Instance().gamePlayer.emojiHaveList.size());
    // Truncating toward zero: no owned set still makes one page.
    allPage = (owned - 1) / 3 + 1;
    // Both page fields have to be set before the tabs are drawn, because ShowTebBtnByPage clamps
    // against allPage. With 3 owned sets allPage is 2 / 3 + 1 = 1, with 4 it is 3 / 3 + 1 = 2.
    currentPage = GetPageByEmojiType(set);
    ShowTebBtnByPage(currentPage);
    if (SceneObject* content = rootPos.Get()) {
        if (positionType == EmojiListPosition::Bottom) content->SetLocalPosition({0, -100, 0});
        if (positionType == EmojiListPosition::Centre) content->SetLocalPosition({0, 320, 0});
    }
}

int EmojiListUI::GetPageByEmojiType(EmojiType set) const {
    const auto& have = GameData::Instance().gamePlayer.emojiHaveList;
    int page = 0;
    for (size_t i = 0; i < have.size(); ++i)
        if (have[i] == static_cast<int32_t>(set)) page = static_cast<int>(i) / 3;
    return page;
}

// Callers pass currentPage itself: the arrows and the tabs are worked out from the argument, the
// clamping from the field.
void EmojiListUI::ShowTebBtnByPage(int page) {
    // Tinting before the clamp still comes out right: page -1 greys the left arrow as page 0 does,
    // and page allPage greys the right one as the last page does.
    Tint(leftBtn, page <= 0 || allPage == 1 ? kArrowGrey : kArrowBlue);
    Tint(rightBtn, page + 1 >= allPage || allPage == 1 ? kArrowGrey : kArrowBlue);
    // Stepping past either end only clamps the page; the tabs stay as they were.
    if (currentPage < 0) {
        currentPage = 0;
        return;
    }
    if (currentPage + 1 > allPage) {
        currentPage = allPage - 1;
        return;
    }
    if (SceneObject* text = pageIndexText.Get())
        if (auto t = text->GetComponent<engine::ui::Text>())
            t->text = std::to_string(page + 1) + "/" + std::to_string(allPage);
    // Tabs of the former page, and of sets not owned, have to go first; the loop below only
    // switches tabs on.
    for (auto& [set, tab] : emojiToTabTranDic)
        if (SceneObject* obj = tab.Get()) obj->SetActive(false);
    GamePlayer& player = GameData::Instance().gamePlayer;
    const auto& have = player.emojiHaveList;
    static constexpr float kTabX[] = {-350, -200, -50};
    // The last page may be partly filled: with 5 owned sets page 1 shows positions 3 and 4, and
    // the third place stays empty.
    for (int k = 0; k < 3 && page * 3 + k < static_cast<int>(have.size()); ++k) {
        const int set = have[static_cast<size_t>(page * 3 + k)];
        if (auto tab = emojiToTabTranDic.Find(set))
            if (SceneObject* obj = tab->Get()) {
                obj->SetActive(true);
                obj->SetLocalPosition({kTabX[k], 0, 0});
            }
        // Turning to a page without the current set makes the page's first set current. With owned
        // sets 0, 3, 8, 1, 12 and set 3 current, stepping to page 1 selects set 1.
        if (k == 0 && GetPageByEmojiType(static_cast<EmojiType>(player.emojiType)) != currentPage)
            player.emojiType = set;
    }
    ShowCurrentTypeEmoji();
}

void EmojiListUI::ShowCurrentTypeEmoji() {
    const int current = GameData::Instance().gamePlayer.emojiType;
    for (auto& [set, panel] : emojiToTransformDic)
        if (SceneObject* obj = panel.Get()) obj->SetActive(set == current);
    for (auto& [set, tab] : emojiToTabTranDic)
        if (SceneObject* obj = tab.Get())
            if (SceneObject* mark = obj->Find("EmojiListUI_TopBtn/EmojiListUI_TopBlue"))
                mark->SetActive(set == current);
}

void EmojiListUI::TopTagBtnOnlick(EmojiType set) {
    GameData::Instance().gamePlayer.emojiType = static_cast<int32_t>(set);
    ShowCurrentTypeEmoji();
}

void EmojiListUI::LeftBtnOnlick() {
    --currentPage;
    ShowTebBtnByPage(currentPage);
}

void EmojiListUI::RightBtnOnlick() {
    ++currentPage;
    ShowTebBtnByPage(currentPage);
}

void EmojiListUI::EmojiOnlick(int k) {
    const int index = 4 * GameData::Instance().gamePlayer.emojiType + k;
    // Raised before closing, because Hide clears the subscribers. The third emoji of set 12 goes
    // out as 4 x 12 + 2 = 50.
    onEmojiOnlick.Raise(index);
    BackBtnOnclick();
}

void EmojiListUI::BackBtnOnclick() { UIManager::Hide("EmojiListUI", UIEffect::Nothing); }

void EmojiListUI::Hide() {
    BaseUI::Hide();
    ClearData();
}

void EmojiListUI::ClearData() { onEmojiOnlick.Clear(); }
