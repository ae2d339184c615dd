/*
 * Draws the home from the player's record and turns its taps into screens, events and statistics.
 * Creation binds the template children by path, wires the buttons to them, sizes the pages and
 * then embeds the shop and the leaderboard, each step using what the earlier ones set up. A return
 * to the home runs Active, which clears what the last screen left behind and ends in Refresh, the
 * full redraw. Some taps only raise an event and leave the answer to whoever listens. The
 * connection indicator runs apart from all this, stepped by the clock's update event.
 */
#include "home/MainUI_Second.h"

#include <algorithm>
#include <string>

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "app/data/NetWorkBridge.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "app/widgets/AsyncImageDownload.h"
#include "app/widgets/ScrollMenuControl.h"
#include "board/NeighbourScreens.h"
#include "board/modes/ChallengeBattleManager.h"
#include "board/modes/ClassicBattleManager.h"
#include "board/modes/ModeRules.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/platform/Device.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "home/HomeAnalytics.h"
#include "home/MainManager.h"
#include "shop/ShopNeighbours.h"

namespace {

// The events sit together in one state object behind static accessors, so a listener can subscribe
// without holding an instance of the screen.
struct HomeButtonEvents {
    engine::Event<> settingButtonOnclick;
    engine::Event<> fbLoginBtnOnlick;
    engine::Event<> playWithFriendsBtnOnlick;
    engine::Event<> onInfoBtnOnlick;
};

}  // namespace

// The accessors return references to the shared events: a button handler must raise the same
// object the listener subscribed to, not a copy.
engine::Event<>& MainUI_Second::settingButtonOnclick() { return GameState<HomeButtonEvents>().settingButtonOnclick; }
engine::Event<>& MainUI_Second::fbLoginBtnOnlick() { return GameState<HomeButtonEvents>().fbLoginBtnOnlick; }
engine::Event<>& MainUI_Second::playWithFriendsBtnOnlick() {
    return GameState<HomeButtonEvents>().playWithFriendsBtnOnlick;
}
engine::Event<>& MainUI_Second::onInfoBtnOnlick() { return GameState<HomeButtonEvents>().onInfoBtnOnlick; }

using engine::SceneObject;

namespace {

// Handlers call this before they show a screen; Active takes the overlay down again by the same
// name when the home returns.
void ShowOverlay() { UIManager::Show("LoadingUI", UIEffect::Nothing); }

// Null covers both an empty reference and an object without the component, so callers need a
// single test.
template <typename T>
T* Get(const engine::ObjectRef& ref) {
    SceneObject* obj = ref.Get();
    return obj ? obj->GetComponent<T>() : nullptr;
}

// Does nothing when the object is missing or has no rect transform.
void SetSize(const engine::ObjectRef& ref, engine::Vec2 size) {
    SceneObject* obj = ref.Get();
    if (auto rect = obj ? obj->rectTransform() : nullptr) rect->sizeDelta = size;
}

// The function is taken by value so that it lives in the coroutine's frame: a reference parameter
// could dangle once the caller returns, long before the wait is over.
engine::Routine After(float seconds, std::function<void()> fn) {
    co_await engine::WaitSeconds{seconds};
    fn();
}

// The routine is hosted by the clock rather than by the home. Without a clock the function never
// runs. The functions passed in this file capture nothing, so a late call does not depend on the
// screen.
void StartOnClock(float seconds, std::function<void()> fn) {
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, After(seconds, std::move(fn)));
}

bool Reachable() { return engine::Device::reachability() != engine::NetworkReachability::NotReachable; }

// The bridge may not exist yet; that counts as not connected.
bool ConnectedToGameServer() {
    auto net = NetWorkBridge::Current();
    return net && net->IsConnectPVP();
}

