/*
 * Draws a player record into the profile: texts, flag, experience bar and two pies that fill over
 * several frames. Data arrives through Refresh or RefashUI, and RefashUI keeps a copy in m_shown
 * for the badge. Each redraw raises m_draws, which tells the pie routines of the previous draw to
 * end. The flag, share card and country list read the shared player record directly, so CountryUI
 * can refresh the flag alone after storing a choice.
 */
#include "home/dialogs/InformationUI.h"

#include <algorithm>

#include "app/data/GameData.h"
#include "app/data/GamePlayer.h"
#include "app/items/AvatarItem.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/ResourcesManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"
#include "home/dialogs/CountryUI.h"
#include "online/bridge/PeerInput.h"
#include "results/ShareInformationUI.h"

std::string InformationUI::WinRateText(int winCount, int totalNumber) {
    // Without games the division below would be by zero.
    if (totalNumber == 0) return "--";
    const float rate = static_cast<float>(winCount) / static_cast<float>(totalNumber) * 100.0f;
    // The cast cuts the fraction off: 2 wins in 3 games is 66.67 and shows as "66%".
    return std::to_string(static_cast<int>(rate)) + "%";
}

void InformationUI::OnCreated() {
    BaseUI::OnCreated();
    topBg = Bind(sceneObject, "InformationUI_TopBg");
    intermediateBg = Bind(sceneObject, "InformationUI_IntermediateBg");
    bottomBg = Bind(sceneObject, "InformationUI_BottomBg");
    backBtn = Bind(sceneObject, "InformationUI_BackBtn");
    fbLogin = Bind(sceneObject, "InformationUI_FbInBtn");
    fbLogOut = Bind(sceneObject, "InformationUI_FbOutBtn");
    shareBtn = Bind(sceneObject, "InformationUI_ShareBtn");
    // The sections must be bound first, as their children are looked up from them. The upper and
    // middle sections both hold an InformationUI_CupBG/InformationUI_CupText, so the parent tells
    // the current cups from the highest.
    avatarPos = Bind(topBg, "InformationUI_AvatarPos");
    cupText = Bind(topBg, "InformationUI_CupBG/InformationUI_CupText");
    countryImage = Bind(topBg, "InformationUI_CountryBg/InformationUI_Country");
    expLine = Bind(topBg, "InformationUI_ExpView/InformationUI_Exp1");
    expText = Bind(topBg, "InformationUI_ExpView/InformationUI_ExpText");
    levelText = Bind(topBg, "InformationUI_ExpView/InformationUI_LevelText");
    highestCupText = Bind(intermediateBg, "InformationUI_CupBG/InformationUI_CupText");
    totalText = Bind(bottomBg, "InformationUI_TotalCountText");
    wonText = Bind(bottomBg, "InformationUI_WonCountText");
    lostText = Bind(bottomBg, "InformationUI_LostCountText");
    wonImage = Bind(bottomBg, "InformationUI_SectorImage/InformationUI_SectorImageWon");
    lostImage = Bind(bottomBg, "InformationUI_SectorImage/InformationUI_SectorImageLost");
    winRateText = Bind(bottomBg, "InformationUI_SectorImage/InformationUI_WonRateText");
    OnClick(backBtn, [this] { BackBtnOnlick(); });
    OnClick(fbLogin, [this] { FbLoginBtnOnlick(); });
    OnClick(shareBtn, [this] { ShareBtnOnlick(); });
    OnClick(fbLogOut, [this] { FbLogoutBtnOnlick(); });
    if (auto pos = avatarPos.Get()) {
        // The badge is made without a parent and then attached to its place; passing false makes
        // it take its position from the new parent.
        aItem = UIManager::CreateItem<AvatarItem>(nullptr);
        if (AvatarItem* item = aItem.Get()) {
            if (auto badge = item->sceneObject.Get()) badge->SetParent(pos, false);
            item->ShowPen(true);
            item->onAvatarOnlick = [this] { OnAvatarOnlick(); };
        }
    }
    OnTap(countryImage, [this] { CountryImageOnlick(); });
    if (UIManager::IsBangs()) {
        for (auto* ref : {&backBtn, &topBg, &intermediateBg, &bottomBg}) MoveDown(*ref, 80, Shift::Anchored);
        MoveDown(Bind(sceneObject, "TitleText"), 80, Shift::Anchored);
        GrowTopBar(80);
    }
}

void InformationUI::Active() {
    BaseUI::Active();
    GameTools::AddDesignEvent_GA("2_open_file_act_imp_0");
}

void InformationUI::Refresh(const std::any& data) {
    // The pointer form of any_cast gives null on a different type instead of throwing. A record by
    // value or a GamePlayer* is accepted; the type must match exactly, so a const GamePlayer* is
    // ignored, as is a null pointer.
    if (auto player = std::any_cast<GamePlayer>(&data))
        RefashUI(*player);
    else if (auto pointer = std::any_cast<GamePlayer*>(&data); pointer && *pointer)
        RefashUI(**pointer);
}

