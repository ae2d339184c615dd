/*
 * Connects the dialog's controls and sends each answer through one function, which plays a sound,
 * raises the chosen event and starts the slide-out. The opener's handlers stay attached until the
 * hide clears them.
 */
#include "home/dialogs/RateUI.h"

#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"

void RateUI::OnCreated() {
    BaseUI::OnCreated();
    backBtn = Bind(sceneObject, "RateUI_BottomBG/RateUI_BackBtn");
    rateBtn = Bind(sceneObject, "RateUI_BottomBG/RateUI_RateBtn");
    laterBtn = Bind(sceneObject, "RateUI_BottomBG/RateUI_LaterBtn");
    neverBtn = Bind(sceneObject, "RateUI_BottomBG/RateUI_NeverBtn");
    backGround = Bind(sceneObject, "RateUI_BackGround");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(rateBtn, [this] { RateBtnOnlick(); });
    OnClick(laterBtn, [this] { LaterBtnOnlick(); });
    OnClick(neverBtn, [this] { NeverBtnOnlick(); });
    OnTap(backGround, [this] { BackBtnOnclick(); });
}

void RateUI::Active() {
    // A new showing: any slide-out of the one before was ended by the show.
    m_closing = false;
    BaseUI::Active();
}

void RateUI::Answer(const engine::Event<>& event, MusicType sound) {
    // A second tap during the slide-out ends here, so the opener is told once. The flag is set
    // before the event is raised, which also stops a handler that answers again from inside its
    // own call.
    if (m_closing) return;
    m_closing = true;
    MusicManager::Play(sound);
    event.Raise();
    UIManager::Hide("RateUI", UIEffect::RightOut);
}

void RateUI::RateBtnOnlick() { Answer(onRateBtnOnlick, MusicType::btnButton); }
void RateUI::LaterBtnOnlick() { Answer(onLaterBtnOnlick, MusicType::btnButton); }
void RateUI::NeverBtnOnlick() { Answer(onNeverBtnOnlick, MusicType::btnButton); }
void RateUI::BackBtnOnclick() { Answer(onLaterBtnOnlick, MusicType::btnBack); }

void RateUI::Hide() {
    BaseUI::Hide();
    // Without these clears, the next opener's handlers would be added to the old ones and both
    // would run.
    onLaterBtnOnlick.Clear();
    onNeverBtnOnlick.Clear();
    onRateBtnOnlick.Clear();
    m_closing = false;
}
