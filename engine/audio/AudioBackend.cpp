#include "engine/audio/AudioBackend.h"

#include "engine/core/Engine.h"

namespace engine {

AudioBackend& AudioBackend::Current() {
    if (Engine* e = Engine::Current()) return *e->services().audio;
    static NullAudioBackend silence;  // keeps nothing: the same for every caller
    return silence;
}

}  // namespace engine
