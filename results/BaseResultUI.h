#pragma once

#include <functional>

#include "app/ui/BaseUI.h"

// Base of the result screens (a level's success, failure and category result, the online match's result): it
// counts the screen's showings, so a timed step started in one showing does nothing in a later one, and has the
// steps those screens share.
class BaseResultUI : public BaseUI {
public:
    // Counts the showing, after the base's activation.
    void Active() override;

    // The integer "Active" of the material of the picture on the object (the shine over a button).
    static void SetShaderActive(const engine::ObjectRef& ref, bool active);

protected:
    // The showing now on, to hand to a step that runs later.
    int currentShowing() const { return m_showing; }
    // True while no later showing has begun since `showing`.
    bool SameShowing(int showing) const { return showing == m_showing; }
    // The way out: the "outState" animation; after `wait` the action (when given); then, `hideAfter` later (at once
    // when 0), the screen hidden, unless it was shown again meanwhile.
    void PlayOut(double wait, std::function<void()> action, double hideAfter);
    // On a notched phone, every part of the screen anchored to its top edge moves down 80, below the camera and the
    // status bar, as on every other screen.
    void ClearTheNotch();
    // The settings over this screen, which their Back returns to; input waits under the wait overlay meanwhile.
    void OpenSettingsOver();

private:
    int m_showing = 0;
};
