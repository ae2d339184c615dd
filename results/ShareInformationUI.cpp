/*
 * Turns a player's record into the profile card and starts its capture. OnCreated binds the fields
 * and creates the badge once; each RefreshUI then gives that badge new data, rewrites the texts,
 * the experience bar and the two sectors, and ends with BeginCapture. A call made while a capture
 * is pending changes nothing.
 */
#include "results/ShareInformationUI.h"

#include <algorithm>
#include <cctype>

#include "app/items/AvatarItem.h"
#include "app/services/ResourcesManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

std::string ShareInformationUI::WinRateText(int wins, int games) {
    // Also keeps the division below from running with zero games.
    if (games <= 0) return "--";
    const float rate = static_cast<float>(wins) / static_cast<float>(games) * 100.0f;
    // The cast drops the fraction instead of rounding: 2 wins in 3 games give 66.67 and the text
    // "66%".
    return std::to_string(static_cast<int>(rate)) + "%";
}

void ShareInformationUI::OnCreated() {
    BaseShareUI::OnCreated();
    // The cup text has the same relative path under the top and the intermediate background, so
    // each one is looked up from its own parent.
    const engine::ObjectRef top = Bind(sceneObject, "InformationUI_TopBg");
    avatarPos = Bind(top, "InformationUI_AvatarPos");
    cupText = Bind(top, "InformationUI_CupBG/InformationUI_CupText");
    country = Bind(top, "InformationUI_CountryBg/InformationUI_Country");
    expBar = Bind(top, "InformationUI_ExpView/InformationUI_Exp1");
    expText = Bind(top, "InformationUI_ExpView/InformationUI_ExpText");
    levelText = Bind(top, "InformationUI_ExpView/InformationUI_LevelText");
    bestCupText = Bind(sceneObject, "InformationUI_IntermediateBg/InformationUI_CupBG/InformationUI_CupText");
    const engine::ObjectRef bottom = Bind(sceneObject, "InformationUI_BottomBg");
    totalText = Bind(bottom, "InformationUI_TotalCountText");
    wonText = Bind(bottom, "InformationUI_WonCountText");
    lostText = Bind(bottom, "InformationUI_LostCountText");
    wonSector = Bind(bottom, "InformationUI_SectorImage/InformationUI_SectorImageWon");
    lostSector = Bind(bottom, "InformationUI_SectorImage/InformationUI_SectorImageLost");
    wonRateText = Bind(bottom, "InformationUI_SectorImage/InformationUI_WonRateText");
    // One badge for the card's whole life. A shared picture is not edited: no pen mark on it.
    avatar = UIManager::CreateItem<AvatarItem>(avatarPos.Get());
    if (AvatarItem* badge = avatar.Get()) badge->ShowPen(false);
}

void ShareInformationUI::RefreshUI(GamePlayer& player) {
    if (CapturePending()) return;
    // The badge is given this member copy and not the caller's object, so what it draws does not
    // depend on how long the caller keeps the player.
    m_player = player;
    if (AvatarItem* badge = avatar.Get()) badge->SetItemData(m_player, true, false, false, false);
    SetText(cupText, std::to_string(player.cupCount));
    SetText(bestCupText, std::to_string(player.highestCupCount));
    engine::SceneObject* flag = country.Get();
    ResourcesManager::Instance().PutCountryFlag(flag ? flag->GetComponent<engine::ui::Image>() : nullptr,
                                                player.country);
    const int level = player.getLevel();
    // Both numbers are for the current level only, not the total experience, so the bar starts
    // again with each level.
    const int current = player.getCurrentExpInThisLevel(level);
    const int whole = GamePlayer::getAllExpInThisLevel(level);
    // A level without a span draws an empty bar.
    const float fill = whole > 0 ? static_cast<float>(current) / static_cast<float>(whole) : 0.0f;
    // The bar is filled by scaling its width: 30 of 120 points give 0.25, while height and depth
    // stay at 1.
    if (engine::SceneObject* bar = expBar.Get()) bar->SetLocalScale({fill, 1, 1});
    SetText(expText, std::to_string(current) + " / " + std::to_string(whole) + " EXP");
    SetText(levelText, std::to_string(level));
    const int games = player.totalNumber, wins = player.winCount;
    SetText(totalText, std::to_string(games));
    SetText(wonText, std::to_string(wins));
    // Lost is whatever was not won: 10 games with 6 wins show 4 here, and the two sectors below
    // use the same split.
    SetText(lostText, std::to_string(games - wins));
    SetText(wonRateText, WinRateText(wins, games));
    auto setFill = [](const engine::ObjectRef& ref, float amount) {
        engine::SceneObject* obj = ref.Get();
        if (auto image = obj ? obj->GetComponent<engine::ui::Image>() : nullptr) image->fillAmount = amount;
    };
    // The fill is a fraction from the same two counts, so 6 wins in 10 games give 0.6 here and 0.4
    // for the lost sector. Without games both are 0, which avoids dividing by zero.
    setFill(wonSector, games > 0 ? static_cast<float>(wins) / static_cast<float>(games) : 0.0f);
    setFill(lostSector, games > 0 ? static_cast<float>(games - wins) / static_cast<float>(games) : 0.0f);
    BeginCapture(kReadHeight);
}
