// The category result on its real template: the four timelines, the one-time reward of each difficulty with
// its flag saved in the same write, the count-up, and Back and Next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "board/modes/ModeRules.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Animator.h"
#include "results/SettlementCategoriesUI.h"
#include "tests/app/AppFixture.h"
#include "tests/results/ResultDoubles.h"

namespace {

using namespace result_doubles;

// Ends in a slash so that child names can be added directly. Those names are matched as text, so
// their uneven spelling (SeetmentUI_, SettementUI_) has to stay as it is.
const std::string kCard = "Canvas/NormalRoot/SettlementCategoriesUI/SettlementUI_Card/";

// Opens the result screen on a prepared record and reads back what it did: the player's coins and
// experience, the saved flags, the animator's triggers and the texts. A record carries the old
// count, while the new one is stored in GameData under the difficulty's count key before the
// screen opens.
class CategoryResultTest : public AppFixture {
protected:
    GameData& data = GameData::Instance();

    CategoryResultTest() {
        Register();
        StartMain();
        // GameData is a single shared instance, so its player is replaced with a default one once
        // the app has started.
        data.gamePlayer = GamePlayer();
    }

    // Gives every difficulty the same total and old count, so that after a refresh the one field
    // that differs shows which difficulty was updated.
    CategoriesInfo Record(CategoriesDifficulty d, int oldCount, int total) {
        CategoriesInfo info;
        info.name = "Animals";
        info.battleInfo.difficulty = d;
        info.easyTotal = info.mediumTotal = info.hardTotal = info.total = total;
        info.easySchedule = info.mediumSchedule = info.hardSchedule = info.schedule = oldCount;
        return info;
    }
    // The screen is shown before it is looked up and filled. Refresh writes the new count into
    // `info`, so callers can check the record afterwards. The result is null if the screen was not
    // found.
    SettlementCategoriesUI* Open(CategoriesInfo& info) {
        UIManager::Show("SettlementCategoriesUI", UIEffect::RightIn);
        auto ui = ScreenAs<SettlementCategoriesUI>("SettlementCategoriesUI");
        if (ui) ui->Refresh(info);
        return ui;
    }
    // Counts firings in the animator's list, which may hold earlier ones, so callers compare with
    // a count taken beforehand.
    int Triggers(const std::string& name) {
        auto animator = rig.Find("Canvas/NormalRoot/SettlementCategoriesUI")->GetComponent<engine::ui::Animator>();
        int n = 0;
        for (auto& t : animator->triggers()) n += t == name;
        return n;
    }
    GamePlayer OnDisk() {
        // A second store on the same folder reads what was really written, not what GameData holds
        // in memory.
        engine::PreferenceStore disk(rig.dataFolder());
        return GameData::CreateByJson({{"infos", disk.GetString("infos")}});
    }
};

TEST_F(CategoryResultTest, EachCaseAndDifficultyPaysOnceAndEndsOnItsTimeline) {
    struct Case {
        CategoriesDifficulty difficulty;
        int oldCount, newCount, total;
        bool paidBefore;
        CategoriesResultCase expected;
        int coin, exp;
        double endIn;
    };
    using D = CategoriesDifficulty;
    using C = CategoriesResultCase;
    // From 10 to 12 of 12 with no flag is a first completion and pays; 12 of 12 with the flag set
    // was completed before; 5 to 5 is unchanged and 3 to 7 is progress, and these three pay
    // nothing.
    const Case cases[] = {
        {D::Easy, 10, 12, 12, false, C::FirstCompletion, 100, 30, 5.8},
        {D::Medium, 10, 12, 12, false, C::FirstCompletion, 200, 60, 5.8},
        {D::Hard, 0, 12, 12, false, C::FirstCompletion, 400, 120, 5.8},
        {D::Extreme, 8, 12, 12, false, C::FirstCompletion, 500, 150, 5.8},
        {D::Medium, 12, 12, 12, true, C::CompletedBefore, 0, 0, 2.5},
        {D::Hard, 5, 5, 12, false, C::Unchanged, 0, 0, 2.0},
        {D::Extreme, 3, 7, 12, false, C::Progressed, 0, 0, 3.0},
    };
    for (const Case& c : cases) {
        // One number names the failing row: the hundreds give the difficulty and the rest the
        // expected case.
        SCOPED_TRACE(static_cast<int>(c.difficulty) * 100 + static_cast<int>(c.expected));
        // Earlier rows leave their flags at 1, so all four are cleared before the row sets its
        // own. The check further down expects the other three to be 0.
        for (D d : {D::Easy, D::Medium, D::Hard, D::Extreme})
            GameData::SaveIntData(ModeRules::OverKey("Animals", d), 0);
        GameData::SaveIntData(ModeRules::OverKey("Animals", c.difficulty), c.paidBefore ? 1 : 0);
        GameData::SaveIntData(ModeRules::CountKey("Animals", c.difficulty), c.newCount);
        // The player carries over from row to row, so rewards are measured as differences.
        const int coins = data.gamePlayer.coin;
        const float exp = data.gamePlayer.exp;
        CategoriesInfo info = Record(c.difficulty, c.oldCount, c.total);
        auto ui = Open(info);
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(SettlementCategoriesUI::CaseOf(c.oldCount, c.newCount, c.total, c.paidBefore), c.expected);
        // Extreme keeps its count in the plain `schedule` field, the other difficulties in fields
        // of their own.
        EXPECT_EQ(info.battleInfo.difficulty == D::Extreme  ? info.schedule
                  : info.battleInfo.difficulty == D::Hard   ? info.hardSchedule
                  : info.battleInfo.difficulty == D::Medium ? info.mediumSchedule
                                                            : info.easySchedule,
                  c.newCount);
        EXPECT_EQ(data.gamePlayer.coin, coins + c.coin);
        EXPECT_FLOAT_EQ(data.gamePlayer.exp, exp + static_cast<float>(c.exp));
        // The reward and its flag are on the disk at once, and only this difficulty's flag is set.
        if (c.coin) {
            EXPECT_EQ(OnDisk().coin, coins + c.coin);
        }
        // The flag ends at 1 if it was set before or the row paid; unchanged and merely progressed
        // rows leave it at 0.
        for (D d : {D::Easy, D::Medium, D::Hard, D::Extreme})
            EXPECT_EQ(GameData::GetIntData(ModeRules::OverKey("Animals", d)),
                      d == c.difficulty && (c.paidBefore || c.coin) ? 1 : 0);
        EXPECT_EQ(ui->shareInfo.coin, c.coin);
        EXPECT_EQ(ui->shareInfo.exp, c.exp);
        EXPECT_EQ(ui->shareInfo.isFinish, c.expected == C::FirstCompletion);
        EXPECT_EQ(ui->shareInfo.schedule, c.newCount);
        EXPECT_EQ(ui->shareInfo.all, c.total);
        if (c.coin) {
            EXPECT_EQ(rig.TextOf(kCard + "SeetmentUI_ExpCoinPos/SettlementUI_ExpText"),
                      "EXP +" + std::to_string(c.exp));
        }
        EXPECT_EQ(rig.TextOf(kCard + "SettementUI_SchedulePos/SettlementUI_AllText"), " / " + std::to_string(c.total));
        const int before = Triggers("EndIn");
        // Brackets the moment to within 0.05 s: for 5.8 the trigger must be absent at 5.75 and
        // have fired exactly once by 5.85.
        rig.RunFor(c.endIn - 0.05);
        EXPECT_EQ(Triggers("EndIn"), before);
        rig.RunFor(0.1);
        EXPECT_EQ(Triggers("EndIn"), before + 1);
        EXPECT_EQ(rig.TextOf(kCard + "SettementUI_SchedulePos/SettlementUI_ScheduleText"), std::to_string(c.newCount));
        UIManager::Hide("SettlementCategoriesUI", UIEffect::Nothing);
        // Lets time pass with the screen closed, so that nothing left over from this row runs into
        // the next one's timeline.
        rig.RunFor(4.0);
    }
    // A second completion at Medium pays nothing.
    CategoriesInfo again = Record(D::Medium, 12, 12);
    // Medium's stored count is still 12 from the rows above, so with the flag set this is a
    // completed category opened again.
    GameData::SaveIntData(ModeRules::OverKey("Animals", D::Medium), 1);
    const int coins = data.gamePlayer.coin;
    Open(again);
    EXPECT_EQ(data.gamePlayer.coin, coins);
}

TEST_F(CategoryResultTest, TheCountUpStepsFromTheOldValueAndAFirstCompletionFlipsAndSlides) {
    GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Hard), 7);
    CategoriesInfo info = Record(CategoriesDifficulty::Hard, 3, 12);
    Open(info);
    const std::string count = kCard + "SettementUI_SchedulePos/SettlementUI_ScheduleText";
    EXPECT_EQ(rig.TextOf(count), "7");
    // Stops shortly before the count-up begins; until then the text shows the final value, 7.
    rig.RunFor(1.45);
    EXPECT_EQ(rig.TextOf(count), "7");
    std::vector<std::string> seen;
    for (int i = 0; i < 130; ++i) {
        rig.Step();
        // Notes a text only when it differs from the last, so the list shows order and skipped
        // numbers but not how long each stayed.
        if (seen.empty() || seen.back() != rig.TextOf(count)) seen.push_back(rig.TextOf(count));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "3", "4", "5", "6", "7"}));
    UIManager::Hide("SettlementCategoriesUI", UIEffect::Nothing);

    // First completion: the faces swap and the reward blocks slide in; a hide resets them for the next result.
    GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Hard), 12);
    CategoriesInfo done = Record(CategoriesDifficulty::Hard, 7, 12);
    Open(done);
    engine::SceneObject* holder = rig.Find(kCard + "SettlementUI_AvatarPos");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetChild(holder->childCount() - 1)->name(), "SettlementUI_Avatar");
    // Longer than the 5.8 s at which a first completion ends, so the flip and the slides are over.
    rig.RunFor(6.5);
    EXPECT_EQ(holder->GetChild(holder->childCount() - 1)->name(), "SettlementUI_AvatarBack");
    EXPECT_NEAR(rig.Find(kCard + "SettementUI_SchedulePos")->localPosition().x, 1400, 1);
    EXPECT_NEAR(rig.Find(kCard + "SeetmentUI_ExpCoinPos/SettlementUI_CoinImage")->localPosition().x, -57, 1);
    EXPECT_NEAR(rig.Find(kCard + "SeetmentUI_ExpCoinPos/SettlementUI_ExpText")->localPosition().x, 0, 1);
    UIManager::Hide("SettlementCategoriesUI", UIEffect::Nothing);
    // Checked with no time run after the hide, so the reset must happen within Hide itself.
    EXPECT_EQ(holder->GetChild(holder->childCount() - 1)->name(), "SettlementUI_Avatar");
    EXPECT_NEAR(rig.Find(kCard + "SettementUI_SchedulePos")->localPosition().x, 0, 1);
    EXPECT_NEAR(rig.Find(kCard + "SeetmentUI_ExpCoinPos/SettlementUI_ExpText")->localPosition().x, -1400, 1);
}

