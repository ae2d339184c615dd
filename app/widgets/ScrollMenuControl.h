#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Scrollbar;
}

// A three-page menu on a scrollbar (values 0, 0.5 and 1): a swipe snaps to the next page or back, a page button
// moves to its page, and six marks show which page is current.
class ScrollMenuControl : public engine::ComponentOf<ScrollMenuControl> {
public:
    std::string TypeName() const override { return "ScrollMenuControl"; }

    engine::Ref<engine::ui::Scrollbar> m_Scrollbar;
    // Entries 0-2: marks of pages 1-3 shown when that page is current; entries 3-5: shown when it is not.
    std::vector<engine::ObjectRef> BtnImages;
    // Paths from this object, from a template; resolved when the object is created.
    std::string scrollbarPath;
    std::vector<std::string> btnImagePaths;

    float mTargetValue = 0;
    bool mNeedMove = false;
    bool mNeedBack = false;
    float mMoveSpeed = 0;
    float preScrollValue = 0;
    bool isOnButtonClick = false;

    // Opens the "coming soon" dialog for the page button of value 1; the dialog screens set it.
    static std::function<void()>& openComingSoon();

    // Page buttons: 3 and 2 move to pages 3 and 2; 1 tells "coming soon" and moves nothing.
    void OnButtonClick(int value);

    void OnCreated() override;
    void OnTick() override;

private:
    void FinishSwipe();
    void StartMove(float target);
    void UpdateMarks(float value);
};
