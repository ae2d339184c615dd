/*
 * Tests GameData on a fully started game: the parameter text it fetches from the Android side, the
 * decision to show the rating prompt, the highlight images, the built-in lists and the saved lists
 * and dictionaries. Most tests run a table of cases against one GameData object, so each case
 * first resets the fields, the map or the top screen that an earlier case may have changed.
 * Fetched text passes through AnalyzeOnlineParam into onlineDic, from which the rate thresholds
 * are taken.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "tests/app/AppFixture.h"

namespace {

class GameDataModelTest : public AppFixture {
protected:
    // Bound after the base class has made the rig and before the constructor body starts Main, so
    // it refers to the GameData of this test's engine and is valid as long as that engine.
    GameData& data = GameData::Instance();

    GameDataModelTest() {
        StartMain();
        // Drops the calls recorded during the start, so that CountOf sees only those a test causes
        // itself.
        rig.android().Clear();
    }
    // Puts an object of that name on top of the normal layer, as a shown screen would be.
    void OnTop(const std::string& name) {
        auto root = UIManager::LayerRoot(UIType::Normal);
        ASSERT_NE(root, nullptr);
        // An object of the same name is replaced rather than reused, because the old one could lie
        // below screens that were added after it.
        if (auto old = root->Find(name)) engine::SceneObject::Destroy(old);
        engine::SceneObject::Create(name, root);
    }
    void ResetRate() {
        // Both parts are needed between cases: a W left from before would stop the next fetch, and
        // entries left in the map would mix with the new ones.
        data.onlineSuccessForRate = data.onlineSingleForRate = 0;
        data.onlineLaterForRate = data.onlineLaterLaterForRate = 0;
        GameData::onlineDic().Clear();
    }
};

// Each pair stands in braces, so the comma in {late=5,5} belongs to the value. A second = ends the
// value: New=Now gives New. An entry without = is dropped, while {=x} is kept under an empty key.
TEST_F(GameDataModelTest, OnlineParameterParsing) {
    const struct {
        const char* text;
        std::vector<std::pair<std::string, std::string>> pairs;
    } cases[] = {
        {"{win=3},{single=2},{late=5,5}", {{"win", "3"}, {"single", "2"}, {"late", "5,5"}}},
        {"{upgrade_version=12}{upgrade_title=New=Now}", {{"upgrade_version", "12"}, {"upgrade_title", "New"}}},
        {"{notification_exe=1},{nothing},,{=x}", {{"notification_exe", "1"}, {"", "x"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // AnalyzeOnlineParam adds to the map and does not empty it, so without this the size check
        // would count earlier cases too.
        GameData::onlineDic().Clear();
        GameData::AnalyzeOnlineParam(c.text);
        EXPECT_EQ(GameData::onlineDic().Size(), c.pairs.size());
        for (const auto& [key, value] : c.pairs) {
            ASSERT_TRUE(GameData::onlineDic().Find(key)) << key;
            EXPECT_EQ(*GameData::onlineDic().Find(key), value);
        }
    }
    GameData::AnalyzeOnlineParam("{win=7}");  // a later value replaces an earlier one
    EXPECT_EQ(*GameData::onlineDic().Find("win"), "7");
}

// An empty answer gives the defaults 2, 2, 5, 5. Once the text holds any pair, thresholds it does
// not name become 0 instead of taking the default. late needs two numbers, so {late=7} leaves both
// at 0, and a value that is no number also counts as 0.
TEST_F(GameDataModelTest, RateThresholdsFromTheParameter) {
    const struct {
        const char* rate;
        int32_t w, g, l, ll;
    } cases[] = {
        {"", 2, 2, 5, 5},           {"{win=4}", 4, 0, 0, 0},          {"{single=3},{late=4,6}", 0, 3, 4, 6},
        {"{late=5,5}", 0, 0, 5, 5}, {"{win=x},{late=7}", 0, 0, 0, 0}, {"{win=-1},{single= 8 }", -1, 8, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        ResetRate();
        rig.android().SetStringAnswer("GetOnlineData", c.rate);
        data.GetRateOnline();
        EXPECT_EQ(data.onlineSuccessForRate, c.w);
        EXPECT_EQ(data.onlineSingleForRate, c.g);
        EXPECT_EQ(data.onlineLaterForRate, c.l);
        EXPECT_EQ(data.onlineLaterLaterForRate, c.ll);
    }
    // Once W is known the parameter is not fetched again during the run.
    ResetRate();
    rig.android().SetStringAnswer("GetOnlineData", "{win=4}");
    data.GetRateOnline();
    // Clears the record of the first fetch; W is now 4, so the call below must not ask the Android
    // side again.
    rig.android().Clear();
    data.GetRateOnline();
    EXPECT_EQ(rig.android().CountOf("GetOnlineData"), 0);
}

// The prompt appears at three counts only: at 2, then 5 later at 7, then 5 later at 12; 17 no
// longer shows it. GameResultUI looks at the success count and SettlementUI at the single-game
// count, and a matching count on the other screen has no effect.
TEST_F(GameDataModelTest, RatePromptCountersBelongToTheirScreens) {
    const struct {
        const char* top;
        int32_t success, single;
        bool shows;
    } cases[] = {
        {"GameResultUI", 2, 0, true},  {"GameResultUI", 3, 0, false},  {"GameResultUI", 7, 0, true},
        {"GameResultUI", 12, 0, true}, {"GameResultUI", 17, 0, false}, {"GameResultUI", 0, 2, false},
        {"SettlementUI", 2, 0, false}, {"SettlementUI", 0, 2, true},   {"SettlementUI", 0, 7, true},
        {"SettlementUI", 0, 12, true}, {"SettlementUI", 0, 13, false}, {"MainUI_Second", 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.top) + " " + std::to_string(c.success) + "/" + std::to_string(c.single));
        OnTop(c.top);
        data.successCount(c.success);
        data.singleGameCount(c.single);
        EXPECT_EQ(data.CanShowRateUI(), c.shows);
    }
    OnTop("GameResultUI");
    // A count of 2 would show the prompt here, so the false below comes from the never-show flag
    // alone.
    data.successCount(2);
    data.neverShowRateUI(1);
    EXPECT_FALSE(data.CanShowRateUI());

    // Only "win" given: G is 0, so the level result screen asks while its counter is still 0.
    data.neverShowRateUI(0);
    // Without the reset the known W would keep the new answer from being fetched.
    ResetRate();
    rig.android().SetStringAnswer("GetOnlineData", "{win=4}");
    OnTop("SettlementUI");
    data.singleGameCount(0);
    EXPECT_TRUE(data.CanShowRateUI());
}

TEST_F(GameDataModelTest, UpgradeAndNotificationShareTheMap) {
    rig.android().SetStringAnswer("GetOnlineData", "{notification_exe=1},{notification_text=Hello}");
    data.GetUpgradeAndNotificationOnline();
    // One call fetches the parameter twice, and the entries end up in the same onlineDic.
    EXPECT_EQ(rig.android().CountOf("GetOnlineData"), 2);
    EXPECT_EQ(*GameData::onlineDic().Find("notification_text"), "Hello");
}

TEST_F(GameDataModelTest, HighlightImagesTakeTheirStyleNameAndTheBoardPicture) {
    // Sizes without a picture of their own, here 0, 23, 26 and 31, fall back to wordBg78.
    const std::pair<int32_t, const char*> sizes[] = {
        {0, "wordBg78"},  {9, "wordBg250"}, {10, "wordBg190"}, {14, "wordBg190"}, {18, "wordBg130"},
        {22, "wordBg95"}, {23, "wordBg78"}, {26, "wordBg78"},  {30, "wordBg60"},  {31, "wordBg78"}};
    for (auto [n, name] : sizes) EXPECT_EQ(GameData::WordBgSpriteName(n), name) << n;

    // Types 0 and 1 have fixed names, and 5 and -4 fall back to the first numbered style. Type 2
    // is tested apart because it picks a style at random.
    const std::pair<int32_t, const char*> styles[] = {
        {0, "SingleHighLight-Our"}, {1, "SingleHighLight-Enemy"}, {5, "SingleHighLight-1"}, {-4, "SingleHighLight-1"}};
    for (auto [type, name] : styles) {
        auto image = data.GetWordBgImage(type);
        ASSERT_NE(image, nullptr) << type;
        EXPECT_EQ(image->sceneObject()->name(), name);
        EXPECT_FALSE(image->raycastTarget);
        EXPECT_EQ(image->type, engine::ui::Image::Type::Sliced);
        ASSERT_TRUE(image->overrideSprite);
        EXPECT_EQ(image->overrideSprite, data.wordBgSprite);
    }
    std::set<std::string> random;
    // If the 13 styles are equally likely, the chance that 200 draws miss one is about 13 *
    // (12/13)^200, roughly one in 700,000, so the exact count below is stable.
    for (int i = 0; i < 200; ++i) random.insert(data.GetWordBgImage(2)->sceneObject()->name());
    EXPECT_EQ(random.size(), 13u);

    // An image whose object was destroyed is skipped; the list always ends empty.
    auto first = data.wordImageList.front().Get()->sceneObject();
    auto second = data.wordImageList[1].Get()->sceneObject();
    // Destroyed behind the list's back: ClearAllWordBgImage must pass over this entry and still
    // remove the ones after it.
    engine::SceneObject::Destroy(first);
    data.ClearAllWordBgImage();
    EXPECT_TRUE(data.wordImageList.empty());
    // The objects are searched for only after a full frame, so that a destruction carried out at
    // the frame's end has happened.
    rig.Step();
    EXPECT_EQ(rig.Find("SingleHighLight-Enemy"), nullptr);
    (void)second;
}

TEST_F(GameDataModelTest, BuiltInListsAndComputerOpponents) {
    EXPECT_EQ(data.AIName.size(), 311u);
    // A set drops repeated names, so equal sizes mean that every name is different.
    EXPECT_EQ(std::set<std::string>(data.AIName.begin(), data.AIName.end()).size(), 311u);
    EXPECT_EQ(data.GuestAvatarNameList.size(), 38u);
    // The position in this list matters: Avator_0 comes at index 14, with Avator_1 right after it.
    EXPECT_EQ(data.GuestAvatarNameList[14], "Avator_0");
    EXPECT_EQ(data.GuestAvatarNameList[15], "Avator_1");
    EXPECT_EQ(data.FBAvatarNameList.back(), "Fb30");
    EXPECT_EQ(data.wordBgName.size(), 13u);
    std::set<std::string> countries;
    // With 12 equally likely countries, 300 draws miss one with a chance far below one in a
    // billion, so all 12 can be expected.
    for (int i = 0; i < 300; ++i) {
        std::string name = data.GetAIName();
        EXPECT_NE(std::find(data.AIName.begin(), data.AIName.end(), name), data.AIName.end());
        countries.insert(data.GetAICountry());
    }
    EXPECT_EQ(countries.size(), 12u);
}

TEST_F(GameDataModelTest, PreferenceForwardersKeepListsAndDictionaries) {
    GameData::SaveListData<int32_t>("l", {3, 1, 2});
    EXPECT_EQ(GameData::GetListData<int32_t>("l"), (std::vector<int32_t>{3, 1, 2}));
    // The stored text is checked as well as the value read back, since records that players
    // already have depend on this exact form.
    EXPECT_EQ(store->GetString("l"), R"({"target":[3,1,2]})");
    engine::OrderedMap<std::string, int32_t> dic;
    dic.Set("b", 2);
    dic.Set("a", 1);
    dic.Set("c", 3);
    GameData::SaveDicData("d", dic);
    // Keys and values are two arrays matched by index: b is first in one and its 2 first in the
    // other. Insertion order is kept and not sorted, which the keys read back confirm.
    EXPECT_EQ(store->GetString("d"), R"({"keys":["b","a","c"],"values":[2,1,3]})");
    auto back = GameData::GetDicData<std::string, int32_t>("d");
    EXPECT_EQ(back.Keys(), (std::vector<std::string>{"b", "a", "c"}));
    // A key that was never saved reads as an empty list, not as an error.
    EXPECT_TRUE(GameData::GetListData<int32_t>("never").empty());
    EXPECT_EQ(LocalPrefsHelper::GetIntData("", 7), 7);
    GameData::SaveIntData("two", 2);
    // A stored 2 reads as false, so GetBoolData does not take every number other than 0 for true.
    EXPECT_FALSE(LocalPrefsHelper::GetBoolData("two"));
}

}  // namespace
