#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/BaseUI.h"
#include "app/ui/UITypes.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

enum class AnnouncementType { prompt = 0, versionNotMandatory = 1, versionMandatory = 2 };

// The announcement dialog: a plain notice, an optional upgrade notice or a mandatory one, with the texts the
// online parameters carry. The home controller checks the parameters once a run and opens it.
class AnnouncementUI : public BaseUI {
public:
    static constexpr const char* kTemplateName = "AnnouncementUI";
    engine::ObjectRef backGround, bottomBg, infoText, titleText, twoView, oneView, agreeBtn, againstBtn, okBtn, backBtn;
    engine::ObjectRef agreeText, againstText, okText;
    AnnouncementType aType = AnnouncementType::prompt;

    void OnCreated() override;
    // Fills and lays out the dialog; called right after it is shown. Texts from the service are shown as they
    // stand, never read as markup.
    void SetData(AnnouncementType type, const std::string& tital, const std::string& info);
    // `info` split at every ",", empty pieces kept.
    static std::vector<std::string> BreakDownString(const std::string& info);

    void BackBtnOnclick() override;
    void AgreeBtnOnlick();
    void AgainstBtnOnlick();
    void OkBtnOnlick();

    // What the online parameters announce to an installed version, if anything.
    struct Choice {
        AnnouncementType type = AnnouncementType::prompt;
        std::string title, text;
        UIEffect effect = UIEffect::Nothing;
        // The preference to store "true" under before the dialog shows (an optional upgrade, once per version).
        std::string onceKey;
    };
    // An installed version that is unknown or not a number is never older than an announced one: only the notice
    // can show then. `stored` reads a string preference.
    static std::optional<Choice> Choose(const engine::OrderedMap<std::string, std::string>& online,
                                        const std::string& installedVersion,
                                        const std::function<std::string(const std::string&)>& stored);
};