// The canvas the screen is drawn on, with its scaler; null when there is none.
engine::ui::Canvas* RootCanvasOf(SceneObject* obj) {
    // Starts at the object itself and climbs through its parents, passing over nested canvases,
    // because only the root canvas has the size and scaler SizePages needs.
    for (SceneObject* o = obj; o; o = o->parent())
        if (auto canvas = o->GetComponent<engine::ui::Canvas>(); canvas && canvas->isRootCanvas()) return canvas;
    return nullptr;
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------------------

void MainUI_Second::OnCreated() {
    BaseUI::OnCreated();
    // The indicator steps every frame for the rest of the run, also while the home is covered.
    if (auto clock = TimeManager::Instance()) Subscribe("wifiTick", clock->OnUpdate, [this] { StepWifi(); });
    // Must come first: the buttons, the page sizes and the embedded pages all use the references
    // filled here.
    BindChildren();
    BindButtons();
    SizePages();
    // Comes after sizing, so the embedded screens are placed in pages that already have their
    // size.
    EmbedPages();
    StartOnClock(2.5f, [] { GameTools::CloseHomeShowInterstitial(); });
    StartOnClock(5.0f, [] { HomeAnalytics::LoginStatistics(); });
}

void MainUI_Second::BindChildren() {
    // Without a root object every reference stays empty, which the helpers that read them
    // tolerate.
    SceneObject* root = sceneObject.Get();
    if (!root) return;
    mainUIView = Bind(root, "TopPanel/ChildPanel/MainUIView");
    leaderBoardsView = Bind(root, "TopPanel/ChildPanel/LeaderBoardsView");
    shopView = Bind(root, "TopPanel/ChildPanel/ShopView");
    SceneObject* view = mainUIView.Get();
    // Paths are relative to the object passed in: the page, its scroll content, or the root for
    // what lies outside the page. Renaming or moving a template child means changing its path
    // here.
    mainScrollView = Bind(view, "MainUI_MainScrollView");
    mianContent = Bind(view, "MainUI_MainScrollView/MainUI_Viewport/MainUI_Content");
    SceneObject* content = mianContent.Get();
    contentDisappear = Bind(view, "MainUI_WillDisappear");
    settingBtn = Bind(view, "MainUI_WillDisappear/MainUI_SettingBtn");
    wifiImage = Bind(view, "MainUI_Wifi");
    wifiImage_C = Bind(view, "MainUI_Wifi_C");
    // The spinning ring is a child of wifiImage_C, so showing or hiding that parent in StepWifi
    // does the same to the ring.
    wifiImage_quan = Bind(view, "MainUI_Wifi_C/MainUI_Quan");
    dailyBtn = Bind(content, "MainUI_DailytasksBtn");
    bluePoint = Bind(content, "MainUI_DailytasksBtn/MainUI_Dian");
    redPoint = Bind(root, "BottomPanel/MainUI_MenuBg/ShopBtn/RedPointImage");
    quickMatchBtn = Bind(content, "MainUI_QuickMatchBtn");
    playWithFriendsBtn = Bind(content, "MainUI_PlayWithFriendsBtn");
    fbLoginBtn = Bind(view, "MainUI_WillDisappear/MainUI_FaceBookBtn");
    fbAddBtn = Bind(view, "MainUI_WillDisappear/MainUI_FaceBookAddBtn");
    coinPos = Bind(view, "MainUI_WillDisappear/MainUI_CoinPos");
    coinBtn = Bind(coinPos.Get(), "MainUI_CoinBG");
    coinText = Bind(coinPos.Get(), "MainUI_CoinText");
    narrowContent = Bind(view, "MainUI_AvatarBg");
    // One object under two names: SizePages moves it as part of the layout, and BindButtons makes
    // it the tap area that opens the profile.
    playerInfoButton = narrowContent;
    playerImage = Bind(view, "MainUI_AvatarBg/AvatarItem_AvatarIn");
    expImage = Bind(view, "MainUI_AvatarBg/MainUI_Exp");
    playerName = Bind(view, "MainUI_WillDisappear/MainUI_Avatar/MainUI_AvatarName");
    contryInfoBtn = Bind(view, "MainUI_WillDisappear/MainUI_Avatar/MainUI_CountryBg");
    contryImage = Bind(contryInfoBtn.Get(), "AvatarItem_Country");
    levelText = Bind(view, "MainUI_WillDisappear/MainUI_Avatar/MainUI_LevelBg/MainUI_LevelText");
    cupText = Bind(content, "MainUI_QuickMatchBtn/MainUI_CupPos/MainUI_CupText");
    challengeBtn = Bind(content, "MainUI_ChallengeBtn");
    challengeLevelText = Bind(content, "MainUI_ChallengeBtn/MainUI_LevelPos/MainUI_LevelText");
    classicBtn = Bind(content, "MainUI_ClassicBtn");
    starText = Bind(content, "MainUI_ClassicBtn/MainUI_StarPos/MainUI_StarText");
    daily_TransparentImage = Bind(content, "MainUI_DailytasksBtn/TransparentImage");
    quick1v1_TransparentImage = Bind(content, "MainUI_QuickMatchBtn/TransparentImage");
    friend_TransparentImage = Bind(content, "MainUI_PlayWithFriendsBtn/TransparentImage");
    Challenge_Transparentimage = Bind(content, "MainUI_ChallengeBtn/TransparentImage");
    Classic_Transparentimage = Bind(content, "MainUI_ClassicBtn/TransparentImage");
}

void MainUI_Second::BindButtons() {
    OnClick(settingBtn, [this] { SettingBtnOnclick(); });
    OnClick(dailyBtn, [this] { DailyBtnOnclick(); });
    OnClick(quickMatchBtn, [this] { QuickMatchBtnOnclick(); });
    OnClick(playWithFriendsBtn, [this] { PlayWithFriendsBtnOnclick(); });
    OnClick(fbLoginBtn, [this] { FbLoginBtnOnclick(); });
    OnClick(fbAddBtn, [this] { FbAddBtnOnclick(); });
    OnClick(coinBtn, [this] { CoinBtnOnclick(); });
    OnClick(challengeBtn, [this] { ChallengeBtnOnclick(); });
    OnClick(classicBtn, [this] { ClassicBtnOnclick(); });
    OnClick(playerInfoButton, [this] { PlayerInfoBtnOnclick(); });
    // The country badge opens the same profile as the avatar.
    OnClick(contryInfoBtn, [this] { PlayerInfoBtnOnclick(); });
    // The bottom menu's buttons are bound on the spot and get no member, as nothing else in this
    // screen refers to them.
    auto menuButton = [this](const char* button) { return Bind(std::string("BottomPanel/MainUI_MenuBg/") + button); };
    OnClick(menuButton("LeaderBoardsBtn"), [this] { LeaderBoardsPageBtnOnclick(); });
    OnClick(menuButton("HomeBtn"), [this] { HomePageBtnOnclick(); });
    OnClick(menuButton("ShopBtn"), [this] { ShopPageBtnOnclick(); });
}

void MainUI_Second::SizePages() {
    // Any link of this chain may be missing; the height then falls back to the screen's own,
    // without scaling to canvas units.
    auto canvas = RootCanvasOf(sceneObject.Get());
    SceneObject* canvasObject = canvas ? canvas->sceneObject() : nullptr;
    auto canvasRect = canvasObject ? canvasObject->rectTransform() : nullptr;
    // The height in canvas units: the layout is built for a canvas 1080 units wide.
    const float H = canvasRect ? canvasRect->height() : static_cast<float>(engine::Screen::height());
    for (const auto* page : {&mainUIView, &shopView, &leaderBoardsView}) SetSize(*page, {1080, H});
    // The list gets what is left after 420 units: on a canvas 1920 high it is 1500 high.
    SetSize(mainScrollView, {1080, H - 420});
    // Here the badge, the top row and the list all move down by 80, and the list gives up the same
    // 80 in height: 1420 instead of 1500 on a canvas 1920 high.
    if (UIManager::IsBangs()) {
        MoveDown(narrowContent, 80, Shift::Local);
        MoveDown(contentDisappear, 80, Shift::Local);
        SetSize(mainScrollView, {1080, H - 500});
        MoveDown(mainScrollView, 80, Shift::Local);
    }
    auto scaler = canvasObject ? canvasObject->GetComponent<engine::ui::CanvasScaler>() : nullptr;
    // When the scaler matches height alone, the canvas keeps its reference height and its width
    // varies with the screen. The pages then take the real canvas width in place of the fixed
    // 1080. This must follow the sizes above, which it overrides; the list keeps its own size.
    if (scaler && scaler->matchWidthOrHeight == 1 && canvasRect) {
        const engine::Vec2 size{canvasRect->width(), scaler->referenceResolution.y};
        for (const auto* page : {&leaderBoardsView, &mainUIView, &shopView}) SetSize(*page, size);
    }
    // The strip opens on the menu, the middle page.
    if (auto menu = PageMenu())
        if (auto bar = menu->m_Scrollbar.Get()) bar->SetValue(0.5f);
}

void MainUI_Second::EmbedPages() {
    // The shop is an ordinary screen whose parent is the page. RedrawShopPageCoins later finds it
    // again by type through UIManager.
    if (auto shop = UIManager::Show<ShopScreen>(UIEffect::Nothing, shopView.Get())) shop->SetData(ShopType::EMOJI);
    ShowOverlay();
    UIManager::Show("LeaderBoardsUI", UIEffect::Nothing, leaderBoardsView.Get());
}

ScrollMenuControl* MainUI_Second::PageMenu() const {
    // Looked up on each call and null when the menu or its component is missing, so callers test
    // the result.
    SceneObject* root = sceneObject.Get();
    SceneObject* menu = root ? root->Find("BottomPanel/MainUI_MenuBg") : nullptr;
    return menu ? menu->GetComponent<ScrollMenuControl>() : nullptr;
}

// ---- every show ---------------------------------------------------------------------------------------

void MainUI_Second::OnStarted() {
    BaseUI::OnStarted();
    // One endless spin for the run: the home is shown again on every return, and each new tween on the same
    // ring would stack on the ones before.
    if (m_ringStarted) return;
    // The flag is set only once a ring was found, so a start without one leaves the next start
    // free to try again.
    if (SceneObject* ring = wifiImage_quan.Get()) {
        engine::TweenRotationZ(ring, -358, 1).SetEase(engine::Ease::Flash).SetLoops(-1, engine::LoopType::Restart);
        m_ringStarted = true;
    }
}

void MainUI_Second::Active() {
    BaseUI::Active();
    // The first showing only clears isFirstIn; later returns bring the interstitial. A return with
    // isAloneBack set skips this block, and since the flag is cleared further down, it spares that
    // one return only.
    if (isAwaked && !isAloneBack) {
        if (!isFirstIn) GameTools::ShowInterstitial("backmenu");
        isFirstIn = false;
    }
    if (SceneObject* popups = UIManager::LayerRoot(UIType::PopUp)) {
        // The bubbles are collected first and destroyed afterwards, so the walk by index never
        // runs over a child list that is changing.
        std::vector<SceneObject*> bubbles;
        for (size_t i = 0; i < popups->childCount(); ++i)
            if (popups->GetChild(i)->name().find("BubbleEmojiItem") != std::string::npos)
                bubbles.push_back(popups->GetChild(i));
        for (SceneObject* bubble : bubbles) SceneObject::Destroy(bubble);
    }
    // Takes down the overlay a button handler put up before opening its screen.
    UIManager::Hide("LoadingUI", UIEffect::Nothing);
    isAloneBack = false;
    GameTools::HideBanner();
    auto& data = GameData::Instance();
    // Zero means no match is being timed. A clock reading lower than the start gives a negative
    // span, which is logged as 0: start 500 and now 100 would be -400. Resetting the start keeps
    // the next return from logging the same match again.
    if (data.enterMatchTime != 0) {
        const float during = std::max(0.0f, GameTools::GetCurrentTime_HourMinuteSecond() - data.enterMatchTime);
        FBHelper::FBLogEvent("MatchDuring", false, 0, {{"duringTime", std::to_string(during)}});
        data.enterMatchTime = 0;
    }
    // Undoes the 0 that Hide wrote to the same materials.
    SetOverlaysActive(1);
    Refresh(data.gamePlayer);
}

void MainUI_Second::Hide() {
    BaseUI::Hide();
    SetOverlaysActive(0);
}

// Writes the "Active" value of each overlay's material. This is separate from SetActive in
// Refresh, which switches the objects themselves; overlays without an image are skipped.
void MainUI_Second::SetOverlaysActive(int value) {
    for (const auto* overlay : {&quick1v1_TransparentImage, &daily_TransparentImage, &friend_TransparentImage,
                                &Challenge_Transparentimage, &Classic_Transparentimage})
        if (auto image = Get<engine::ui::Image>(*overlay)) image->material.SetInt("Active", value);
}

// ---- drawing the record -------------------------------------------------------------------------------

void MainUI_Second::Refresh(const std::any& data) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match
    // is exact: a GamePlayer must be stored by value, as a pointer to one would be ignored.
    if (auto player = std::any_cast<GamePlayer>(&data)) Refresh(*player);
}

