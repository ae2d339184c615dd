/*
 * Keeps the match-time side of the model: it restarts the player list, draws filler letters and
 * makes the highlight pictures for found words. GetWordBgImage takes the size of the battle on top
 * from BoardOnTop, has WordBgSpriteName turn it into a sprite name and records the finished image
 * in wordImageList, which ClearAllWordBgImage later destroys and empties.
 */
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

// The first bound that holds wins: an 8 by 8 board gives 16, fails 9 and 14, and stops at 18 with
// wordBg130. Zero and sums above 30 share wordBg78.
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
        source = UIManager::Get<const BoardSizeSource>(top);
    } else if (top == "AutoNetWorkBattleUI" && UIManager::GetUIInstance(top)) {
        // In a network battle the size comes from the battle's manager, not from its UI, and
        // matchType picks which manager to ask.
        auto name = matchType == 1 ? "QuickAutoNetWorkBattleManager" : "FriendAutoBattleManager";
        source = UIManager::FindManager<const BoardSizeSource>(name);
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
    // The style is settled before this test, so type 2 uses up its random draw even when the
    // picture is missing.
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
    // The index runs from 0 to 23: a draw of 50 gives 2.
    return LetterList[static_cast<size_t>(d % 24)];
}
