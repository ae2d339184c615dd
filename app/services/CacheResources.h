#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/ui/Sprite.h"

// Scene object of "Main" holding a sprite cache that the picture loader looks in first.
class CacheResources : public engine::ComponentOf<CacheResources> {
public:
    static CacheResources* Instance();
    std::string TypeName() const override { return "CacheResources"; }

    std::vector<engine::ui::SpritePtr> cacheSprites;
    engine::OrderedMap<std::string, std::vector<std::string>> CacheImageNameDic;

    // Loads `path` as a sprite in the background and adds it to the cache when found.
    void LoadSomething(const std::string& path);

    void OnCreated() override;
    void OnDestroyed() override;
};