// Not all of the redraw comes from the argument: the challenge level and the country are read from
// GameData and the stars from the stored counts. Passing a record other than the one in GameData
// would therefore draw a mixture of both.
void MainUI_Second::Refresh(const GamePlayer& player) {
    ShowBluePoint();
    // Stays off while there is no home controller to ask.
    SetActive(redPoint, MainManager::Instance() && MainManager::Instance()->ShowShopRedPoint());
    auto net = NetWorkBridge::Current();
    const OnlinePlayer* account = net ? net->GetPlayer() : nullptr;
    if (SceneObject* coins = coinPos.Get()) {
        // Only the height changes: -245 when there is an online account with login type 3,
        // otherwise -200, also when there is no account at all.
        auto p = coins->localPosition();
        coins->SetLocalPosition({p.x, account && account->loginType == 3 ? -245.0f : -200.0f, p.z});
    }
    SetActive(fbLoginBtn, false);
    // The stored count is shown plus one, so a count of 0 reads LEVEL 1.
    SetText(challengeLevelText, "LEVEL " + std::to_string(GameData::Instance().standLastCount() + 1));
    const int level = player.getLevel();
    SetText(levelText, std::to_string(level));
    SetText(cupText, std::to_string(player.cupCount));
    SetText(coinText, std::to_string(player.coin));
    RedrawShopPageCoins();
    SetText(starText, std::to_string(CountStars()));
    for (const auto* overlay : {&daily_TransparentImage, &quick1v1_TransparentImage, &friend_TransparentImage,
                                &Challenge_Transparentimage, &Classic_Transparentimage})
        SetActive(*overlay, true);
    // A record that never met an account has no name yet: the label keeps its placeholder. A name is the
    // player's own text: tags in it are letters like any other, as on every other screen.
    if (!player.name.empty())
        if (auto label = Get<engine::ui::Text>(playerName)) {
            label->richText = false;
            label->text = HomeRules::DisplayName(player.name);
        }
    RefreshCountry();
    ShowPlayerPicture(player);
    if (auto ring = Get<engine::ui::Image>(expImage)) {
        // The ring shows the share of this level's experience: 30 of 120 fills 0.25. A level total
        // of 0 gives an empty ring instead of a division by zero.
        const auto all = static_cast<float>(GamePlayer::getAllExpInThisLevel(level));
        ring->SetFillAmount(all > 0 ? static_cast<float>(player.getCurrentExpInThisLevel(level)) / all : 0);
    }
    // Each redraw queues this check, so several may be waiting at once. The day is compared when
    // the check runs, not when it is queued: the first one stores today and the later ones return
    // early.
    StartOnClock(1.5f, [] {
        auto& data = GameData::Instance();
        const int32_t today = GameTools::GetCurrentTime_YearMonthDay();
        if (data.dailyGiftGetDay() >= today) return;
        // Stored before the screen is shown, so the day counts as used even if no screen comes
        // back.
        data.dailyGiftGetDay(today);
        if (auto gifts = UIManager::Show<DailyGiftScreen>(UIEffect::RightIn)) gifts->ShowUI();
    });
}

