#pragma once

namespace engine {
class Engine;
}

// The two scenes of the game: "Splash" (the logo while "Main" loads) and "Main" (the objects that live for the
// rest of the run and the four layer roots of the screens).
inline constexpr const char* kSplashScene = "Splash";
inline constexpr const char* kMainScene = "Main";

void RegisterAppScenes(engine::Engine& engine);
