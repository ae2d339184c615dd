#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

enum class NotificationType {
    MainUI_PlayBtnOnlick = 0,
    MainUI_OpenLevelUI = 1,
    LetterItem_OnClick = 2,
    BottomLetterItem_Onlick = 3,
    PlayGameUI_NextBtnOnlick = 4,
    PromptOne = 5,
    PromptLine = 6,
    PromptRemove = 7,
    BorderImageShine = 8,
    RefreshTopImage = 9,
    halfBack = 10,
    LevelItem_OnClick = 11,
    Quest_Go = 12,
    Quest_Get = 13,
    CompleteUI_Close = 14,
    CoinRefresh = 15,
    adsRewardDidGiven = 16,
    adsDailyRewards = 17,
    adsLevelRewardOnclick = 18,
    PurchaseComplete = 19,
    SignInExamination = 20,
    DailyItemOnClick = 21,
    DailyChallangePlay = 22,
    DailyChallangeSolved = 23,
    AfterShopUINoShopping = 24,
};

struct Notification {
    engine::ObjectRef sender;
    std::any param;

    // "sender=<object name or null>,param=<text, number or empty>".
    std::string ToString() const;
};

// A listener is a shared callback; the pointer is its identity, so the same listener is never added twice.
using OnNotification = std::shared_ptr<const std::function<void(const Notification&)>>;

// Publish-and-subscribe hub keyed by notification kind. Nothing in the game uses it; screens and controllers
// talk through their own events.
class NotificationCenter {
public:
    static NotificationCenter& Get();

    void AddEventListener(NotificationType eventKey, const OnNotification& eventListener);
    void RemoveEventListener(NotificationType eventKey);
    void RemoveEventListener(NotificationType eventKey, const OnNotification& eventListener);
    void DispatchEvent(NotificationType eventKey, const Notification& notific);
    void DispatchEvent(NotificationType eventKey, engine::SceneObject* sender, std::any param);
    void DispatchEvent(NotificationType eventKey, std::any param);
    bool HasEventListener(NotificationType eventKey) const;

private:
    std::map<NotificationType, std::vector<OnNotification>> m_eventListeners;
};
