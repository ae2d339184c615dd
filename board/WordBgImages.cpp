/*
 * Makes the image objects that mark words on the board and keeps a reference to each in one shared
 * list. The sprite follows the size of the battle screen's current board, while the style number
 * picks an index into the table of names. Clearing walks the same list, destroys what is left and
 * empties it.
 */
#include "board/WordBgImages.h"

#include "app/GameData.h"
#include "app/GameTools.h"
#include "app/ResourcesManager.h"
#include "app/UIManager.h"
#include "board/StandAloneBattleUI.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"

std::vector<engine::ObjectRef>& WordBgImages::wordImageList() {
    static std::vector<engine::ObjectRef> list;
    return list;
}

engine::SceneObject* WordBgImages::GetWordBgImage(int type) {
    std::string spriteName = "wordBg78";
    if (UIManager::GetCurrentShowUI() == "StandAloneBattleUI") {
        if (auto ui = dynamic_cast<StandAloneBattleUI*>(UIManager::GetUIInstance("StandAloneBattleUI"))) {
            // The sum picks the sprite: a 10 by 10 board gives 20 and takes wordBg95. Sums above
            // 30 use the same sprite as when the battle screen is not the current one.
            const int n = ui->gridRows + ui->gridColumns;
            spriteName = n <= 9    ? "wordBg250"
                         : n <= 14 ? "wordBg190"
                         : n <= 18 ? "wordBg130"
                         : n <= 22 ? "wordBg95"
                         : n <= 26 ? "wordBg78"
                         : n <= 30 ? "wordBg60"
                                   : "wordBg78";
        }
    }
    auto sprite = ResourcesManager::Instance().GetPublicTexture(spriteName);
    // Style 2 uses up a random draw even when the sprite then proves missing; styles other than 0,
    // 1 and 2 take index 0.
    const int b = type == 0 ? 6 : type == 1 ? 7 : type == 2 ? engine::Random::Range(0, 13) : 0;
    if (!sprite) return nullptr;
    engine::SceneObject* obj = engine::SceneObject::Create("WordBgImage" + std::to_string(b));
    auto image = obj->AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    image->overrideSprite = sprite;
    image->type = engine::ui::Image::Type::Sliced;
    const auto& names = GameData::Instance().wordBgName;
    // The remainder keeps a short table in range: index 7 with five names gives entry 2.
    if (!names.empty()) obj->SetName(names[static_cast<size_t>(b) % names.size()]);
    GameTools::ChangeColor(obj, true);
    wordImageList().push_back(engine::ObjectRef(obj));
    return obj;
}

void WordBgImages::ClearAllWordBgImage() {
    for (auto& ref : wordImageList())
        if (auto obj = ref.Get()) engine::SceneObject::Destroy(obj);
    wordImageList().clear();
}
