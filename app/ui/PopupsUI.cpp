#include "app/ui/PopupsUI.h"

#include <array>

#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"

namespace {

using Layout = PopupsUI::Layout;
using Info = PopupsUI::KindInfo;

// One row per kind, in value order.
const std::array<Info, 22> kKinds{{
    {Layout::Two, "Are you sure to quit the game?", "OK", "CANCEL"},
    {Layout::Two, "Your opponent has left. You already won this game. Do you want to finish it or quit now?",
     "CONTINUE", "QUIT"},
    {Layout::Two, "Your opponent has lost connection. You already won this game. Do you want to finish it or quit now?",
     "CONTINUE", "QUIT"},
    {Layout::One, "Your friend has left"},
    {Layout::One, "your friend has lost connection"},
    {Layout::Two, "Requests to challenge you", "ACCEPT", "DECLINE", true},
    {Layout::One, "Your opponent has no response"},
    {Layout::One, "Coming Soon"},
    {Layout::One, "Your friend has no response"},
    {Layout::One, "Your opponent has declined"},
    {Layout::One, "Your friend has declined"},
    {Layout::Waiting, "Waiting for your friend to join"},
    {Layout::Two, "Requests to challenge you", "ACCEPT", "DECLINE", true},
    {Layout::One, "Network connection failed,please try again"},
    {Layout::One, "Cannot to connect the server,please try again later or contact us"},
    {Layout::GetMore},
    {Layout::TwoVertical},
    {Layout::Waiting, "Waiting for your opponent to join"},
    {Layout::One, "Your opponent has left"},
    {Layout::Two, "Are you sure to Recover game data from Facebook", "CONTINUE", "CANCEL"},
    {Layout::Two, "Are you sure to Upload guest data to Facebook", "CONTINUE", "CANCEL"},
    {Layout::One, "Coming soon!"},
}};

}  // namespace

PopupsUI::KindInfo PopupsUI::InfoOf(PopupsType kind) {
    const int value = static_cast<int>(kind);
    if (value < 0 || value >= static_cast<int>(kKinds.size())) return {};
    return kKinds[static_cast<size_t>(value)];
}

void PopupsUI::OnCreated() {
    BaseUI::OnCreated();
    waitingView = Bind(sceneObject, "PopupsUI_WaitingView");
    oneView = Bind(sceneObject, "PopupsUI_OneView");
    twoView = Bind(sceneObject, "PopupsUI_TwoView");
    getMoreView = Bind(sceneObject, "PopupsUI_GetMoreView");
    twoVerticalView = Bind(sceneObject, "PopupsUI_TwoViewVertical");
    waiting_InfoText = Bind(sceneObject, "PopupsUI_WaitingView/PopupsUI_InfoText");
    waiting_Skelan = Bind(sceneObject, "PopupsUI_WaitingView/PopupsUI_FindingSkelan");
    one_InfoText = Bind(sceneObject, "PopupsUI_OneView/PopupsUI_InfoText");
    one_OKBtn = Bind(sceneObject, "PopupsUI_OneView/PopupsUI_OKBtn");
    one_OkText = Bind(sceneObject, "PopupsUI_OneView/PopupsUI_OKBtn/PopupsUI_InText");
    two_InfoText = Bind(sceneObject, "PopupsUI_TwoView/PopupsUI_InfoText");
    two_NameText = Bind(sceneObject, "PopupsUI_TwoView/PopupsUI_NameText");
    two_agreeBtn = Bind(sceneObject, "PopupsUI_TwoView/PopupsUI_AgreeBtn");
    two_againstBtn = Bind(sceneObject, "PopupsUI_TwoView/PopupsUI_AgainstBtn");
    two_AgreeText = Bind(sceneObject, "PopupsUI_TwoView/PopupsUI_AgreeBtn/PopupsUI_InText");
    two_AgainstText = Bind(sceneObject, "PopupsUI_TwoView/PopupsUI_AgainstBtn/PopupsUI_InText");
    one_GetMoreBtn = Bind(sceneObject, "PopupsUI_GetMoreView/PopupsUI_GetMoreBtn");
    twoVertical_agreeBtn = Bind(sceneObject, "PopupsUI_TwoViewVertical/PopupsUI_UseFbBtnVreticl");
    twoVertical_againstBtn = Bind(sceneObject, "PopupsUI_TwoViewVertical/PopupsUI_UseLocalBtnVreticl");
    backBtn = Bind(sceneObject, "PopupsUI_BackBtn");
    backGround = Bind(sceneObject, "PopupsUI_BackGround");

    OnClick(one_OKBtn, [this] { OKBtnOnlick(); });
    OnClick(two_agreeBtn, [this] { AgreeBtnOnlick(); });
    OnClick(two_againstBtn, [this] { AgainstBtnOnclick(); });
    OnClick(one_GetMoreBtn, [this] { GetMoreBtnOnlick(); });
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnTap(backGround, [this] { BackBtnOnclick(); });
    OnClick(twoVertical_agreeBtn, [this] { AgreeBtnOnlick(); });
    OnClick(twoVertical_againstBtn, [this] { AgainstBtnOnclick(); });
}

