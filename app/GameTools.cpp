/*
 * Recolours scene objects for the current theme, forwards analytics to the Android side and parses
 * integers. A recolour looks up each object's name in the colour table, picks the theme's column,
 * parses the colour and then sets it or fades to it. The analytics methods fetch the bridge
 * through one accessor at the moment of the call, so they hold no handle of their own.
 */
#include "app/GameTools.h"

#include <charconv>

#include "app/CSVUtil.h"
#include "app/GameData.h"
#include "app/GameManager.h"
#include "app/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Log;

// The whole text must be consumed: " +42 " gives 42, while "12a" and the out-of-range "3000000000"
// both give -1. A valid "-1" gives the same result, so callers can't tell it from a failure.
int32_t GameTools::StringToInt(std::string_view str) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!str.empty() && blank(str.front())) str.remove_prefix(1);
    while (!str.empty() && blank(str.back())) str.remove_suffix(1);
    // std::from_chars accepts a minus sign but not a plus, so the plus is removed first.
    if (!str.empty() && str.front() == '+') str.remove_prefix(1);
    if (str.empty()) return -1;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    if (ec != std::errc() || end != str.data() + str.size()) return -1;
    return value;
}

namespace {

// A template because images and texts are separate types that each have a `color` member.
template <typename G>
void Paint(G* graphic, engine::Color color, bool tween) {
    if (!tween) {
        graphic->color = color;
        return;
    }
    engine::TweenColor(
        engine::TweenTarget::Of(static_cast<engine::Component*>(graphic)), [graphic] { return graphic->color; },
        [graphic](engine::Color c) { graphic->color = c; }, color, 0.3f);
}

// Most checks end quietly, since an object without a colour row, or without an image or text, is
// simply not themed. Only a row that exists but can't supply the colour is logged.
void Recolour(engine::SceneObject& obj, size_t column, bool tween) {
    const auto* row = GameData::Instance().ColorConfigDic.Find(obj.name());
    if (!row) return;
    auto image = obj.GetComponent<engine::ui::Image>();
    // An object with both an image and a text has only its image recoloured.
    auto text = image ? nullptr : obj.GetComponent<engine::ui::Text>();
    if (!image && !text) return;
    if (column >= row->size()) {
        Log::Error("colour row " + obj.name() + " has no column " + std::to_string(column));
        return;
    }
    auto color = CSVUtil::TryHexToColor((*row)[column]);
    if (!color) {
        Log::Error("bad colour text: " + (*row)[column]);
        return;
    }
    if (image)
        Paint(image, *color, tween);
    else
        Paint(text, *color, tween);
}

}  // namespace

void GameTools::ChangeColor(engine::SceneObject* targetTransform, bool tween) {
    if (!targetTransform) targetTransform = UIManager::LayerRoot(UIType::Normal);
    if (!targetTransform) return;
    auto& data = GameData::Instance();
    if (data.ColorConfigDic.Empty()) return;
    int32_t theme = data.colorType();
    // Must come before the cast below: -1 would otherwise become column 0, which holds the
    // object's name and not a colour.
    if (theme < 0) return;
    // Field 0 of a row is its key, so theme 0 reads column 1.
    size_t column = static_cast<size_t>(theme) + 1;
    // The descendant walk covers what lies below the root, so the root is handled separately.
    Recolour(*targetTransform, column, tween);
    targetTransform->ForEachDescendant([&](engine::SceneObject& o) { Recolour(o, column, tween); });
}

// Null both when there is no manager and when the manager has no handle, so callers need a single
// check.
engine::AndroidBridge* GameTools::Activity() {
    auto manager = GameManager::Instance();
    return manager ? manager->jo : nullptr;
}

std::string GameTools::GetAppVersion() {
    auto jo = Activity();
    return jo ? jo->CallString("getVersionForZubra") : std::string();
}

void GameTools::AddDesignEvent_GA(const std::string& eventID) {
    if (auto jo = Activity()) jo->Call("SendGAEventByZubra", eventID);
}

void GameTools::AddDesignVelueEvent_GA(const std::string& eventID, float velue) {
    if (auto jo = Activity()) jo->Call("SendGAEventVelueByZubra", eventID, velue);
}

// The event name is translated to its token before sending, and an unknown name is logged and not
// sent. Without the activity the lookup is skipped, so nothing is logged either.
void GameTools::AddDesignEvent_Adjust(const std::string& eventID) {
    auto jo = Activity();
    if (!jo) return;
    const std::string* token = GameData::Instance().AdjustEventDic.Find(eventID);
    if (!token) {
        Log::Error("not have this adjust id -> " + eventID);
        return;
    }
    jo->Call("SendAdjustEventByZubra", *token);
}

void GameTools::AddBusinessEvent_GA(const std::string& currency, int32_t amount, const std::string& itemId,
                                    const std::string& itemType, const std::string& cartType,
                                    const std::string& receipt, const std::string& store,
                                    const std::string& signature) {
    // The bridge carries two arguments at most; the business event packs its fields into the second.
    if (auto jo = Activity())
        jo->Call("SendGABusinessEventByZubra", currency,
                 std::to_string(amount) + "," + itemId + "," + itemType + "," + cartType + "," + receipt + "," + store +
                     "," + signature);
}

void GameTools::UmenStatistics(const std::string& eventID) {
    if (auto jo = Activity()) jo->Call("UmenStatistics", eventID);
}

void GameTools::UmenLevelStart(const std::string& levelId) {
    // Level ids are sent with an "L" prefix, so "12" becomes "L12"; start, finish and fail must
    // use the same form to name the same level.
    if (auto jo = Activity()) jo->Call("UmenLevelStart", "L" + levelId);
}

void GameTools::UmenLevelFinish(const std::string& levelId) {
    if (auto jo = Activity()) jo->Call("UmenLevelFinish", "L" + levelId);
}

void GameTools::UmenLevelFail(const std::string& levelId) {
    if (auto jo = Activity()) jo->Call("UmenLevelFail", "L" + levelId);
}

double GameTools::TimeDifferenceForTotalSeconds() {
    return static_cast<double>(engine::Device::clock().LocalSeconds());
}