// The sources are tried in order. A chosen avatar name wins; next, an AI player's imgUrl is taken
// as the name of a built-in picture, not as an address; a real player's imgUrl is downloaded. A
// real player with no imgUrl gets "avator" if the name contains "guest", and otherwise keeps the
// picture already shown.
void MainUI_Second::ShowPlayerPicture(const GamePlayer& player) {
    auto image = Get<engine::ui::Image>(playerImage);
    if (!image) return;
    auto& resources = ResourcesManager::Instance();
    engine::ui::SpritePtr sprite;
    if (!player.avatorName.empty()) {
        sprite = resources.GetAvatar(player.avatorName);
    } else if (player.imgUrl.empty() || player.isAI) {
        const bool guest = player.name.find("guest") != std::string::npos && !player.isAI;
        // Since one arm is a temporary, the whole expression yields a temporary string; binding it
        // to a const reference keeps it alive to the end of the block.
        const std::string& named = guest ? std::string("avator") : player.imgUrl;
        if (!named.empty()) sprite = resources.GetAvatar(named);
    } else if (auto downloader = AsyncImageDownload::Instance()) {
        // The downloader is given the image to fill, so there is no sprite to set here.
        downloader->SetAsyncImage(player.imgUrl, image);
        return;
    }
    // A picture that does not exist leaves the one shown.
    if (sprite) {
        // An override sprite is drawn in place of the normal one, so it has to be cleared for the
        // new picture to show.
        image->overrideSprite = nullptr;
        image->sprite = sprite;
    }
}

