/*
 * Converts text and numbers, reads clock values, recolours scene objects, passes analytics to
 * Android and runs two small animations. Recolouring matches object names against GameData's
 * colour table, with the current theme choosing the column. The analytics calls fetch the activity
 * handle through Activity() each time, so they do nothing while it is null. A running count
 * carries its progress in the arguments of CountStep, which starts itself again from the end of a
 * tween.
 */
#include "app/platform/GameTools.h"

#include <charconv>
#include <cmath>

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/CSVUtil.h"
#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Device.h"
#include "engine/tween/SceneTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Log;

int32_t GameTools::StringToInt(std::string_view str) {
    // from_chars accepts neither leading blanks nor a "+", so both are taken off first; a "-" it
    // reads itself.
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!str.empty() && blank(str.front())) str.remove_prefix(1);
    while (!str.empty() && blank(str.back())) str.remove_suffix(1);
    if (!str.empty() && str.front() == '+') str.remove_prefix(1);
    if (str.empty()) return -1;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    // The end check turns away trailing text: "12a" would otherwise convert to 12. A number
    // outside 32 bits, such as "3000000000", comes back through ec and gives -1 too. A valid "-1"
    // can't be told from a failure.
    if (ec != std::errc() || end != str.data() + str.size()) return -1;
    return value;
}

