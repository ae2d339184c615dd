#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Engine;
class SceneObject;

// A loaded scene of one engine: it owns its root objects. Its objects reach their engine through it.
class Scene {
public:
    Scene(std::string name, Engine& engine) : m_name(std::move(name)), m_engine(engine) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return m_name; }
    Engine& engine() const { return m_engine; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }
    // Root object of that name (inactive included), or null.
    SceneObject* FindRoot(const std::string& name) const;

private:
    friend class SceneObject;
    friend class Engine;

    std::string m_name;
    Engine& m_engine;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

// Fills a freshly created scene with its objects. Hooks of the objects run after the builder returns.
using SceneBuilder = std::function<void(Scene&)>;

// A background scene load. Progress climbs to 0.9 while loading and stays there until activation is allowed;
// the scene then activates at the start of the next frame and progress becomes 1.
struct SceneLoadOperation {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
    int framesLeft = 0;
};

}  // namespace engine
