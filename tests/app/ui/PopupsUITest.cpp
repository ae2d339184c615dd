// The generic dialog on its real template: what every kind shows, and that each showing is answered once and
// only to the listeners of that showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "app/widgets/ScrollMenuControl.h"
#include "engine/ui/Text.h"
#include "tests/common/DialogFixture.h"

namespace {

// Ends in a slash and serves as the prefix for parts inside the dialog; checks on the dialog
// itself use the path without the slash.
const std::string kRoot = "Canvas/NormalRoot/PopupsUI/";

class PopupsUITest : public DialogFixture {
protected:
    // Shows the dialog and then fills it for the given kind. It may be called while the dialog is
    // already up or sliding out, which several tests rely on. If the show fails, the failure is
    // recorded, Refresh is skipped and null is returned.
    PopupsUI* Open(PopupsType kind, const std::string& name = "") {
        auto dialog = dynamic_cast<PopupsUI*>(UIManager::Show("PopupsUI", UIEffect::RightIn));
        EXPECT_NE(dialog, nullptr);
        if (dialog) dialog->Refresh(kind, name);
        return dialog;
    }
    // Lists the active layouts. The name filter leaves out other children of the dialog, such as
    // PopupsUI_BackBtn, so a correct showing gives exactly one entry.
    std::vector<std::string> Views() {
        std::vector<std::string> shown;
        for (auto& child : rig.ActiveChildren("Canvas/NormalRoot/PopupsUI"))
            if (child.find("View") != std::string::npos) shown.push_back(child);
        return shown;
    }
    std::string Text(const std::string& path) { return rig.TextOf(kRoot + path); }
    // After a press the dialog first slides out, so tests call Settle before they expect this to
    // be false.
    bool Up() { return rig.IsActive("Canvas/NormalRoot/PopupsUI"); }
};

// One expected showing. The message is compared only for the one-button, two-button and waiting
// layouts; the rows for the other two layouts leave it empty.
struct KindCase {
    PopupsType kind;
    const char* view;
    const char* message;
    const char* agree = "";  // two-button kinds
    const char* against = "";
};

// Texts are compared character for character, including case and punctuation: COMING_SOON and
// COMPLETE_LEVEL differ in both. A new kind needs its own row here to be covered.
const KindCase kKinds[] = {
    {PopupsType::LEAVE_BATTLE, "PopupsUI_TwoView", "Are you sure to quit the game?", "OK", "CANCEL"},
    {PopupsType::OPPONENT_LEFT, "PopupsUI_TwoView",
     "Your opponent has left. You already won this game. Do you want to finish it or quit now?", "CONTINUE", "QUIT"},
    {PopupsType::OPPONENT_LOST, "PopupsUI_TwoView",
     "Your opponent has lost connection. You already won this game. Do you want to finish it or quit now?", "CONTINUE",
     "QUIT"},
    {PopupsType::FRIEND_LEFT, "PopupsUI_OneView", "Your friend has left"},
    {PopupsType::FRIEND_LOST, "PopupsUI_OneView", "your friend has lost connection"},
    {PopupsType::CHALLENGE_BATTLE, "PopupsUI_TwoView", "Requests to challenge you", "ACCEPT", "DECLINE"},
    {PopupsType::OPPONENT_NORESPONSE, "PopupsUI_OneView", "Your opponent has no response"},
    {PopupsType::COMING_SOON, "PopupsUI_OneView", "Coming Soon"},
    {PopupsType::FRIEND_NORESPONSE, "PopupsUI_OneView", "Your friend has no response"},
    {PopupsType::OPPONENT_DELINED, "PopupsUI_OneView", "Your opponent has declined"},
    {PopupsType::FRIEND_DELINED, "PopupsUI_OneView", "Your friend has declined"},
    {PopupsType::WAITING_BATTLE, "PopupsUI_WaitingView", "Waiting for your friend to join"},
    {PopupsType::REMATCH_BATTLE, "PopupsUI_TwoView", "Requests to challenge you", "ACCEPT", "DECLINE"},
    {PopupsType::NO_INTERNET, "PopupsUI_OneView", "Network connection failed,please try again"},
    {PopupsType::LOGIN_FALSE, "PopupsUI_OneView", "Cannot to connect the server,please try again later or contact us"},
    {PopupsType::GO_COINSHOP, "PopupsUI_GetMoreView", ""},
    {PopupsType::SAVE_GUEST_DATA, "PopupsUI_TwoViewVertical", ""},
    {PopupsType::WAITING_BATTLE_OPPONENT, "PopupsUI_WaitingView", "Waiting for your opponent to join"},
    {PopupsType::OPPONENT_LEFT_GAMERESULTUI, "PopupsUI_OneView", "Your opponent has left"},
    {PopupsType::FB_TO_LOCAL, "PopupsUI_TwoView", "Are you sure to Recover game data from Facebook", "CONTINUE",
     "CANCEL"},
    {PopupsType::LOCAL_TO_FB, "PopupsUI_TwoView", "Are you sure to Upload guest data to Facebook", "CONTINUE",
     "CANCEL"},
    {PopupsType::COMPLETE_LEVEL, "PopupsUI_OneView", "Coming soon!"},
};

TEST_F(PopupsUITest, EveryKindShowsItsLayoutTextsAndLabels) {
    for (const KindCase& c : kKinds) {
        const int value = static_cast<int>(c.kind);
        SCOPED_TRACE(value);
        // Every kind is given a name, so the test also shows that kinds without a challenger leave
        // the name text empty. The tag in it must come through unchanged.
        Open(c.kind, "Anna <b>");
        Settle();
        // Comparing the whole list also catches a layout left active by the kind before it.
        ASSERT_EQ(Views(), std::vector<std::string>{c.view});
        const std::string view = c.view;
        if (view == "PopupsUI_TwoView") {
            EXPECT_EQ(Text("PopupsUI_TwoView/PopupsUI_InfoText"), c.message);
            EXPECT_EQ(Text("PopupsUI_TwoView/PopupsUI_AgreeBtn/PopupsUI_InText"), c.agree);
            EXPECT_EQ(Text("PopupsUI_TwoView/PopupsUI_AgainstBtn/PopupsUI_InText"), c.against);
            // Only the two challenge requests show who is asking.
            const bool named = c.kind == PopupsType::CHALLENGE_BATTLE || c.kind == PopupsType::REMATCH_BATTLE;
            EXPECT_EQ(Text("PopupsUI_TwoView/PopupsUI_NameText"), named ? "Anna <b>" : "");
        } else if (view == "PopupsUI_OneView") {
            EXPECT_EQ(Text("PopupsUI_OneView/PopupsUI_InfoText"), c.message);
            EXPECT_EQ(Text("PopupsUI_OneView/PopupsUI_OKBtn/PopupsUI_InText"), "OK");
        } else if (view == "PopupsUI_WaitingView") {
            EXPECT_EQ(Text("PopupsUI_WaitingView/PopupsUI_InfoText"), c.message);
            EXPECT_TRUE(rig.IsActive(kRoot + "PopupsUI_WaitingView/PopupsUI_FindingSkelan"));
        }
        // Only the dialog's own event counts: the home sends its start statistics meanwhile.
        int lackCoins = 0;
        for (const auto& call : rig.android().calls())
            if (call.method == "SendGAEventByZubra" && !call.args.empty() &&
                call.args[0] == engine::AndroidArg{std::string("2_open_lackcoins_op_imp_0")})
                ++lackCoins;
        // The coin offer reports itself once per showing and no other kind does. This count works
        // per kind because the recorded calls are cleared at the end of each pass.
        EXPECT_EQ(lackCoins, c.kind == PopupsType::GO_COINSHOP ? 1 : 0);
        Snapshot("PopupsUI_" + std::to_string(value));
        // Hiding without an effect takes the dialog down at once, so the next kind starts from a
        // hidden dialog and not from a slide-out.
        UIManager::Hide("PopupsUI", UIEffect::Nothing);
        rig.android().Clear();
        // Checked after every kind, so the searching animation of a waiting notice cannot stay on
        // once the dialog is hidden.
        EXPECT_FALSE(rig.IsActive(kRoot + "PopupsUI_WaitingView/PopupsUI_FindingSkelan"));
    }
}

// The second Open refreshes a dialog that is still up, so labels set for one kind must be replaced
// and not kept: OK becomes ACCEPT.
TEST_F(PopupsUITest, LabelsResetOnEveryRefreshAndPeerNamesStayPlainText) {
    Open(PopupsType::LEAVE_BATTLE);
    EXPECT_EQ(Text("PopupsUI_TwoView/PopupsUI_AgreeBtn/PopupsUI_InText"), "OK");
    Open(PopupsType::CHALLENGE_BATTLE, "<color=#FF0000>Bob</color>");
    EXPECT_EQ(Text("PopupsUI_TwoView/PopupsUI_AgreeBtn/PopupsUI_InText"), "ACCEPT");
    EXPECT_EQ(Text("PopupsUI_TwoView/PopupsUI_AgainstBtn/PopupsUI_InText"), "DECLINE");
    auto name = rig.Find(kRoot + "PopupsUI_TwoView/PopupsUI_NameText")->GetComponent<engine::ui::Text>();
    // The visible text still contains the color tags, which means that a peer's name is drawn as
    // typed and cannot style itself.
    EXPECT_EQ(name->VisibleText(), "<color=#FF0000>Bob</color>");
    // A value outside the kinds shows no layout; the close button still closes.
    Open(static_cast<PopupsType>(22));
    EXPECT_TRUE(Views().empty());
    Settle();
    // The close button sits directly under the dialog and not inside a layout, so it can be
    // pressed even when no layout is active.
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_BackBtn"));
    Settle();
    EXPECT_FALSE(Up());
}

TEST_F(PopupsUITest, APressAnswersTheShowingOnce) {
    auto dialog = Open(PopupsType::LEAVE_BATTLE);
    std::vector<std::string> heard;
    dialog->onAgreeBtnOnlick.Add([&](PopupsType k) { heard.push_back("agree " + std::to_string(int(k))); });
    dialog->onAgainstBtnOnclick.Add([&](PopupsType) { heard.push_back("against"); });
    dialog->onBackBtnOnclick.Add([&](PopupsType) { heard.push_back("back"); });
    Settle();
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_TwoView/PopupsUI_AgreeBtn"));
    // The listener receives the kind being answered; LEAVE_BATTLE has the value 0.
    EXPECT_EQ(heard, std::vector<std::string>{"agree 0"});
    // The flag is set within the press itself, before the slide-out has run. It marks the time in
    // which further answers are ignored.
    EXPECT_TRUE(dialog->closing());
    // During the slide-out: a second press, the other button and the Back key do nothing.
    dialog->AgreeBtnOnlick();
    // The handlers are called directly, without a tap, so the guard has to be in the handlers and
    // not just in the buttons' ability to take input.
    dialog->AgainstBtnOnclick();
    rig.PressBack();
    rig.Step();
    EXPECT_EQ(heard.size(), 1u);
    Settle();
    EXPECT_FALSE(Up());
    // Listeners belong to one showing. After the hide the list is empty, so whoever shows the
    // dialog next must add its own.
    EXPECT_TRUE(dialog->onAgreeBtnOnlick.Empty());
}

TEST_F(PopupsUITest, ListenersOfAnEarlierShowingNeverHearALaterOne) {
    int first = 0, second = 0;
    // Two showings of the coin offer, one listener each: a press on the second reaches only its own.
    Open(PopupsType::GO_COINSHOP)->onGetMoreBtnOnlick.Add([&](PopupsType) { ++first; });
    Settle();
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_GetMoreView/PopupsUI_GetMoreBtn"));
    int offers = 0;  // the dialog's own events: shown, then pressed (the home's shop page sends its own)
    for (const auto& call : rig.android().calls())
        if (call.method == "SendGAEventByZubra" &&
            std::get<std::string>(call.args[0]).find("lackcoins") != std::string::npos)
            ++offers;
    // One event for the showing and one for the press.
    EXPECT_EQ(offers, 2);
    Settle();
    Open(PopupsType::GO_COINSHOP)->onGetMoreBtnOnlick.Add([&](PopupsType) { ++second; });
    Settle();
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_GetMoreView/PopupsUI_GetMoreBtn"));
    // The first listener stays at 1 from its own showing, although the same button was pressed
    // again.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Shown again during the slide-out: the pending hide is dropped, and so are the earlier listeners.
    Settle();
    auto dialog = Open(PopupsType::FRIEND_DELINED);
    int okEarlier = 0, okLater = 0;
    dialog->onOkBtnOnclick.Add([&](PopupsType) { ++okEarlier; });
    Settle();
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_OneView/PopupsUI_OKBtn"));
    EXPECT_EQ(Text("PopupsUI_OneView/PopupsUI_InfoText"), "");  // blank while it slides out
    // Long enough for the slide-out to be under way, short enough that the hide has not happened
    // yet.
    rig.RunFor(0.2);
    Open(PopupsType::FRIEND_DELINED)->onOkBtnOnclick.Add([&](PopupsType) { ++okLater; });
    Settle();
    // Settle has run past the moment when the earlier hide was due; had it still been pending, the
    // dialog would be down by now.
    EXPECT_TRUE(Up());
    EXPECT_EQ(Text("PopupsUI_OneView/PopupsUI_InfoText"), "Your friend has declined");
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_OneView/PopupsUI_OKBtn"));
    // This 1 comes from the press before the dialog was shown again; the later press must not add
    // to it.
    EXPECT_EQ(okEarlier, 1);
    EXPECT_EQ(okLater, 1);
}

TEST_F(PopupsUITest, RefreshWhileUpKeepsListenersOfTheSameKindOnly) {
    int quick = 0, friends = 0, other = 0;
    // Both online controllers listen to the one leave dialog.
    Open(PopupsType::LEAVE_BATTLE)->onAgainstBtnOnclick.Add([&](PopupsType) { ++quick; });
    // Opening the same kind again while it is up counts as the same showing, so the first listener
    // is kept and one press reaches both.
    Open(PopupsType::LEAVE_BATTLE)->onAgainstBtnOnclick.Add([&](PopupsType) { ++friends; });
    Settle();
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_TwoView/PopupsUI_AgainstBtn"));
    EXPECT_EQ(quick + friends, 2);
    Settle();
    Open(PopupsType::LEAVE_BATTLE)->onAgainstBtnOnclick.Add([&](PopupsType) { ++other; });
    // A change of kind while the dialog is up drops the listeners. The next press lands on the
    // same button but now means quitting after a win, which the listener for leaving a battle must
    // not hear.
    Open(PopupsType::OPPONENT_LEFT);
    Settle();
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_TwoView/PopupsUI_AgainstBtn"));
    EXPECT_EQ(other, 0);
}

TEST_F(PopupsUITest, ADialogShownFromItsOwnHandlerStaysUp) {
    auto dialog = Open(PopupsType::CHALLENGE_BATTLE, "Bob");
    int waitingBack = 0;
    dialog->onAgreeBtnOnlick.Add([&](PopupsType) {
        // This runs inside the press on the challenge, whose own closing is still in progress. The
        // new showing has to win over that closing, and the listener added here has to survive the
        // clean-up of the challenge's listeners.
        Open(PopupsType::WAITING_BATTLE_OPPONENT)->onBackBtnOnclick.Add([&](PopupsType k) {
            EXPECT_EQ(k, PopupsType::WAITING_BATTLE_OPPONENT);
            ++waitingBack;
        });
    });
    Settle();
    ASSERT_TRUE(rig.TapObject(kRoot + "PopupsUI_TwoView/PopupsUI_AgreeBtn"));
    Settle();
    ASSERT_TRUE(Up());
    // The waiting layout has replaced the challenge, so the dialog is up with its new content and
    // not merely late in closing.
    EXPECT_EQ(Views(), std::vector<std::string>{"PopupsUI_WaitingView"});
    // The Back key answers the waiting notice.
    rig.PressBack();
    // The key press is handled in the next frame, so one step is needed before the count is read.
    rig.Step();
    EXPECT_EQ(waitingBack, 1);
    Settle();
    EXPECT_FALSE(Up());
}

TEST_F(PopupsUITest, TheDimmedBackgroundClosesAndTheHomeBarOpensComingSoon) {
    ASSERT_TRUE(ScrollMenuControl::openComingSoon());
    // openComingSoon returns a stored callable: the first pair of parentheses fetches it, the
    // second runs it. The assertion before it makes sure that it has been set.
    ScrollMenuControl::openComingSoon()();
    // The callable gives no dialog back, so the instance is looked up by its name.
    auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->popupsType, PopupsType::COMING_SOON);
    int back = 0;
    dialog->onBackBtnOnclick.Add([&](PopupsType) { ++back; });
    Settle();
    // The point lies near a corner of the screen, outside the dialog's panel, so the tap lands on
    // the dimmed background. It is answered through the same event as the close button.
    rig.Tap({40, 40});
    EXPECT_EQ(back, 1);
    Settle();
    EXPECT_FALSE(Up());
}

}  // namespace
