#pragma once

#include <string>

#include "app/services/MusicType.h"
#include "app/ui/BaseUI.h"
#include "app/ui/PopupsType.h"
#include "engine/core/Event.h"

// The one modal message dialog: every confirmation, notice, waiting line and get-more-coins offer. The opener
// shows it by name, calls Refresh(kind, name), then adds its handlers to the five events, which hear only this
// showing: a hide, or a Refresh of another kind, drops them. The first press of a button answers the showing;
// presses and the Back key during the slide-out that follows do nothing.
class PopupsUI : public BaseUI, public PopupsDialog {
public:
    static constexpr const char* kTemplateName = "PopupsUI";
    // Which part of the template a kind shows.
    enum class Layout { None, Waiting, One, Two, GetMore, TwoVertical };
    struct KindInfo {
        Layout layout = Layout::None;
        const char* message = "";  // empty for the layouts whose template carries its own content
        const char* agree = "ACCEPT";
        const char* against = "DECLINE";
        bool showsName = false;  // the name line shows the name passed to Refresh
    };
    // The table row of a kind; a layout of None for a value outside the table.
    static KindInfo InfoOf(PopupsType kind);

    engine::ObjectRef waitingView, oneView, twoView, getMoreView, twoVerticalView;
    engine::ObjectRef waiting_InfoText, one_InfoText, two_InfoText, waiting_Skelan, two_NameText;
    engine::ObjectRef one_OKBtn, two_agreeBtn, two_againstBtn, one_GetMoreBtn, backBtn, backGround;
    engine::ObjectRef two_AgreeText, two_AgainstText, one_OkText;
    engine::ObjectRef twoVertical_agreeBtn, twoVertical_againstBtn;

    engine::Event<PopupsType> onAgreeBtnOnlick, onAgainstBtnOnclick, onBackBtnOnclick, onOkBtnOnclick,
        onGetMoreBtnOnlick;
    PopupsType popupsType = PopupsType::LEAVE_BATTLE;

    void OnCreated() override;
    using BaseUI::Refresh;
    void Refresh(PopupsType type, const std::string& name) override;
    void Hide() override;
    // Drops the subscribers, empties the texts and hides the spinner.
    void ClearData();

    void AgreeBtnOnlick();
    void AgainstBtnOnclick();
    void OKBtnOnlick();
    void GetMoreBtnOnlick();
    // The close button, the dimmed background and the Back key.
    void BackBtnOnclick() override;

    // True from the first press of a button until the dialog is hidden or shown again.
    bool closing() const { return m_closing; }

private:
    // The steps every button shares: claims the showing, raises `event`, and slides the dialog out unless a
    // handler opened a new showing meanwhile.
    enum class Answered { No, Yes, SlidingOut };
    Answered Answer(const engine::Event<PopupsType>& event, MusicType sound);
    void DropSubscribers();

    bool m_closing = false;
    // Counts the showings, so a handler that shows the dialog again is told from one that does not.
    unsigned m_showing = 0;
};