namespace {

struct CountState {
    int32_t beginNum = 0;
};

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

// The object's name is the key into the colour table, so renaming an object in a scene changes
// whether it follows the theme. Objects without a row are skipped silently, as are those with a
// row but neither image nor text.
void Recolour(engine::SceneObject& obj, size_t column, bool tween) {
    const auto* row = GameData::Instance().ColorConfigDic.Find(obj.name());
    if (!row) return;
    auto image = obj.GetComponent<engine::ui::Image>();
    auto text = image ? nullptr : obj.GetComponent<engine::ui::Text>();
    if (!image && !text) return;
    // The table's rows can differ in length, so the column is checked for each row before it is
    // read.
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
    // Without this test a theme of -1 would wrap round in the unsigned sum below and read column
    // 0.
    if (theme < 0) return;
    // Colours start at column 1: theme 0 reads column 1, theme 2 reads column 3.
    size_t column = static_cast<size_t>(theme) + 1;
    Recolour(*targetTransform, column, tween);
    targetTransform->ForEachDescendant([&](engine::SceneObject& o) { Recolour(o, column, tween); });
}

// Null both when there is no GameManager and when its handle is unset, so callers test the result
// before using it.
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

void GameTools::AddDesignEvent_Adjust(const std::string& eventID) {
    auto jo = Activity();
    if (!jo) return;
    // Events are sent by token, not by name. The lookup comes after the activity test, so an
    // unknown name is logged only when there is an activity.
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
    // The level marks put "L" before the id, so level "12" is reported as "L12"; start, finish and
    // fail must use the same form to refer to one level.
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

std::string GameTools::NumToString(int32_t num) { return num > 9 ? std::to_string(num) : "0" + std::to_string(num); }

std::string GameTools::NumToString_00(int32_t num) {
    if (num >= 100) return std::to_string(num);
    if (num >= 10) return "0" + std::to_string(num);
    return "00" + std::to_string(num);
}

std::string GameTools::TimeToTimeString(int32_t time) {
    // The operators run from left to right: for 3675, 3675 % 3600 is 75 and 75 / 60 is 1, then
    // 3675 % 60 is 15.
    return NumToString(time % 3600 / 60) + ":" + NumToString(time % 60);
}

float GameTools::GetCurrentTime_HourMinuteSecond() {
    auto now = engine::Device::clock().Local();
    // The largest ordinary value, 86399 at 23:59:59, still fits a float exactly.
    return static_cast<float>(now.hour * 3600 + now.minute * 60 + now.second);
}

int32_t GameTools::GetCurrentTime_YearMonthDay() {
    auto now = engine::Device::clock().Local();
    // After a year of 365 days the value jumps by 2, so use it to compare days, not to count the
    // days between two dates.
    return now.year * 366 + now.dayOfYear;
}

std::string GameTools::NaiveReverse(const std::string& text) {
    std::vector<std::string> chars;
    // Bytes of the form 10xxxxxx continue a character and stay with the byte before them, so "aé"
    // (61 C3 A9) becomes "éa" (C3 A9 61). Combining marks are code points of their own and end up
    // in front of their letter.
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        chars.push_back(text.substr(i, len));
        i += len;
    }
    std::string out;
    out.reserve(text.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

namespace {

// One step of a count: shows oldNum, then waits `interval` (a move of the text to where it already stands)
// before the next step, until the count reaches newNum.
void CountStep(int32_t oldNum, int32_t newNum, engine::Ref<engine::ui::Text> text, float interval, float offsetY,
               bool up) {
    // Intervals under 0.01 s are made up for by larger steps: with 0.004 s, 0.01 / 0.004 is 2.5,
    // cut to 2, plus 1 gives steps of 3.
    int32_t step = interval < 0.01f ? static_cast<int32_t>(0.01f / interval) + 1 : 1;
    // The reference is resolved anew at each step, so the count simply ends once the text is gone.
    engine::ui::Text* label = text.Get();
    if (!label) return;
    label->text = std::to_string(oldNum);
    engine::SceneObject* obj = label->sceneObject();
    // Keeps x but overwrites y and z. AccumulationNumber passes an offset of 0, so the text moves
    // to local y 0 at the first step.
    obj->SetLocalPosition({obj->localPosition().x, offsetY, 0});
    // Larger steps can overshoot: from 0 to 10 by 3 the count reaches 12, and the exact target
    // replaces it within the same call.
    if (up ? oldNum >= newNum : oldNum <= newNum) {
        label->text = std::to_string(newNum);
        return;
    }
    int32_t next = up ? oldNum + step : oldNum - step;
    engine::TweenLocalY(obj, offsetY, interval).OnComplete([=] {
        CountStep(next, newNum, text, interval, offsetY, up);
    });
}

}  // namespace

int32_t& GameTools::beginNum() { return GameState<CountState>().beginNum; }

void GameTools::AccumulationNumber(int32_t oldNum, int32_t newNum, engine::SceneObject* targetTransform, float duration,
                                   float /*offsetY*/) {
    // Equal numbers would divide by zero; the 0.15 is never waited for, as CountStep finishes at
    // once. Otherwise 100 to 350 in 1 s gives 1 / 250 = 0.004 s a number.
    float interval = oldNum == newNum ? 0.15f : duration / static_cast<float>(std::abs(newNum - oldNum));
    beginNum() = oldNum;
    // The direction is handed down as an argument, because a later count overwrites the shared
    // beginNum while this one may still be running.
    bool up = beginNum() < newNum;
    auto text = targetTransform ? targetTransform->GetComponent<engine::ui::Text>() : nullptr;
    if (!text) return;
    CountStep(oldNum, newNum, engine::Ref<engine::ui::Text>(text), interval, 0, up);
}

void GameTools::PathMove(engine::SceneObject* transToMove, engine::Vec3 endPos,
                         std::function<void(engine::SceneObject*)> function) {
    if (!transToMove) return;
    engine::Vec3 start = transToMove->position();
    engine::Vec3 d = endPos - start;
    float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    engine::Vec3 middle = start + d * 0.5f;
    // Only x is shifted, in proportion to the way: over a distance of 10 the middle point moves
    // between 3 to the left and 2 to the right.
    middle.x += distance * engine::Random::Range(-0.3f, 0.2f);
    engine::ObjectRef target(transToMove);
    auto path = engine::TweenPath(transToMove, {middle, endPos}, 1.2f);
    path.SetEase(engine::Ease::Linear);
    auto punch = engine::PunchScale(transToMove, {0.4f, 0.4f, 0.4f}, 0.2f, 10, 1);
    // The punch follows the flight, so the callback comes about 1.4 s after the start (1.2 + 0.2).
    // It goes through the reference because the object may be destroyed by then; an empty function
    // is allowed.
    engine::NewSequence().Append(path).Append(punch).OnComplete([target, function] {
        if (auto obj = target.Get(); obj && function) function(obj);
    });
}
