/*
 * Readies an engine for its first scene: finds the resource folders, registers the component types
 * and the classes each subsystem offers by name, and lastly registers the scenes. No scene is
 * loaded here; the registrations only put in place what a scene's builder will look up later. When
 * the share folder is not found the error is logged and the registrations still go ahead.
 */
#include "desktop/GameBoot.h"

#include <memory>

#include "app/AppScenes.h"
#include "app/ui/ClassRegistry.h"
#include "board/BoardClasses.h"
#include "board/modes/ModeClasses.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/ProgramFolders.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "home/HomeClasses.h"
#include "home/dialogs/DialogClasses.h"
#include "online/battle/BattleClasses.h"
#include "online/bridge/NetWorkManager.h"
#include "online/friends/FriendClasses.h"
#include "online/quick/QuickMatchClasses.h"
#include "online/result/OnlineResultClasses.h"
#include "results/ResultClasses.h"
#include "shop/CoinEconomy.h"
#include "shop/ShopClasses.h"

void UseGameResourceRoots(engine::Engine& engine) {
    auto share = engine::ProgramFolders::FindShare("wordsearch");
    if (!share) {
        engine::Log::Error("The game's resources were not found: no share/wordsearch beside " +
                           engine::ProgramFolders::ExecutableFolder().string());
        // The engine keeps the roots it already had, and BootGame carries on with its
        // registrations.
        return;
    }
    engine.resources().SetRoots({*share / "resources", *share / "generated_resources"});
}

void BootGame(engine::Engine& engine) {
    UseGameResourceRoots(engine);
    engine::ui::Install(engine);
    engine::ui::RegisterUiComponents();
    // Goes into the one shared registry, so it must come before a template naming "AudioSource" is
    // read.
    engine::AudioSource::RegisterType(engine::ComponentRegistry::Instance());
    RegisterAppClasses();
    RegisterBoardClasses();
    RegisterModeClasses();
    RegisterShopClasses();
    RegisterDialogClasses();
    RegisterResultClasses();
    RegisterBattleClasses();
    RegisterFriendClasses();
    RegisterHomeClasses();
    RegisterQuickMatchClasses();
    RegisterOnlineResultClasses();
    // Factories are passed rather than objects: no NetWorkManager or CoinEconomy exists until one
    // is called, and each call gives its caller a new instance to own.
    RegisterAppScenes(engine, {.network = [] { return std::make_unique<NetWorkManager>(); },
                               .economy = [] { return std::make_unique<CoinEconomy>(); }});
}
