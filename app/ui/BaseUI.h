#pragma once

#include <any>
#include <string>

#include "app/ui/UIElement.h"
#include "app/ui/UITypes.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenHandle.h"

// Base of every screen: a plain object bound to a scene object copied from the template of its class name.
// Its hooks are UIManager's, not the engine's component hooks: UIManager calls them, in the order Show calls
// them. It creates the screen on the first Show and keeps it for the engine's run; OnCreated and AdaptResolution
// run once, then every Show runs AnchorUISceneObject, OnStarted, Active, the page stack and the effect.
class BaseUI : public UIElement {
public:
    int id = -1;
    GUIType guiTyop = GUIType::Canvui;
    UIType type = UIType::Normal;
    UIMode mode = UIMode::NeedBack;
    UICollider collider = UICollider::None;
    std::string uiPath;
    bool isAsyncUI = false;
    // `transform` names the scene object too (it carries the transform).
    engine::ObjectRef transform;
    bool isAwaked = false;
    float gameWidth = 1080;
    bool btnCanOnlick = true;
    bool inTiming = false;
    // How many times the screen was hidden: a screen that set this one aside can tell whether anyone hid it since.
    unsigned hides = 0;

    virtual void OnCreated();
    virtual void OnStarted() {}
    virtual void Refresh(const std::any& data) {}
    // Recolours the screen for the current theme (no fade), then activates its object.
    virtual void Active();
    virtual void Hide();
    // Runs when a show effect ends: the input-blocking "LoadingUI" goes away.
    virtual void OnShowEffectComplete();
    virtual void Destroy();
    virtual void InitUIStatus() {}
    virtual void AdaptResolution() {}
    virtual bool BtnCanOnlick();
    virtual void ResponseWaiting(float waitTime);
    virtual void AnchorUISceneObject(engine::SceneObject* ui, engine::SceneObject* parent);

    // What the Back key runs when this screen is on top (see GameManager); screens override the one they have.
    virtual void BackBtnOnclick() {}
    virtual void BackBtnOnlick() {}
    virtual void SettingBtnOnclick() {}

    bool isActive() const;

    // A notched phone's screen moves the parts along its top down below the camera and the status bar, each by its
    // local position or, when laid out in a canvas, by its anchored one (by its local one when it has no layout).
    enum class Shift { Local, Anchored };
    static void MoveDown(const engine::ObjectRef& part, float by, Shift shift);
    // Then its top bar "TopBg" grows down by as much, its top edge where it was.
    void GrowTopBar(float by);

    // A screen answers once a showing: from the start of its way out (a slide-out, or its own leaving
    // animation) until it is shown again, its buttons and the Back key do nothing.
    void SetLeaving(bool leaving);
    bool leaving() const { return m_leaving; }

    // The running show and hide effects (UIManager kills them when the screen is shown or hidden again).
    engine::TweenHandle showEffect;
    engine::TweenHandle hideEffect;
    // Counts the effects started on this screen, so a late completion touches only its own handle.
    int effectSerial = 0;
    // Where a hide effect started (the screen's placement), restored when the hide is killed.
    engine::Vec3 hideHomePosition{};
    engine::Vec3 hideHomeScale{1, 1, 1};

private:
    bool m_leaving = false;
    engine::Vec2 m_anchoredPosition{};
    engine::Vec2 m_sizeDelta{};
    engine::Vec3 m_localPosition{};
    engine::Vec3 m_localScale{1, 1, 1};
};
