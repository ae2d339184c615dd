#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class AndroidBridge;
}  // namespace engine

// The door to the Android side (version, analytics) and the small helpers many screens share. Every Android
// call goes through GameManager's activity handle and does nothing when there is none.
class GameTools {
public:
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