void InformationUI::PutFlag(const std::string& country) {
    ResourcesManager::Instance().PutCountryFlag(ImageOf(countryImage), country);
}

void InformationUI::RefashUI(const GamePlayer& player) {
    // The badge is given this copy and not the argument, which may be a temporary of the caller.
    m_shown = player;
    if (AvatarItem* item = aItem.Get()) item->SetItemData(m_shown, true, false, false, false);
    SetText(cupText, std::to_string(player.cupCount));
    SetText(highestCupText, std::to_string(player.highestCupCount));
    PutFlag(player.country);

    const int level = player.getLevel();
    const int current = player.getCurrentExpInThisLevel(level);
    const int total = GamePlayer::getAllExpInThisLevel(level);
    if (auto line = expLine.Get()) {
        // The bar starts from zero on every redraw and grows for one second. With 30 of 120 points
        // it stops at 0.25; a level without a total stays at 0.
        line->SetLocalScale({0, 1, 1});
        engine::TweenScaleX(line, total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0, 1);
    }
    SetText(expText, std::to_string(current) + " / " + std::to_string(total) + " EXP");
    SetText(levelText, std::to_string(level));

    SetText(totalText, std::to_string(player.totalNumber));
    SetText(wonText, std::to_string(player.winCount));
    // Losses are not stored but derived: 10 games with 6 wins show 4.
    SetText(lostText, std::to_string(player.totalNumber - player.winCount));
    SetText(winRateText, WinRateText(player.winCount, player.totalNumber));

    // Raised before the new routines start, so they carry the current number while older ones see
    // a mismatch and stop.
    const unsigned draw = ++m_draws;
    // Emptied here because with no games no routine starts, and the pies would keep the previous
    // player's shares.
    for (auto* pie : {&wonImage, &lostImage})
        if (auto img = ImageOf(*pie)) img->SetFillAmount(0);
    if (auto clock = TimeManager::Instance(); clock && player.totalNumber > 0) {
        const float games = static_cast<float>(player.totalNumber);
        // The clock runs the routines, so they can outlive this dialog; that is why they take a
        // handle to it and check it each frame. The handles are passed by value, so each routine
        // has its own copies.
        engine::StartRoutine(clock,
                             PieRoutine(sceneObject, wonImage, static_cast<float>(player.winCount), games, draw));
        engine::StartRoutine(clock, PieRoutine(sceneObject, lostImage,
                                               static_cast<float>(player.totalNumber - player.winCount), games, draw));
    }
    SetActive(fbLogin, false);
}

engine::Routine InformationUI::PieRoutine(engine::ObjectRef self, engine::ObjectRef pie, float target, float total,
                                          unsigned draw) {
    // The step comes from the frame time at the start; a frame of no time steps as a 100 fps frame would.
    float frame = engine::Time::deltaTime();
    // A step of zero would never reach the target and the loop would not end.
    if (frame <= 0) frame = 0.01f;
    // Half of the total per second, so a full circle takes about two seconds. With a frame of 0.02
    // s and 10 games the step is 0.1, and 6 wins fill in about 60 frames, or 1.2 s. The step stays
    // fixed, so a later change in frame rate changes the duration.
    const float step = frame * total * 0.5f;
    float value = 0;
    // A target of zero skips the loop and leaves the pie empty.
    while (value < target) {
        value += step;
        if (auto img = ImageOf(pie)) img->SetFillAmount(value / total);
        co_await engine::NextFrame{};
        // The order matters: m_draws belongs to the dialog, so it may be read only once the handle
        // has shown that the dialog's object still exists.
        if (!self.Get() || draw != m_draws) co_return;
    }
}

// Takes the country from the saved record, not from m_shown, which still holds the value of the
// last full draw.
void InformationUI::RefreshCountry() { PutFlag(GameData::Instance().gamePlayer.country); }

void InformationUI::BackBtnOnlick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("InformationUI", UIEffect::RightOut);
}

void InformationUI::ShareBtnOnlick() {
    // The share card draws the record and shares the picture.
    if (auto card = UIManager::Show<ShareInformationUI>(UIEffect::Nothing))
        card->RefreshUI(GameData::Instance().gamePlayer);
    MusicManager::Play(MusicType::cameraShot);
    GameTools::AddDesignEvent_GA("2_share_file_act_click_0");
}

void InformationUI::FbLoginBtnOnlick() { MusicManager::Play(MusicType::btnButton); }

void InformationUI::FbLogoutBtnOnlick() {
    MusicManager::Play(MusicType::btnButton);
    FBHelper::LogOut();
}

void InformationUI::OnAvatarOnlick() {
    if (auto shop = UIManager::Show<ShopScreen>(UIEffect::RightIn)) shop->SetData(ShopType::AVATOR);
}

void InformationUI::CountryImageOnlick() {
    // Called on every opening, but the list builds its rows only the first time.
    if (auto list = UIManager::Show<CountryUI>(UIEffect::RightIn)) list->RefreshUI(GameData::Instance().countryDic);
}
