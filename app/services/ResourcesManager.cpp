/*
 * Turns names into templates, sprites and text by joining a folder path and a name, asking the
 * current engine's resource folder, and answering null when that yields nothing. The sprite
 * getters funnel into the two LoadSprite overloads, which share LoadSpriteFile for the actual
 * loading. Background pre-loading is a chain: AsynLoadingPrefabToPool starts one request and a
 * polling timer, and LoadAsynCallBack stores the finished template and starts the next. The
 * chain's position is kept in prefabIndex.
 */
#include "app/services/ResourcesManager.h"

#include <algorithm>
#include <cctype>

#include "app/data/GameData.h"
#include "app/services/CacheResources.h"
#include "app/ui/UIManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SpriteResolver.h"
#include "engine/ui/Image.h"

using engine::Log;
using engine::Resources;

namespace {

// The live engine's resources: the manager is the live engine's own.
Resources* Folder() {
    // With no current engine the folder is null, and the loaders below treat that like a missing
    // resource.
    engine::Engine* e = engine::Engine::Current();
    return e ? &e->resources() : nullptr;
}

}  // namespace

ResourcesManager& ResourcesManager::Instance() { return engine::CurrentLocal<ResourcesManager>(); }

std::optional<std::string> ResourcesManager::LoadText(const std::string& path) {
    auto* folder = Folder();
    // A missing text is not logged here, unlike in LoadXMLAsset; the empty optional is the only
    // sign, and it differs from a file whose text is empty.
    auto asset = folder ? folder->LoadText(path) : nullptr;
    if (!asset) return std::nullopt;
    return asset->text;
}

engine::SceneObject* ResourcesManager::GetUIPrefab(const std::string& name) { return LoadPrefab(name, uiPrefabPath); }

engine::SceneObject* ResourcesManager::LoadPrefab(const std::string& name, const std::string& path) {
    // The full path is built before any check so that the error can quote it; "LoadingUI" from
    // GetUIPrefab becomes "Prefabs/LoadingUI". A name that is not plain ends in the same error as
    // a missing template.
    std::string full = path + "/" + name;
    auto* folder = Folder();
    engine::SceneObject* prefab = folder && Resources::IsPlainName(name) ? folder->LoadTemplate(full) : nullptr;
    if (!prefab) Log::Error("prefab is not exist:" + full);
    return prefab;
}

engine::ui::SpritePtr ResourcesManager::LoadSpriteFile(const std::string& fullPath) {
    auto* folder = Folder();
    // The image is loaded before the resolver is asked, so a path without an image gives null
    // either way.
    auto image = folder ? folder->LoadImage(fullPath) : nullptr;
    if (!image) return nullptr;
    if (engine::Engine* e = engine::Engine::Current())
        if (auto sprite = e->services().sprites->Resolve(e->resources(), fullPath)) return sprite;
    // The resolver has no sprite for this path, so one covering the whole image is built. Its name
    // is the part after the last slash, "smile" for "Texture/Emoji/smile", and it shares ownership
    // of the pixels with the loaded image.
    auto sprite = std::make_shared<engine::ui::Sprite>();
    auto slash = fullPath.rfind('/');
    sprite->name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    sprite->path = fullPath;
    sprite->width = image->width;
    sprite->height = image->height;
    sprite->pixels = image;
    return sprite;
}

engine::ui::SpritePtr ResourcesManager::LoadSprite(const std::string& name, const std::string& path) {
    // The cache is matched by name alone, without regard to `path`: a cached sprite wins over a
    // file of the same name in any folder, and the first match is taken.
    if (auto cache = CacheResources::Instance())
        for (auto& sprite : cache->cacheSprites)
            if (sprite && sprite->name == name) return sprite;
    std::string full = path + "/" + name;
    auto sprite = Resources::IsPlainName(name) ? LoadSpriteFile(full) : nullptr;
    if (!sprite) Log::Error("sprite is not exist:" + full);
    return sprite;
}

engine::ui::SpritePtr ResourcesManager::LoadSprite(const std::string& fullPath) {
    // The argument is a whole path with slashes in it, so it gets the path check instead of the
    // plain-name check, and the sprite cache is not consulted.
    auto sprite = Resources::IsSafePath(fullPath) ? LoadSpriteFile(fullPath) : nullptr;
    if (!sprite) Log::Error("sprite is not exist:" + fullPath);
    return sprite;
}

