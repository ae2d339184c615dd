#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/services/Timer.h"
#include "engine/ui/Sprite.h"

namespace engine {
class SceneObject;
struct TextAsset;
namespace ui {
class Image;
}
}  // namespace engine

// Loads the game's templates, pictures and text tables from the resource folder, and pre-loads the templates
// listed in "PrefabsName" one after another in the background into UIManager's template map.
class ResourcesManager {
public:
    static ResourcesManager& Instance();

    const std::string uiPrefabPath = "Prefabs";
    const std::string uiTexturePath = "Texture/Topicicon";
    const std::string uiAvatarPath = "Texture/Avatar";
    const std::string uiCategriesPath = "Texture/Categries";
    const std::string uiEmojiPath = "Texture/Emoji";
    const std::string uiCupPath = "Texture/UI2.0/Leaderboards";
    const std::string uiPublicTexturePath = "Texture/Public";
    const std::string uiCountryPath = "Texture/NewVersion/Flag/guoqi";
    const std::string uiNoCountryPicture = "Texture/UI/Icon_Globe";
    const std::string XMLPath = "GameData";
    int32_t prefabIndex = 0;

    engine::SceneObject* GetUIPrefab(const std::string& name);
    // The template path + "/" + name, or null with "prefab is not exist:" and the path.
    engine::SceneObject* LoadPrefab(const std::string& name, const std::string& path);

    // Pictures by name from their folder. Names may come from outside (peers, the server), so a name that is
    // not plain loads nothing.
    engine::ui::SpritePtr GetAvatar(const std::string& name);
    engine::ui::SpritePtr GetCategries(const std::string& name);
    engine::ui::SpritePtr GetEmoji(const std::string& name);
    engine::ui::SpritePtr GetCup(const std::string& name);
    engine::ui::SpritePtr GetPublicTexture(const std::string& name);
    engine::ui::SpritePtr GetCountryTexture(const std::string& name);
    // What every screen shows for a player's country: the flag of the code (any case), or the globe while no
    // country is chosen, kept in its proportions. A code that is not plain or has no flag leaves the picture.
    void PutCountryFlag(engine::ui::Image* image, const std::string& country);
    engine::ui::SpritePtr GetTexture(const std::string& name);
    // The sprite cache of CacheResources first, then the folder; null with "sprite is not exist:" and the path.
    engine::ui::SpritePtr LoadSprite(const std::string& name, const std::string& path);
    engine::ui::SpritePtr LoadSprite(const std::string& fullPath);
    engine::ui::SpritePtr GetShotImage(const std::string& path) { return LoadSprite(path); }

    std::shared_ptr<engine::TextAsset> LoadConfigXML(const std::string& name);
    std::shared_ptr<engine::TextAsset> LoadXMLAsset(const std::string& name, const std::string& path);

    // Starts the pre-load at `index` of GameData.needAsynLoadingPrefabName; past the end the chain ends.
    void AsynLoadingPrefabToPool(int32_t index);
    // The 0.1 s poll of one pre-load, run by the timer scheduler with its own id; args are (name, request).
    void LoadAsynCallBack(int64_t timerId, int32_t callCount, const Timer::Args& datas);

    // The text of a text asset at an extension-less path, or nothing when it is missing.
    static std::optional<std::string> LoadText(const std::string& path);

    // One per engine, reached through Instance().
    ResourcesManager() = default;

private:
    engine::ui::SpritePtr LoadSpriteFile(const std::string& fullPath);
};