TEST_F(CategoryResultTest, BackReachesTheListAfterItsAnimationAndNextRaisesOnce) {
    // Opens and closes the list once, so that it starts out hidden and Back has to bring it up.
    UIManager::Show("ClassicUI", UIEffect::Nothing);
    UIManager::Hide("ClassicUI", UIEffect::Nothing);
    int backs = 0, nexts = 0;
    // These events are reached through static functions and outlive the test, while the handlers
    // refer to local counters. The counters' addresses serve as keys for removing them at the end.
    CategoriesResultScreen::backBtnOnclick().Add([&] { ++backs; }, &backs);
    CategoriesResultScreen::nextBtnOnclick().Add([&] { ++nexts; }, &nexts);
    CategoriesInfo info = Record(CategoriesDifficulty::Easy, 1, 12);
    auto ui = Open(info);
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementCategoriesUI/SettlementUI_BackBtn"));
    EXPECT_EQ(backs, 1);
    // Back raises its event at the tap, but the screen closes only between 1.45 and 1.55 s later.
    rig.RunFor(1.45);
    EXPECT_TRUE(ui->isActive());
    rig.RunFor(0.1);
    EXPECT_FALSE(ui->isActive());
    EXPECT_TRUE(rig.IsActive("Canvas/NormalRoot/ClassicUI"));

    Open(info);
    rig.RunFor(0.5);
    ASSERT_TRUE(rig.TapObject("Canvas/NormalRoot/SettlementCategoriesUI/SettlementUI_NextBtn"));
    // Next, by contrast, raises its event about one second after the tap, and the screen stays
    // open a little longer.
    rig.RunFor(0.95);
    EXPECT_EQ(nexts, 0);
    rig.RunFor(0.1);
    EXPECT_EQ(nexts, 1);
    EXPECT_TRUE(ui->isActive());
    rig.RunFor(0.5);
    EXPECT_FALSE(ui->isActive());
    CategoriesResultScreen::backBtnOnclick().RemoveByKey(&backs);
    CategoriesResultScreen::nextBtnOnclick().RemoveByKey(&nexts);
}