// Redraws the balance alone, sparing the star count and the gift check that a full Refresh brings.
void MainUI_Second::OnCoinChange() {
    SetText(coinText, std::to_string(GameData::Instance().gamePlayer.coin));
    RedrawShopPageCoins();
}

// The shop on the page is made once and stays: its balance follows the home's.
void MainUI_Second::RedrawShopPageCoins() {
    if (auto shop = UIManager::Get<ShopScreen>()) shop->OnCoinChange();
}

// The dot shows until HideBluePoint has stored today's stamp. Any other stored value brings it
// back, so it returns with the next local date. Both methods must use the same key and the same
// stamp.
void MainUI_Second::ShowBluePoint() {
    const auto today = engine::Device::clock().Local();
    const int32_t stamp = HomeRules::DateStamp(today.year, today.month, today.day);
    SetActive(bluePoint, GameData::GetIntData("Teday") != stamp);
}

void MainUI_Second::HideBluePoint() {
    SetActive(bluePoint, false);
    const auto today = engine::Device::clock().Local();
    GameData::SaveIntData("Teday", HomeRules::DateStamp(today.year, today.month, today.day));
}

SceneObject* MainUI_Second::GetCoinTransform() const { return coinPos.Get(); }

// Takes no record: the country always comes from the player in GameData.
void MainUI_Second::RefreshCountry() {
    ResourcesManager::Instance().PutCountryFlag(Get<engine::ui::Image>(contryImage),
                                                GameData::Instance().gamePlayer.country);
}

