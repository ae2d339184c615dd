/*
 * Picks at most one announcement from the online parameters and shows it in a dialog. Choose
 * decides on plain values, without touching a screen, and returns the kind, the texts, the show
 * effect and the key to remember. SetData puts such a choice into the labels that OnCreated bound,
 * so it has to run after OnCreated. The kind it keeps in aType later tells OkBtnOnlick whether the
 * single button upgrades or just closes.
 */
#include "home/AnnouncementUI.h"

#include "app/data/GameSettings.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::SceneObject;

void AnnouncementUI::OnCreated() {
    BaseUI::OnCreated();
    SceneObject* root = sceneObject.Get();
    backGround = Bind(root, "PopupsUI_BackGround");
    bottomBg = Bind(root, "PopupsUI_BottomBG");
    SceneObject* panel = bottomBg.Get();
    infoText = Bind(panel, "PopupsUI_InfoText");
    titleText = Bind(panel, "PopupsUI_TatleText");
    backBtn = Bind(panel, "PopupsUI_BackBtn");
    twoView = Bind(panel, "PopupsUI_TwoView");
    oneView = Bind(panel, "PopupsUI_OneView");
    agreeBtn = Bind(panel, "PopupsUI_TwoView/PopupsUI_AgreeBtn");
    againstBtn = Bind(panel, "PopupsUI_TwoView/PopupsUI_AgainstBtn");
    okBtn = Bind(panel, "PopupsUI_OneView/PopupsUI_OKBtn");
    // All three labels have the same name, so each is looked up under its own button rather than
    // under the panel.
    agreeText = Bind(agreeBtn.Get(), "PopupsUI_InText");
    againstText = Bind(againstBtn.Get(), "PopupsUI_InText");
    okText = Bind(okBtn.Get(), "PopupsUI_InText");
    OnClick(backBtn, [this] { BackBtnOnclick(); });
    OnClick(agreeBtn, [this] { AgreeBtnOnlick(); });
    OnClick(againstBtn, [this] { AgainstBtnOnlick(); });
    OnClick(okBtn, [this] { OkBtnOnlick(); });
    // Only these two labels receive text from the service; the button captions are fixed strings.
    for (auto* text : {TextOf(infoText), TextOf(titleText)})
        if (text) text->richText = false;
}

// The result has at least one piece: "" gives one empty piece, and "a,,b" gives "a", "" and "b".
std::vector<std::string> AnnouncementUI::BreakDownString(const std::string& info) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = info.find(',', start);
        pieces.push_back(info.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

void AnnouncementUI::SetData(AnnouncementType kind, const std::string& tital, const std::string& info) {
    aType = kind;
    if (auto t = TextOf(agreeText)) t->text = "UPGRADE";
    if (auto t = TextOf(againstText)) t->text = "LATER";
    if (auto t = TextOf(okText)) t->text = "OK";
    // Both views go off first, so a dialog used again for another kind does not keep the earlier
    // buttons.
    SetActive(twoView, false);
    SetActive(oneView, false);
    switch (kind) {
        case AnnouncementType::prompt:
            SetActive(oneView, true);
            break;
        case AnnouncementType::versionNotMandatory:
            SetActive(twoView, true);
            break;
        case AnnouncementType::versionMandatory:
            // Replaces the "OK" set above, which each call puts back for the other kinds.
            if (auto t = TextOf(okText)) t->text = "UPGRADE";
            SetActive(oneView, true);
            break;
    }
    if (auto t = TextOf(titleText)) t->text = tital;
    const std::vector<std::string> lines = BreakDownString(info);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (auto t = TextOf(infoText)) t->text = text;
    SceneObject* panel = bottomBg.Get();
    // The panel grows by 50 for each line: "a,b,c" makes three lines and a height of 750, and an
    // empty text still counts as one line, 650.
    if (auto rect = panel ? panel->rectTransform() : nullptr)
        rect->sizeDelta = {800, 600 + 50 * static_cast<float>(lines.size())};
}

void AnnouncementUI::BackBtnOnclick() {
    MusicManager::Play(MusicType::btnBack);
    UIManager::Hide("AnnouncementUI", UIEffect::RightOut);
}

void AnnouncementUI::AgreeBtnOnlick() { GameTools::OpenIntent(GameSettings::StorePageUrl()); }

void AnnouncementUI::AgainstBtnOnlick() { OkBtnOnlick(); }

// A mandatory upgrade opens the store page and returns before the hide, so this button leaves the
// dialog up. The other kinds close it, which is also what the against button gets, as its view
// shows only for the optional upgrade.
void AnnouncementUI::OkBtnOnlick() {
    if (aType == AnnouncementType::versionMandatory) {
        GameTools::OpenIntent(GameSettings::StorePageUrl());
        return;
    }
    MusicManager::Play(MusicType::btnButton);
    UIManager::Hide("AnnouncementUI", UIEffect::RightOut);
}

std::optional<AnnouncementUI::Choice> AnnouncementUI::Choose(
    const engine::OrderedMap<std::string, std::string>& online, const std::string& installedVersion,
    const std::function<std::string(const std::string&)>& stored) {
    const int32_t local = GameTools::StringToInt(installedVersion);
    const auto* version = online.Find("upgrade_version");
    const auto* type = online.Find("upgrade_type");
    const auto* title = online.Find("upgrade_title");
    const auto* text = online.Find("upgrade_text");
    // An upgrade needs all four parameters; if one is absent, or the installed version gives a
    // negative number, only the notice below is considered.
    if (version && type && title && text && local >= 0) {
        const int32_t net = GameTools::StringToInt(*version);
        if (local < net) {
            // The key is the announced version's number. For version 12, the optional notice is
            // chosen while stored("12") is empty; once "true" is stored there, the code falls
            // through to the plain notice.
            const std::string key = std::to_string(net);
            if (*type == "0" && stored(key).empty())
                return Choice{AnnouncementType::versionNotMandatory, *title, *text, UIEffect::RightIn, key};
            // The empty onceKey means nothing is remembered, so a mandatory upgrade is chosen
            // again on each check while the installed version is older.
            if (*type == "1") return Choice{AnnouncementType::versionMandatory, *title, *text, UIEffect::RightIn, {}};
        }
    }
    const auto* exe = online.Find("notification_exe");
    const auto* notice = online.Find("notification_text");
    if (exe && notice && *exe == "1") return Choice{AnnouncementType::prompt, "", *notice, UIEffect::Nothing, {}};
    return std::nullopt;
}
