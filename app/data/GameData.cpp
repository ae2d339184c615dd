#include "app/data/GameData.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/data/BoardSizeSource.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/ResourcesManager.h"
#include "app/ui/BaseManager.h"
#include "app/ui/BaseUI.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

GameData& GameData::Instance() { return engine::CurrentLocal<GameData>(); }

void GameData::ResetPlayerList() {
    playerList.clear();
    ++m_playerListSerial;
}

GameData::GameData() {
    for (int i = 1; i <= 6; ++i) wordBgName.push_back("SingleHighLight-" + std::to_string(i));
    wordBgName.push_back("SingleHighLight-Our");
    wordBgName.push_back("SingleHighLight-Enemy");
    for (int i = 7; i <= 11; ++i) wordBgName.push_back("SingleHighLight-" + std::to_string(i));
    for (int i = 0; i < 15; ++i) GuestAvatarNameList.push_back("Avator_0");
    for (int i = 1; i <= 23; ++i) GuestAvatarNameList.push_back("Avator_" + std::to_string(i));
    for (int i = 1; i <= 30; ++i) FBAvatarNameList.push_back("Fb" + std::to_string(i));
    FillAINames();
}

std::string GameData::GetAIName() const {
    return AIName[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(AIName.size())))];
}

std::string GameData::GetAICountry() const {
    return AICountry[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(AICountry.size())))];
}

std::string GameData::WordBgSpriteName(int32_t n) {
    if (n <= 0) return "wordBg78";
    if (n <= 9) return "wordBg250";
    if (n <= 14) return "wordBg190";
    if (n <= 18) return "wordBg130";
    if (n <= 22) return "wordBg95";
    if (n <= 26) return "wordBg78";
    if (n <= 30) return "wordBg60";
    return "wordBg78";
}

namespace {

// Cells across plus cells down of the battle on top, or 0 when none is (or it does not tell its size).
int32_t BoardOnTop(int32_t matchType) {
    std::string top = UIManager::GetCurrentShowUI();
    const BoardSizeSource* source = nullptr;
    if (top == "StandAloneBattleUI") {
        source = dynamic_cast<const BoardSizeSource*>(UIManager::GetUIInstance(top));
    } else if (top == "AutoNetWorkBattleUI" && UIManager::GetUIInstance(top)) {
        auto name = matchType == 1 ? "QuickAutoNetWorkBattleManager" : "FriendAutoBattleManager";
        if (auto* manager = UIManager::allManagers().Find(name))
            source = dynamic_cast<const BoardSizeSource*>(manager->get());
    }
    return source ? source->BoardAcrossPlusDown() : 0;
}

}  // namespace

engine::ui::Image* GameData::GetWordBgImage(int32_t type) {
    auto sprite = ResourcesManager::Instance().GetPublicTexture(WordBgSpriteName(BoardOnTop(matchType)));
    int32_t style = 0;
    if (type == 0)
        style = 6;
    else if (type == 1)
        style = 7;
    else if (type == 2)
        style = engine::Random::Range(0, 13);
    if (!sprite) return nullptr;
    engine::SceneObject* obj = engine::SceneObject::Create("WordBgImage" + std::to_string(style));
    if (!obj) return nullptr;
    obj->AddComponent<engine::RectTransform>();
    auto image = obj->AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    image->overrideSprite = sprite;
    image->type = engine::ui::Image::Type::Sliced;
    obj->SetName(wordBgName[static_cast<size_t>(style) % wordBgName.size()]);
    wordBgSprite = sprite;
    GameTools::ChangeColor(obj, true);
    wordImageList.emplace_back(image);
    return image;
}

void GameData::ClearAllWordBgImage() {
    for (auto& ref : wordImageList)
        if (auto image = ref.Get()) engine::SceneObject::Destroy(image->sceneObject());
    wordImageList.clear();
}

std::string GameData::GetRandomLetter() {
    int32_t d = GameManager::GetPseudoRandom();
    return LetterList[static_cast<size_t>(d % 24)];
}

bool GameData::ReadFromLocal() {
    std::string infos = LocalPrefsHelper::GetStringData("infos", "");
    if (infos.empty()) return false;
    std::vector<std::string> unread;
    auto player = GamePlayer::FromJson(infos, &unread);
    if (!player) {
        KeepUnreadableRecord(infos, "the saved record \"infos\" is unreadable");
        return false;
    }
    if (!unread.empty()) {
        std::string names;
        for (const std::string& n : unread) names += (names.empty() ? "" : ", ") + n;
        KeepUnreadableRecord(infos, "members of the saved record \"infos\" cannot be read (" + names +
                                        "); they start from their new-record values");
    }
    gamePlayer = std::move(*player);
    EnsureDefaultsOwned();
    return true;
}