// Walks every category once for each of the four difficulties and reads a found count each time,
// and each full Refresh repeats the walk.
int MainUI_Second::CountStars() {
    int stars = 0;
    for (auto d : {CategoriesDifficulty::Easy, CategoriesDifficulty::Medium, CategoriesDifficulty::Hard,
                   CategoriesDifficulty::Extreme}) {
        for (const CategoriesInfo& info : ModeRules::CategoryRecords(d)) {
            const int found = ModeRules::FoundCount(info.name, d);
            // Each difficulty is measured against its own total; Extreme uses the category's plain
            // total.
            const int total = d == CategoriesDifficulty::Easy     ? info.easyTotal
                              : d == CategoriesDifficulty::Medium ? info.mediumTotal
                              : d == CategoriesDifficulty::Hard   ? info.hardTotal
                                                                  : info.total;
            stars += HomeRules::StarsOf(found, total);
        }
    }
    return stars;
}

void MainUI_Second::StepWifi() {
    auto engine = engine::Engine::Current();
    // Without an engine the step lasts 0 seconds, so no waiting time is added.
    const float dt = engine ? engine->time().deltaTime : 0;
    // Connected means both a reachable network and a live game server connection. The ring and the
    // icon are never both switched on: each phase sets the two together, and Keep leaves them as
    // the last phase set them.
    switch (HomeRules::StepWifi(Reachable() && ConnectedToGameServer(), dt, waitTimeWifi)) {
        case HomeRules::WifiPhase::Hidden:
            SetActive(wifiImage_C, false);
            SetActive(wifiImage, false);
            break;
        case HomeRules::WifiPhase::Ring:
            SetActive(wifiImage_C, true);
            SetActive(wifiImage, false);
            break;
        case HomeRules::WifiPhase::Icon:
            SetActive(wifiImage_C, false);
            SetActive(wifiImage, true);
            break;
        case HomeRules::WifiPhase::Keep:
            break;
    }
}

// ---- buttons ------------------------------------------------------------------------------------------

void MainUI_Second::SettingBtnOnclick() {
    MusicManager::Play(MusicType::setting_in);
    settingButtonOnclick().Raise();
    GameTools::ShowInterstitial("setting");
    // The settings screen is opened here, not by a listener of the event, and is told the name of
    // this screen as the one it came from.
    if (auto settings = UIManager::Show<SettingScreen>(UIEffect::RightIn)) settings->previousUIName = "MainUI_Second";
}

void MainUI_Second::DailyBtnOnclick() {
    ShowOverlay();
    MusicManager::Play(MusicType::btnButton);
    UIManager::Show("DailyUI", UIEffect::RightIn);
    FBHelper::FBLogEvent("DailyChallengeIn", false, 0, {});
}

void MainUI_Second::QuickMatchBtnOnclick() {
    ShowOverlay();
    MusicManager::Play(MusicType::btnButton);
    GameTools::UmenStatistics("PlayQuickGame");
    FBHelper::FBLogEvent("FB_FirstMatch", true, 0, {});
    FBHelper::FBLogEvent("FB_EveryTimeMatch", false, 0, {});
    UIManager::Show("MatchListUI", UIEffect::RightIn);
}

