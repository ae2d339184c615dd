#pragma once

#include "app/ui/BaseUI.h"
#include "engine/core/Event.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

// Base of the battle screens: the board's objects (cells, capsules, grid lines), the top bar with the word
// being selected, the theme background and the clearing of a board.
class BaseBattleUI : public BaseUI {
public:
    engine::Ref<engine::ui::Image> Bigbackground;
    engine::ObjectRef wordGrid;
    engine::ObjectRef wordBg;
    engine::ObjectRef listLine;
    engine::Ref<engine::ui::Text> topFont;
    engine::ObjectRef pauseBtn;
    engine::ObjectRef settingBtn;
    engine::Ref<engine::ui::Text> levelNameText;
    int time = 0;
    engine::ObjectRef gridLine;
    engine::ObjectRef parentGrid;
    int curTheme = -1;

    // Raised when any battle screen hides; every battle manager clears its selection on it.
    static engine::Event<>& onHide();
    static engine::Event<>& pasueBtnOnclick();
    static engine::Event<>& settingBtnOnclick();

    void OnCreated() override;
    void Active() override;
    void Hide() override;
    virtual void Timing() {}
    virtual void ClearData();
    void SettingBtnOnclick() override;
    virtual void ShowTopWordBG(bool show);
    virtual void ShowErrorOrRightEffect(bool right) {}
    std::string GetLevelName() const;
    // Whether the board takes selections now (the single-player clock stops it at 0).
    virtual bool BoardTakesInput() const { return true; }

protected:
    void RefreshGridLine();
    void SetThemeBackground();
};