void PopupsUI::Refresh(PopupsType kind, const std::string& shownName) {
    // A new showing (after an answer, or of another kind) starts without the listeners of the one before;
    // the same kind shown again while it is up keeps them.
    if (m_closing || kind != popupsType) DropSubscribers();
    m_closing = false;
    ++m_showing;

    SetText(two_AgreeText, "ACCEPT");
    SetText(two_AgainstText, "DECLINE");
    SetText(one_OkText, "OK");
    for (auto* view : {&getMoreView, &twoView, &waitingView, &oneView, &twoVerticalView}) SetActive(*view, false);
    popupsType = kind;

    const KindInfo info = InfoOf(kind);
    switch (info.layout) {
        case Layout::Two:
            SetActive(twoView, true);
            SetText(two_AgreeText, info.agree);
            SetText(two_AgainstText, info.against);
            if (info.showsName) SetPlainText(two_NameText, shownName);
            SetText(two_InfoText, info.message);
            break;
        case Layout::One:
            SetActive(oneView, true);
            SetText(one_InfoText, info.message);
            break;
        case Layout::Waiting:
            SetActive(waitingView, true);
            SetText(waiting_InfoText, info.message);
            SetActive(waiting_Skelan, true);
            break;
        case Layout::GetMore:
            GameTools::AddDesignEvent_GA("2_open_lackcoins_op_imp_0");
            GameTools::AddDesignEvent_Adjust("2_open_lackcoins_op_imp_0");
            SetActive(getMoreView, true);
            break;
        case Layout::TwoVertical:
            SetActive(twoVerticalView, true);
            break;
        case Layout::None:
            break;
    }
}

void PopupsUI::Hide() {
    BaseUI::Hide();
    ClearData();
    m_closing = false;
}

void PopupsUI::DropSubscribers() {
    for (auto* event :
         {&onAgreeBtnOnlick, &onAgainstBtnOnclick, &onBackBtnOnclick, &onOkBtnOnclick, &onGetMoreBtnOnlick})
        event->Clear();
}

void PopupsUI::ClearData() {
    DropSubscribers();
    for (auto* text : {&waiting_InfoText, &one_InfoText, &two_InfoText, &two_NameText}) SetText(*text, "");
    SetActive(waiting_Skelan, false);
}

auto PopupsUI::Answer(const engine::Event<PopupsType>& event, MusicType sound) -> Answered {
    if (m_closing) return Answered::No;
    MusicManager::Play(sound);
    m_closing = true;
    const unsigned showing = m_showing;
    event.Raise(popupsType);
    // A handler may have opened a new showing (or hidden the dialog): that one stays as it is.
    if (showing != m_showing || !m_closing) return Answered::Yes;
    UIManager::Hide("PopupsUI", UIEffect::RightOut);
    return Answered::SlidingOut;
}

void PopupsUI::AgreeBtnOnlick() { Answer(onAgreeBtnOnlick, MusicType::btnButton); }

void PopupsUI::AgainstBtnOnclick() { Answer(onAgainstBtnOnclick, MusicType::btnButton); }

void PopupsUI::OKBtnOnlick() {
    // The texts go blank while the dialog slides out.
    if (Answer(onOkBtnOnclick, MusicType::btnButton) == Answered::SlidingOut) ClearData();
}

void PopupsUI::GetMoreBtnOnlick() {
    const PopupsType kind = popupsType;
    if (Answer(onGetMoreBtnOnlick, MusicType::btnButton) == Answered::No) return;
    if (kind == PopupsType::GO_COINSHOP) {
        GameTools::AddDesignEvent_GA("2_getcoins_lackcoins_op_click_0");
        GameTools::AddDesignEvent_Adjust("2_getcoins_lackcoins_op_click_0");
    }
}

void PopupsUI::BackBtnOnclick() { Answer(onBackBtnOnclick, MusicType::btnBack); }
