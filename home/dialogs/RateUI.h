#pragma once

#include "app/services/MusicType.h"
#include "app/ui/BaseUI.h"
#include "results/ResultNeighbours.h"

// The rate-us dialog. The opener adds its handlers after showing it; they live for one showing, and the first
// answer of a showing is its only one. Closing counts as "later".
class RateUI : public BaseUI, public RateDialog {
public:
    engine::ObjectRef backBtn, rateBtn, laterBtn, neverBtn, backGround;

    void OnCreated() override;
    void Active() override;
    void RateBtnOnlick();
    void LaterBtnOnlick();
    void NeverBtnOnlick();
    void BackBtnOnclick() override;
    void Hide() override;

private:
    void Answer(const engine::Event<>& event, MusicType sound);
    bool m_closing = false;
};
