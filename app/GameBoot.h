#pragma once

namespace engine {
class Engine;
}

// What every start of the game does before the first scene loads: the resource roots (the repository's folder
// and the build's generated clips), the component types templates may name, the game's classes by name and
// the two scenes. Registration functions of later subsystems are called here too, after the app's own.
void BootGame(engine::Engine& engine);
// Points the resource folder at the repository's resources and the build's generated ones.
void UseGameResourceRoots();