void MainUI_Second::PlayWithFriendsBtnOnclick() {
    // Uses the login type in GameData, not the online account's that Refresh reads. This handler
    // opens no screen itself; what follows is up to the event's listener.
    if (GameData::Instance().loginType == 2) ShowOverlay();
    MusicManager::Play(MusicType::btnButton);
    playWithFriendsBtnOnlick().Raise();
    GameTools::UmenStatistics("PlayFBGame");
    FBHelper::FBLogEvent("FB_FirstFriends", true, 0, {});
    FBHelper::FBLogEvent("FB_EveryTimeFriends", false, 0, {});
    GameTools::AddDesignEvent_GA("2_playwithfriends_button_act_click_0");
}

void MainUI_Second::FbLoginBtnOnclick() {
    MusicManager::Play(MusicType::btnButton);
    fbLoginBtnOnlick().Raise();
}

void MainUI_Second::FbAddBtnOnclick() {
    FBHelper::FBLogEvent("FB_FirstInviteBtn", true, 0, {});
    FBHelper::FBLogEvent("FB_EveryTimeInviteBtn", false, 0, {});
    // The answer may come long after the tap, so the callback captures nothing of the screen. A
    // failed or cancelled invitation logs no success.
    FBHelper::InviteFriends([](bool isSuc, const std::string&) {
        if (!isSuc) return;
        FBHelper::FBLogEvent("FB_FirstInviteSuccess", true, 0, {});
        FBHelper::FBLogEvent("FB_EveryTimeInviteSuccess", false, 0, {});
    });
}

void MainUI_Second::CoinBtnOnclick() {
    ShowOverlay();
    MusicManager::Play(MusicType::btnButton);
    // The subscription lets the balance on the home and on the shop page follow a change made in
    // the store, without waiting for the next Refresh.
    if (auto store = UIManager::Show<CoinChangeSource>(UIEffect::RightIn))
        Subscribe("coinStore", store->onCoinChange, [this] { OnCoinChange(); });
}

void MainUI_Second::ChallengeBtnOnclick() {
    MusicManager::Play(MusicType::btnButton);
    // The mode's manager is created on first use and tested again afterwards, because creation may
    // yield none. The statistics are logged either way.
    if (!ChallengeBattleManager::Instance()) UIManager::CreateManager("ChallengeBattleManager");
    if (ChallengeBattleManager::Instance()) ChallengeBattleManager::Instance()->OnChallengeBtnOnclick(3);
    SinglePlayerStatistics();
}

void MainUI_Second::ClassicBtnOnclick() {
    MusicManager::Play(MusicType::btnButton);
    // Same pattern as the challenge button: create when absent, test again, then hand over.
    if (!ClassicBattleManager::Instance()) UIManager::CreateManager("ClassicBattleManager");
    if (ClassicBattleManager::Instance()) ClassicBattleManager::Instance()->OnClassicBtnOnclick();
    SinglePlayerStatistics();
}

void MainUI_Second::PlayerInfoBtnOnclick() {
    ShowOverlay();
    MusicManager::Play(MusicType::btnButton);
    // The profile is opened by the event's listener; only the overlay is put up here.
    onInfoBtnOnlick().Raise();
}

void MainUI_Second::SinglePlayerStatistics() {
    GameTools::UmenStatistics("PlaySigleGame");
    FBHelper::FBLogEvent("FB_FirstSingle", true, 0, {});
    FBHelper::FBLogEvent("FB_EveryTimeSingle", false, 0, {});
    // Both single-player modes share this start time, so a new start overwrites the last one.
    GameData::Instance().enterSingleTime = GameTools::GetCurrentTime_HourMinuteSecond();
    GameTools::AddDesignEvent_GA("2_singleplayer_button_act_click_0");
}

// The page buttons of the bottom menu: the middle and right pages by their menu values, the left page by
// pointing the menu's target at it first.
void MainUI_Second::LeaderBoardsPageBtnOnclick() {
    // Without a menu the tap does nothing; the same holds for the other two page buttons.
    if (auto menu = PageMenu()) {
        menu->mTargetValue = 0;
        menu->OnButtonClick(0);
    }
}

void MainUI_Second::HomePageBtnOnclick() {
    if (auto menu = PageMenu()) menu->OnButtonClick(2);
}

void MainUI_Second::ShopPageBtnOnclick() {
    if (auto menu = PageMenu()) menu->OnButtonClick(3);
}