engine::ui::SpritePtr ResourcesManager::GetAvatar(const std::string& name) { return LoadSprite(name, uiAvatarPath); }
engine::ui::SpritePtr ResourcesManager::GetCategries(const std::string& name) {
    return LoadSprite(name, uiCategriesPath);
}
engine::ui::SpritePtr ResourcesManager::GetEmoji(const std::string& name) { return LoadSprite(name, uiEmojiPath); }
engine::ui::SpritePtr ResourcesManager::GetCup(const std::string& name) { return LoadSprite(name, uiCupPath); }
engine::ui::SpritePtr ResourcesManager::GetPublicTexture(const std::string& name) {
    return LoadSprite(name, uiPublicTexturePath);
}
engine::ui::SpritePtr ResourcesManager::GetCountryTexture(const std::string& name) {
    return LoadSprite(name, uiCountryPath);
}
void ResourcesManager::PutCountryFlag(engine::ui::Image* image, const std::string& country) {
    if (!image) return;
    std::string code = country;
    // "US" becomes "us" and so loads uiCountryPath + "/us". The lambda takes unsigned char because
    // std::tolower is undefined for negative char values.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto sprite = code.empty() ? LoadSprite(uiNoCountryPicture) : GetCountryTexture(code);
    // Leaving before either assignment keeps both the old picture and its aspect setting.
    if (!sprite) return;
    image->sprite = sprite;
    image->preserveAspect = true;
}
engine::ui::SpritePtr ResourcesManager::GetTexture(const std::string& name) { return LoadSprite(name, uiTexturePath); }

std::shared_ptr<engine::TextAsset> ResourcesManager::LoadConfigXML(const std::string& name) {
    return LoadXMLAsset(name, XMLPath);
}

std::shared_ptr<engine::TextAsset> ResourcesManager::LoadXMLAsset(const std::string& name, const std::string& path) {
    std::string full = path + "/" + name;
    auto* folder = Folder();
    auto asset = folder && Resources::IsPlainName(name) ? folder->LoadText(full) : nullptr;
    if (!asset) Log::Error(full + " is null");
    return asset;
}

void ResourcesManager::AsynLoadingPrefabToPool(int32_t index) {
    // The list belongs to GameData and is only referenced here; the timer arguments below take
    // their own copy of the name.
    const auto& names = GameData::Instance().needAsynLoadingPrefabName;
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return;  // past the end: the chain is over
    const std::string& name = names[static_cast<size_t>(index)];
    auto* folder = Folder();
    if (!folder) return;
    auto request = folder->LoadAsync(engine::ResourceKind::Template, uiPrefabPath + "/" + name);
    // Polling starts after 0.1 s and repeats every 0.1 s, for about 60 s at most. The lambda holds
    // a bare `this`, so the manager has to outlive the timer.
    Timer::Add(
        0.1f, 0.1f, 60.0f,
        [this](int64_t id, int32_t count, const Timer::Args& args) { LoadAsynCallBack(id, count, args); },
        Timer::Args{name, request});
}

void ResourcesManager::LoadAsynCallBack(int64_t timerId, int32_t callCount, const Timer::Args& datas) {
    // A malformed argument list ends this poll quietly, as any failure of the poll step does.
    if (datas.size() < 2) return;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The types
    // must match exactly what AsynLoadingPrefabToPool put into the arguments.
    auto name = std::any_cast<std::string>(&datas[0]);
    auto request = std::any_cast<std::shared_ptr<engine::ResourceRequest>>(&datas[1]);
    if (!name || !request || !*request) return;
    if (!(*request)->isDone) return;
    // `name` and `request` point into the arguments owned by this timer. They stay valid after
    // Cancel because Timer keeps cancelled callbacks until its pass ends.
    Timer::Cancel(timerId);
    engine::SceneObject* prefab = (*request)->asset.templateObject.Get();
    // A null asset is logged but does not stop the chain.
    if ((*request)->asset.IsNull()) Log::Error("resource is null");
    auto& prefabs = UIManager::allPrefabs();
    // A template already in the map under this name is kept, and the newly loaded one is not
    // stored.
    if (!prefabs.Contains(*name)) prefabs.Set(*name, engine::ObjectRef(prefab));
    // The chain advances by this member and not by the index that was passed in, so a chain has to
    // be started at the current prefabIndex.
    ++prefabIndex;
    AsynLoadingPrefabToPool(prefabIndex);
}
