#pragma once

#include <functional>
#include <string>

#include "app/services/MusicType.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
}

// Small pieces the result, share and leaderboard screens share: children bound by name, texts, buttons,
// sounds, and timed steps on the scene clock that end quietly once their screen object is gone.
namespace ResultParts {

std::string TextOf(const engine::ObjectRef& ref);
// The animator trigger on the object, when it has an animator.
void SetTrigger(const engine::ObjectRef& ref, const std::string& trigger);
// The integer "Active" of the material of the picture on the object.
void SetShaderActive(const engine::ObjectRef& ref, bool active);
// Seconds since local midnight.
int SecondsOfDay();

// Runs fn after `seconds` of game time on the scene clock, unless `alive` has gone by then.
void After(double seconds, engine::ObjectRef alive, std::function<void()> fn);

// A level result's way out: its "outState" animation; after `wait` the action (when given); then, `hideAfter`
// later (at once when 0), the screen `name` hidden, unless it was shown again meanwhile. `showing` counts the
// screen's showings and belongs to the screen, which lives as long as the object the steps run on.
void PlayOut(const engine::ObjectRef& screen, const std::string& name, const int& showing, double wait,
             std::function<void()> action, double hideAfter);
// On a notched phone, every part of the screen anchored to its top edge moves down 80, below the camera and the
// status bar, as on every other screen.
void ClearTheNotch(const engine::ObjectRef& screen);
// The settings over a level result, which their Back returns to; input waits under the wait overlay meanwhile.
void OpenSettingsOver(const std::string& previous);

}  // namespace ResultParts
