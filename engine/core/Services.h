#pragma once

#include <memory>

namespace engine {

class AndroidBridge;
class AudioBackend;
class PreferenceStore;
class SpriteResolver;
class TextMetrics;

// What an engine reaches outside itself, built by the program's start (or a test's rig) before the engine and
// handed to it whole; the engine keeps them until every object it made is gone. A member left empty takes its
// null form when the engine is made: no preference store, no Android side, silence, the rough text measure, and
// pictures read only for their size.
struct Services {
    std::shared_ptr<PreferenceStore> preferences{};
    std::shared_ptr<AndroidBridge> android{};
    std::shared_ptr<AudioBackend> audio{};
    std::shared_ptr<const TextMetrics> textMetrics{};
    std::shared_ptr<const SpriteResolver> sprites{};
};

}  // namespace engine
