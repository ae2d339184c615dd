/*
 * Forwards adverts, payment, sharing and links to the Android activity, and keeps the daily
 * allowance of rewarded videos. The allowance rests on three values in GameData: the day of the
 * last video, its second of the day and the number left. CanWatchVideo judges them and refills the
 * number on a new day; ShowVideo calls it first and then updates all three.
 */
#include "app/data/GameConfig.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"

namespace {

bool AdsRemoved() { return GameData::Instance().gamePlayer.removeads; }

}  // namespace

void GameTools::ShowBanner() {
    if (AdsRemoved()) return;
    if (auto jo = Activity()) jo->Call("showBanner");
}

// Does not ask whether adverts were removed, so a banner already on screen can still be taken down
// after the purchase.
void GameTools::HideBanner() {
    if (auto jo = Activity()) jo->Call("hideBanner");
}

void GameTools::ShowInterstitial(const std::string& type) {
    if (AdsRemoved()) return;
    AddDesignEvent_GA("2_0_inter_ad_imp_0");
    AddDesignEvent_Adjust("2_0_inter_ad_imp_0");
    if (auto jo = Activity()) jo->Call("showInterstitial", type);
}

void GameTools::CloseHomeShowInterstitial() {
    if (!AdsRemoved()) return;
    if (auto jo = Activity()) jo->Call("CloseHomeShowInterstitial");
}

bool GameTools::CanWatchVideo() {
    auto& data = GameData::Instance();
    auto now = engine::Device::clock().Local();
    // A new day refills the number and skips the waiting time. The day itself is stored only by
    // ShowVideo, so until the first video each call refills again.
    if (GameData::GetIntData("LoginDay_Watch") != now.dayOfYear) {
        data.canWathcVideoCount(GameConfig::maxVideoTimesOneDay);
        return true;
    }
    if (data.canWathcVideoCount() <= 0) return false;
    // Both times count from midnight, which works because the day was found equal above. After a
    // video at 36000, 36120 is still refused and 36121 is allowed.
    return now.secondOfDay - GameData::GetIntData("WatchVideoTime") > 120;
}

bool GameTools::ShowVideo(const std::string& type) {
    if (!CanWatchVideo()) return false;
    auto& data = GameData::Instance();
    auto now = engine::Device::clock().Local();
    if (GameData::GetIntData("LoginDay_Watch") != now.dayOfYear) GameData::SaveIntData("LoginDay_Watch", now.dayOfYear);
    GameData::SaveIntData("WatchVideoTime", now.secondOfDay);
    // CanWatchVideo has already refilled the number on a new day, so the first video takes it from
    // 6 to 5.
    data.canWathcVideoCount(data.canWathcVideoCount() - 1);
    auto jo = Activity();
    if (!jo) return false;
    jo->Call("showVideo", type);
    AddDesignEvent_Adjust("2_install_video_ad_imp_0");
    AddDesignEvent_GA("2_install_video_ad_imp_0");
    return true;
}

bool GameTools::HasVideo() {
    auto jo = Activity();
    return jo && jo->CallBool("HasVideo");
}

void GameTools::GamePay(const std::string& itemID) {
    if (auto jo = Activity()) jo->Call("BuyItem", itemID);
}

void GameTools::ShareGame() {
    if (auto jo = Activity()) jo->Call("ShareGame");
}

void GameTools::ShareImage(const std::string& name) {
    if (auto jo = Activity()) jo->Call("ShareShot", engine::Device::persistentDataPath().string() + "/" + name);
}

void GameTools::SendEmail(const std::string& emailStr) {
    if (auto jo = Activity()) jo->Call("SendEmail", emailStr);
}

void GameTools::OpenIntent(const std::string& url) {
    if (auto jo = Activity()) jo->Call("openIntent", url);
}

std::string GameTools::GetOnlineData(const std::string& key) {
    auto jo = Activity();
    return jo ? jo->CallString("GetOnlineData", key) : std::string();
}
