#pragma once

namespace engine {
class Engine;
}

namespace engine::ui {

class EventSystem;

// Plugs the UI into an engine: the pointer routing (a fresh EventSystem, ended with the engine) and the layout pass
// (root canvases to the screen, then layout groups and size fitters of every canvas). The engine runs the pass only
// after something marked the layout dirty (a screen size change, objects created or switched on or off, a root
// canvas or a grid's child moved).
void Install(Engine& engine);
// The layout pass on its own, for code that needs the geometry before the next frame.
void RunLayoutPass(Engine& engine);
// The pointer routing Install gave that engine; null before.
EventSystem* EventSystemOf(const Engine& engine);

}  // namespace engine::ui
