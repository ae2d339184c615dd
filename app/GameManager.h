#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/services/SeededRandom.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AndroidBridge.h"

class BaseItem;
namespace NetWorkData {
class WordSearchEvent;
}

// The root object of scene "Main" (its object is named "GameManager": the Android side calls it by that name).
// Before the first frame it reads the record, loads the tables, seeds the template pool and the shared stream
// and creates the home controller; every frame it handles the Back key and ticks the timers.
class GameManager : public engine::ComponentOf<GameManager>, public engine::AndroidReceiver {
public:
    using FunctionNoParameter = std::function<void()>;
    using FunctionObject = std::function<void(engine::SceneObject*)>;
    using FunctionBaseItem = std::function<void(BaseItem*)>;
    using FunctionSceneObject = std::function<void(engine::SceneObject*)>;
    using FunctionNetEvent = std::function<void(const NetWorkData::WordSearchEvent&)>;

    static GameManager* Instance();
    std::string TypeName() const override { return "GameManager"; }

    // The activity handle of the Android side; null when there is none (every Android call is then skipped).
    engine::AndroidBridge* jo = nullptr;
    engine::ObjectRef shareCamera;
    engine::Event<const std::string&> onPurchaseSuccessCallBack;
    engine::Event<const std::string&> onRewardedCallBack;
    engine::Event<const std::string&> onRewardOnClickCallBack;
    // Whole seconds since 1970 at the last focus gain; 0 when none is pending.
    int32_t totleTime = 0;

    // The shared board stream; replaced by every seeding.
    static std::unique_ptr<SeededRandom>& currentRandom();
    static void SetRandomBySeed(int32_t seed);
    // A fresh seed in [0, 2147483647) from the engine's own generator, kept in GameData.gameSeed.
    static int32_t GetRandSeed();
    // The next draw of the shared stream, in [0, 2147483647).
    static int32_t GetPseudoRandom();

    // Entries the Android side calls by method name, each with one string.
    void PurchaseSuccessCallBack(const std::string& itemSku);
    void RewardedCallBack(const std::string& msg);
    void RewardOnClickCallBack(const std::string& msg);
    void OnAndroidMessage(const std::string& method, const std::string& arg) override;

    // The Back key's action for the screen of that name on top; false when the name has no entry.
    static bool RunBackAction(const std::string& screenName);

    void OnCreated() override;
    void OnStarted() override;
    void OnTick() override;
    void OnFocus(bool hasFocus) override;
    void OnDestroyed() override;

    // Plays the opening sound after 0.1 s; nothing starts it.
    void PlayOpenSoundSoon();
};
