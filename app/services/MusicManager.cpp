/*
 * Chooses source, clip and looping for each kind of sound. Screens come in through the static Play
 * and Stop, which find the instance in its slot; PlaySound then works on the main source, or on
 * the second one for results. Repeating sounds run as a chain of short routines timed by duration,
 * which OnTick advances.
 */
#include "app/services/MusicManager.h"

#include "app/EngineSlot.h"
#include "app/data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"

namespace {

bool SoundOff() { return GameData::Instance().musicType() == 1; }
}  // namespace

MusicManager* MusicManager::Instance() { return InstanceSlot<MusicManager>(); }

void MusicManager::Play(MusicType type) {
    if (InstanceSlot<MusicManager>()) InstanceSlot<MusicManager>()->PlaySound(type);
}

void MusicManager::Stop(MusicType type) {
    if (InstanceSlot<MusicManager>()) InstanceSlot<MusicManager>()->StopSound(type);
}

void MusicManager::OnCreated() { InstanceSlot<MusicManager>() = this; }

void MusicManager::OnDestroyed() {
    if (InstanceSlot<MusicManager>() == this) InstanceSlot<MusicManager>() = nullptr;
}

void MusicManager::OnTick() {
    // Counting stops once 5 is reached, so a repeating sound needs an interval below 5 to be heard
    // at all.
    if (duration < 5) duration += engine::Time::deltaTime();
}

void MusicManager::Once(engine::AudioSource* source, MusicType type) {
    if (source && clip(type)) source->PlayOneShot(clip(type));
}

void MusicManager::PlaySound(MusicType type) {
    if (SoundOff()) return;
    auto main = audioPlayer.Get();
    if (main) main->SetLoop(false);
    int value = static_cast<int>(type);
    // Must stay ahead of the switch, since clip() indexes the array without a check.
    if (value < 0 || value >= kMusicTypeCount) return;
    switch (type) {
        // Has no clip of its own here: the button sound is played instead.
        case MusicType::setting_in:
            Once(main, MusicType::btnButton);
            break;
        case MusicType::gameWin:
        case MusicType::gameLose:
        case MusicType::drawgame:
            Once(audioPlayer2.Get(), type);
            break;
        case MusicType::matching:
        case MusicType::count_up:
            if (!main) return;
            main->SetClip(clip(type));
            main->SetLoop(true);
            main->Play();
            break;
        // These two end a loop: matchSuccess follows "matching" and upgrade follows "count_up".
        // The loop's clip is set and stopped before the new one is started.
        case MusicType::matchSuccess:
        case MusicType::upgrade: {
            if (!main) return;
            MusicType loop = type == MusicType::matchSuccess ? MusicType::matching : MusicType::count_up;
            main->SetClip(clip(loop));
            main->Stop();
            main->SetClip(clip(type));
            main->Play();
            break;
        }
        default:
            Once(main, type);
            break;
    }
}

void MusicManager::PlaySound(int index) {
    if (SoundOff() || index < 1 || index > 14) return;
    // Index 1 gives p1 and index 14 gives p1 + 13, so the tones must stay consecutive and in order
    // in MusicType.
    Once(audioPlayer.Get(), static_cast<MusicType>(static_cast<int>(MusicType::p1) + index - 1));
}

void MusicManager::PlaySound(MusicType type, int startCount, int endCount, float interval) {
    conditionCoroutine = engine::StartRoutine(this, PlaySoundByCondition(type, startCount, endCount, interval));
}

// Each pass makes one check and starts the next pass while sounds remain. The count also advances
// with sound off, so a muted series still comes to its end. All series share duration, so two at
// once hold each other back.
engine::Routine MusicManager::PlaySoundByCondition(MusicType type, int startCount, int endCount, float interval) {
    co_await engine::WaitSeconds{0.02};
    if (duration > interval) {
        PlaySound(type);
        ++startCount;
        duration = 0;
    }
    if (startCount < endCount)
        conditionCoroutine = engine::StartRoutine(this, PlaySoundByCondition(type, startCount, endCount, interval));
}

void MusicManager::StopSound(MusicType type) {
    auto main = audioPlayer.Get();
    if (!main) return;
    main->SetLoop(false);
    if (type == MusicType::count_up || type == MusicType::matching) {
        main->SetClip(clip(type));
        main->Stop();
    }
}
