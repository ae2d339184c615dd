#pragma once

#include <string>
#include <vector>

#include "app/ui/BaseUI.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Event.h"

// The settings: the eight colour themes, the timer, grid-line and sound switches, the outside links, the
// feedback mail and sharing, and, when a single-player level opened it, quitting that level. It covers the
// screen that opened it and gives that screen back on return.
class SettingUI : public BaseUI, public SettingScreen {
public:
    // Raised when set: the settings closed, and each switch after it changed.
    static engine::Event<>& backBtnOnclick();
    static engine::Event<>& onTimeBtnOnlick();
    static engine::Event<>& onGridBtnOnlick();
    static engine::Event<>& onSoundBtnOnlick();
    // The theme names, in the order of their values.
    static const std::vector<std::string>& ThemeNames();

    engine::ObjectRef titleFont, scrollView, backBtn;
    std::vector<engine::ObjectRef> themeBtns;
    engine::ObjectRef timeBtn, timeOptionOn, timeOptionOff, gridBtn, gridOptionOn, gridOptionOff, soundBtn,
        soundOptionOn, soundOptionOff;
    engine::ObjectRef fbBtn, twitterBtn, rateUsBtn, emailBtn, shareBtn, privacyBtn, quitGameBtn;

    void OnCreated() override;
    void Active() override;
    void OnShowEffectComplete() override;
    void ShowQuitGameBtn(bool show) override;
    // Every showing: the switches' marks from the stored values; the quit button hidden.
    void Init();
    void ShowTheme();

    void BackBtnOnclick() override;
    void ThemeBtnOnlick(engine::SceneObject* toggle, bool isOn);
    void TimeBtnOnlick();
    void GridBtnOnlick();
    void SoundBtnOnlick();
    void FbBtnOnlick();
    void TwitterBtnOnlick();
    void RateUsBtnOnlick();
    void EmailBtnOnlick();
    void PrivacyBtnOnclick();
    void ShareBtnOnlick();
    void QuitGameBtn();

private:
    // The opener set aside when the entrance ended, and its hide count then.
    std::string m_setAside;
    unsigned m_setAsideHides = 0;
};
