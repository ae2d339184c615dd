#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class AndroidBridge;
}  // namespace engine

// The door to the Android side (adverts, purchases, sharing, links, online parameters, version, analytics,
// the rewarded-video allowance) and the small helpers many screens share. Every Android call goes through
// GameManager's activity handle and does nothing when there is none.
class GameTools {
public:
    // Formatting and local clock values.
    // num as text, with a "0" in front when it is 9 or less (7 gives "07").
    static std::string NumToString(int32_t num);
    // num as text, with "0" in front for 10 to 99 and "00" for 9 or less.
    static std::string NumToString_00(int32_t num);
    // Seconds as minutes ":" seconds of the hour (whole hours are dropped: 3675 gives "01:15").
    static std::string TimeToTimeString(int32_t time);
    // Seconds since local midnight.
    static float GetCurrentTime_HourMinuteSecond();
    // A day counter, year x 366 + day of the year: it grows with every day, also across the end of a leap year.
    static int32_t GetCurrentTime_YearMonthDay();
    static int32_t TimeDifference() { return 0; }
    // The text with its characters (UTF-8 code points) in reverse order.
    static std::string NaiveReverse(const std::string& text);

    // Shows on the text of `targetTransform` the numbers from oldNum to newNum, one after another, within
    // `duration` seconds (larger steps when one a frame would be too slow). Each count keeps its own direction.
    static int32_t& beginNum();
    static void AccumulationNumber(int32_t oldNum, int32_t newNum, engine::SceneObject* targetTransform, float duration,
                                   float offsetY);
    // Flies the object to `endPos` (world) along a curve bent sideways at random over 1.2 s, punches its scale,
    // then calls `function` with it; nothing is called when the object dies on the way.
    static void PathMove(engine::SceneObject* transToMove, engine::Vec3 endPos,
                         std::function<void(engine::SceneObject*)> function);

    // Adverts; nothing is shown once the player removed them.
    static void ShowBanner();
    static void HideBanner();
    static void ShowInterstitial(const std::string& type);
    static void CloseHomeShowInterstitial();
    // Whether a rewarded video may be offered now: 6 a day, more than 120 s apart.
    static bool CanWatchVideo();
    // Counts a video against today's allowance and asks the Android side for it. True only when it asked, so
    // a caller adds its reward handler only then.
    static bool ShowVideo(const std::string& type);
    static bool HasVideo();
    static void GamePay(const std::string& itemID);
    static void ShareGame();
    // Shares a picture written to the persistent data folder under `name`.
    static void ShareImage(const std::string& name);
    // Draws the screen into "shote.png" of the persistent data folder; once the file is there (waiting at
    // most 1 s) shows it on "ShotEffectUI" 0.8 s later and shares it 1.8 s later. Nothing calls it.
    static void ShareScreenshots();
    static void SendEmail(const std::string& emailStr);
    static void OpenIntent(const std::string& url);
    // An online parameter ("rate", "upgrade", "notification"); empty without the activity.
    static std::string GetOnlineData(const std::string& key);
    // Kept for the screens that call them; they do nothing.
    static void RateGameZubra() {}
    static void FollowGameTwitterZubra() {}
    static void FollowGameFBZubra() {}
    static void GameRestore() {}
    static void ShowAppStoreWeb() {}
    static int32_t GetIosVersion() { return 0; }

    // The text as a 32-bit integer (surrounding blanks and a sign allowed); -1 when it does not convert.
    static int32_t StringToInt(std::string_view str);

    // Recolours `targetTransform` (the "NormalRoot" layer when null) and every object below it, inactive ones
    // too, whose name has a colour row: the current theme's colour goes on its image, else on its text; with
    // `tween` it fades there over 0.3 s. A row without that column or with bad colour text is logged and skipped.
    static void ChangeColor(engine::SceneObject* targetTransform, bool tween);

    // "getVersionForZubra"; empty without the activity.
    static std::string GetAppVersion();

    // Analytics: design events, design events with a value, attribution events (by the token of the event
    // name in GameData.AdjustEventDic), business events and the third service's events and level marks.
    static void AddDesignEvent_GA(const std::string& eventID);
    static void AddDesignVelueEvent_GA(const std::string& eventID, float velue);
    static void AddDesignEvent_Adjust(const std::string& eventID);
    static void AddBusinessEvent_GA(const std::string& currency, int32_t amount, const std::string& itemId,
                                    const std::string& itemType, const std::string& cartType,
                                    const std::string& receipt, const std::string& store, const std::string& signature);
    static void UmenStatistics(const std::string& eventID);
    static void UmenLevelStart(const std::string& levelId);
    static void UmenLevelFinish(const std::string& levelId);
    static void UmenLevelFail(const std::string& levelId);

    // Sorts the list in place, longest first, by a fixed quicksort whose order among words of equal length is part
    // of the board both players build (three equal words A, B, C come out C, B, A); returns the list.
    static std::vector<std::string>& DescendingOrderList(std::vector<std::string>& targetList);

    // Whole seconds since 1970-01-01 00:00 local time, as a double.
    static double TimeDifferenceForTotalSeconds();

private:
    static engine::AndroidBridge* Activity();
};
