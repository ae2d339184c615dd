/*
 * Eases a scrollbar between three page positions each frame, either on to a new page or back to
 * where a swipe began. A press stores the bar's value, and the release compares it with the
 * current one to choose between the two movements. Page buttons skip that comparison and start a
 * move directly. The marks are switched shortly before a movement comes to rest.
 */
#include "app/widgets/ScrollMenuControl.h"

#include <algorithm>
#include <cmath>

#include "app/EngineSlot.h"
#include "app/services/MusicManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiJson.h"

namespace {

struct ComingSoon {
    std::function<void()> open;
};

constexpr float kSmoothTime = 0.1f;

// The limits lie between the resting values 0, 0.5 and 1, so a bar that has not quite settled
// still counts: 0.49 gives page 2.
int PageOf(float value) { return value <= 0.33f ? 1 : value <= 0.66f ? 2 : 3; }

}  // namespace

std::function<void()>& ScrollMenuControl::openComingSoon() { return GameState<ComingSoon>().open; }

void ScrollMenuControl::OnCreated() {
    auto* self = sceneObject();
    if (!m_Scrollbar && !scrollbarPath.empty())
        if (auto o = engine::ui::ResolveObjectPath(self, scrollbarPath))
            m_Scrollbar = o->GetComponent<engine::ui::Scrollbar>();
    // Each path adds one entry, so an entry's index matches its path's index, which UpdateMarks
    // relies on.
    if (BtnImages.empty())
        for (auto& path : btnImagePaths) BtnImages.emplace_back(engine::ui::ResolveObjectPath(self, path));
}

void ScrollMenuControl::OnTick() {
    auto bar = m_Scrollbar.Get();
    if (!bar) return;
    auto& input = engine::Engine::Current()->input();
    if (input.GetMouseButtonDown() && input.mousePosition().y > 230) preScrollValue = bar->value();
    if (input.GetMouseButtonUp()) FinishSwipe();
    float dt = engine::Time::deltaTime();
    if (mNeedMove) {
        bar->SetValue(engine::SmoothDamp(bar->value(), mTargetValue, mMoveSpeed, kSmoothTime, dt));
        float gap = std::fabs(bar->value() - mTargetValue);
        if (gap < 0.01f) UpdateMarks(bar->value());
        // Easing only approaches the target, so a small gap ends the move; releases count as
        // swipes again from here.
        if (gap < 0.001f) {
            mNeedMove = false;
            isOnButtonClick = false;
        }
    }
    if (mNeedBack) {
        bar->SetValue(engine::SmoothDamp(bar->value(), preScrollValue, mMoveSpeed, kSmoothTime, dt));
        float gap = std::fabs(bar->value() - preScrollValue);
        if (gap < 0.05f) UpdateMarks(bar->value());
        if (gap < 0.001f) mNeedBack = false;
    }
}

void ScrollMenuControl::FinishSwipe() {
    auto bar = m_Scrollbar.Get();
    // While a button's move runs, a release must not be taken for a swipe and replace its target.
    if (!bar || isOnButtonClick) return;
    float d = bar->value() - preScrollValue;
    int page = PageOf(preScrollValue);
    // Pressed at 0.5 and released at 0.58, d is 0.08 and the page is 2, so the bar moves on to 1.
    if (d > 0.05f) {
        if (page == 1) StartMove(0.5f);
        if (page == 2) StartMove(1);
    } else if (d < -0.05f) {
        if (page == 2) StartMove(0);
        if (page == 3) StartMove(0.5f);
    } else {
        mNeedBack = true;
    }
}

void ScrollMenuControl::StartMove(float target) {
    mTargetValue = target;
    mNeedMove = true;
    // Ends a return still running, which would otherwise pull the bar the other way in the same
    // frame.
    mNeedBack = false;
}

// The "coming soon" page moves nothing, so nothing would clear the click flag; it is cleared here so the menu
// keeps answering swipes.
void ScrollMenuControl::OnButtonClick(int value) {
    isOnButtonClick = true;
    if (value == 1) {
        isOnButtonClick = false;
        // Calling an empty std::function throws, hence the test.
        if (openComingSoon()) openComingSoon()();
        return;
    }
    if (value == 3) mTargetValue = 1;
    if (value == 2) mTargetValue = 0.5f;
    StartMove(mTargetValue);
    MusicManager::Play(MusicType::btnButton);
}

void ScrollMenuControl::UpdateMarks(float value) {
    static constexpr bool kShown[3][6] = {
        {true, false, false, false, true, true},
        {false, true, false, true, false, true},
        {false, false, true, true, true, false},
    };
    int page = PageOf(value);
    for (size_t i = 0; i < BtnImages.size() && i < 6; ++i)
        if (auto o = BtnImages[i].Get()) o->SetActive(kShown[page - 1][i]);
}
