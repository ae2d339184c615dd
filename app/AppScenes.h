#pragma once

#include <functional>
#include <memory>

namespace engine {
class Component;
class Engine;
}  // namespace engine

// The two scenes of the game: "Splash" (the logo while "Main" loads) and "Main" (the objects that live for the
// rest of the run and the four layer roots of the screens).
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainScene = "Main";

// The components of "Main" whose classes live above the app (the online service's bridge, the coin economy),
// made by type at the program's start.
struct MainSceneParts {
    using Maker = std::function<std::unique_ptr<engine::Component>()>;
    Maker network;  // on "NetWorkManager"
    Maker economy;  // on "CoinEconomy"
};

// Registers both scenes. A part without its maker stops the start with an std::invalid_argument naming it.
void RegisterAppScenes(engine::Engine& engine, MainSceneParts parts);
