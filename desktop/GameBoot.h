#pragma once

namespace engine {
class Engine;
}

// The composition root: what every start of the game does before the first scene loads, for the program and for
// the tests alike. The resource roots, the component types templates may name, every subsystem's classes by name
// (each subsystem adds its one Register...Classes() call here, after the app's own) and the two scenes, with the
// components of "Main" that live above the app made here by type. The services the engine was made with are the
// program's (main.cpp) or the test rig's.
void BootGame(engine::Engine& engine);
// Points the resource folder at the game's share folder found from the executable (share/wordsearch of the
// install prefix or of the build tree): its "resources" and the build's "generated_resources".
void UseGameResourceRoots(engine::Engine& engine);