// Only the face in front of the picture holder shows, before, during and after the flip: the other is its back.
TEST_F(CategoryResultTest, OnlyTheFrontFaceOfThePictureShows) {
    // From 11 to 12 of 12 is a first completion, the case in which the picture flips.
    CategoriesInfo info = Record(CategoriesDifficulty::Easy, 11, 12);
    GameData::SaveIntData(ModeRules::CountKey("Animals", CategoriesDifficulty::Easy), 12);
    Open(info);
    engine::SceneObject* holder = rig.Find(kCard + "SettlementUI_AvatarPos");
    ASSERT_NE(holder, nullptr);
    for (int frame = 0; frame < 700; ++frame) {
        std::vector<std::string> shown;
        for (size_t i = 0; i < holder->childCount(); ++i)
            if (holder->GetChild(i)->activeSelf()) shown.push_back(holder->GetChild(i)->name());
        // The last child is the one in front. Comparing the whole list demands exactly one active
        // face on each frame, and the frame number is printed on failure.
        ASSERT_EQ(shown, std::vector<std::string>{holder->GetChild(holder->childCount() - 1)->name()}) << frame;
        rig.Step();
    }
    // Makes sure the flip took place; a picture that stayed on its first face would pass the loop
    // as well.
    EXPECT_EQ(holder->GetChild(holder->childCount() - 1)->name(), "SettlementUI_AvatarBack");
}

}  // namespace
