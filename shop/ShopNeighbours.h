#pragma once

#include "engine/core/Event.h"

class GamePlayer;

// The shop's screens as the folders above reach them (the home, the profile, the results), and what the coin
// economy needs of the profile. Those screens derive from these alongside their screen base; the others find them
// by name with UIManager::Get<T>(), so a screen that is not there answers null and nothing runs.

// The shop's pages.
enum class ShopType { EMOJI = 0, AVATOR = 1 };

// "ShopUI": the emoji and avatar shop, embedded in the home's shop page.
class ShopScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "ShopUI";
    virtual ~ShopScreen() = default;
    virtual void SetData(ShopType type) = 0;
    // Redraws the balance from the record.
    virtual void OnCoinChange() = 0;
};

// "ShopUI": the emoji and avatar shop; `type` is the page (0 emoji, 1 avatars). Its red-dot event is raised
// whenever what the dot means may have changed.
class ShopPage {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "ShopUI";
    virtual ~ShopPage() = default;
    virtual void SetData(int type) = 0;
    static engine::Event<>& onRedPointNeedRefresh();
};

// "DailyGiftUI": the daily sign-in gifts, opened by the home once a day.
class DailyGiftScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "DailyGiftUI";
    virtual ~DailyGiftScreen() = default;
    virtual void ShowUI() = 0;
};

// "InformationUI": the profile, opened from the badge and redrawn after the record changes.
class ProfileScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "InformationUI";
    virtual ~ProfileScreen() = default;
    virtual void RefashUI(const GamePlayer& player) = 0;
};