void GameData::KeepUnreadableRecord(const std::string& infos, const std::string& why) {
    // Kept aside before the next save overwrites it, so a damaged record can still be looked at; a later damage
    // takes the next free copy and the first stays. The same bytes are kept once.
    constexpr int kCopies = 9;
    std::string key;
    for (int n = 1; n <= kCopies; ++n) {
        const std::string candidate = n == 1 ? "infos_unreadable" : "infos_unreadable_" + std::to_string(n);
        const std::string kept = LocalPrefsHelper::GetStringData(candidate, "");
        if (kept.empty()) {
            key = candidate;
            break;
        }
        if (kept == infos) {
            engine::Log::Error("GameData: " + why + "; already kept as \"" + candidate + "\"");
            return;
        }
        key = candidate;  // all taken: the last copy is replaced
    }
    LocalPrefsHelper::SaveStringData(key, infos);
    engine::Log::Error("GameData: " + why + "; kept as \"" + key + "\"");
}

void GameData::EnsureDefaultsOwned() {
    auto& emoji = gamePlayer.emojiHaveList;
    if (std::find(emoji.begin(), emoji.end(), 0) == emoji.end()) emoji.insert(emoji.begin(), 0);
    auto& avatars = gamePlayer.shopAvatorHaveList;
    if (std::find(avatars.begin(), avatars.end(), "Avator_0") == avatars.end())
        avatars.insert(avatars.begin(), "Avator_0");
}

// A stored theme outside the eight (a hand-edited or future value) reads as the first, White.
int32_t GameData::colorType() const {
    const int32_t stored = GetIntData("ColorType");
    return stored >= 0 && stored <= 7 ? stored : 0;
}
void GameData::colorType(int32_t value) { SaveIntData("ColorType", value); }
int32_t GameData::timeType() const { return GetIntData("timeType"); }
void GameData::timeType(int32_t value) { SaveIntData("timeType", value); }
int32_t GameData::gridType() const { return GetIntData("gridType"); }
void GameData::gridType(int32_t value) { SaveIntData("gridType", value); }
int32_t GameData::musicType() const { return GetIntData("musicType"); }
void GameData::musicType(int32_t value) { SaveIntData("musicType", value); }
int32_t GameData::standAloneScrollViewPos() const { return GetIntData("LastScrollViewPos"); }
void GameData::standAloneScrollViewPos(int32_t value) { SaveIntData("LastScrollViewPos", value); }
int32_t GameData::standLastCount() const { return GetIntData("standLastCount"); }
void GameData::standLastCount(int32_t value) { SaveIntData("standLastCount", value); }
int32_t GameData::dailyGiftGetDay() const { return GetIntData("dailyGiftGetDay"); }
void GameData::dailyGiftGetDay(int32_t value) { SaveIntData("dailyGiftGetDay", value); }
int32_t GameData::successCount() const { return GetIntData("successCount"); }
void GameData::successCount(int32_t value) { SaveIntData("successCount", value); }
int32_t GameData::singleGameCount() const { return GetIntData("singleGameCount"); }
void GameData::singleGameCount(int32_t value) { SaveIntData("singleGameCount", value); }
int32_t GameData::neverShowRateUI() const { return GetIntData("neverShowRateUI"); }
void GameData::neverShowRateUI(int32_t value) { SaveIntData("neverShowRateUI", value); }
int32_t GameData::fBFreeCoin() const { return GetIntData("fBFreeCoin"); }
void GameData::fBFreeCoin(int32_t value) { SaveIntData("fBFreeCoin", value); }
int32_t GameData::twitterFreeCoin() const { return GetIntData("twitterFreeCoin"); }
void GameData::twitterFreeCoin(int32_t value) { SaveIntData("twitterFreeCoin", value); }
int32_t GameData::shareFreeCoin() const { return GetIntData("shareFreeCoin"); }
void GameData::shareFreeCoin(int32_t value) { SaveIntData("shareFreeCoin", value); }
int32_t GameData::canWathcVideoCount() const { return GetIntData("canWathcVideoCount"); }
void GameData::canWathcVideoCount(int32_t value) { SaveIntData("canWathcVideoCount", value); }

int32_t GameData::GetIntData(const std::string& key) { return LocalPrefsHelper::GetIntData(key, 0); }
void GameData::SaveIntData(const std::string& key, int32_t data) { LocalPrefsHelper::SaveIntData(key, data); }
std::string GameData::GetStringData(const std::string& key) { return LocalPrefsHelper::GetStringData(key, ""); }
void GameData::SaveStringData(const std::string& key, const std::string& data) {
    LocalPrefsHelper::SaveStringData(key, data);
}

void GameData::SaveTheSmallestInt(const std::string& key, int32_t data) {
    int32_t stored = GetIntData(key);
    if (stored == 0 || data < stored) SaveIntData(key, data);
}
