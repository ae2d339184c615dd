// The battle screen mid-race on two phones: every button on screen and clear of the notch, no label cut, and a
// picture when WS_SHOT_DIR is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/online/battle/BattleFixture.h"
#include "tests/rig/ScreenLook.h"

namespace {

class BattleLookTest : public LookFirst, public battletest::BattleFixture, public ::testing::WithParamInterface<int> {
protected:
    BattleLookTest() : BattleFixture(LookOptions(1080, GetParam())) {}

    void Shot(const std::string& name) { look.Check(rig, "Canvas/NormalRoot/AutoNetWorkBattleUI", name); }
};

TEST_P(BattleLookTest, MidRace) {
    data.playerList.clear();
    data.playerList.emplace_back(1);
    data.playerList.emplace_back(2);
    data.playerList[0].name = "guest48213";
    data.playerList[1].name = "Marlowe";
    data.playerList[1].country = "fr";
    for (int difficulty : {1, 6}) {
        Open(difficulty, 31337 + difficulty);
        AutoNetWorkBattleUI* ui = Screen();
        Claim(ui->wordList[0]);
        const auto [start, end] = Ends(ui->wordList[1]);
        controller->DetermineWordByNet(ui->wordList[1], start, end);
        ui->timeLeft = 8;
        rig.RunFor(1.5);
        Shot("battle_" + std::to_string(difficulty));
        UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
        rig.Steps(2);
    }
    // An opponent whose name is wider than the badge: drawn cut, with dots, inside its label.
    data.playerList[1].name = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    Open(1, 7);
    rig.RunFor(0.5);
    Shot("battle_long_name");
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    rig.Steps(2);
    // A correct drag dropped under the rush banner leaves no top word bar behind.
    Open(1, 4242);
    const std::vector<std::string> words = Screen()->wordList;
    for (size_t i = 0; static_cast<int>(words.size() - i) > battletest::BoardOf(1).startDouble; ++i) Claim(words[i]);
    Claim(words.back());
    rig.RunFor(0.5);
    Shot("battle_rush_drop");
    UIManager::Hide("AutoNetWorkBattleUI", UIEffect::Nothing);
    rig.Steps(2);
    data.gamePlayer.emojiHaveList = {0, 1, 2, 12};
    Open(1, 5);
    controller->ShowEmojiListByTypeAndPositon(EmojiType::Default, EmojiListPosition::Bottom);
    controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::LeftUp, 5);
    controller->ShowEmojiByIndexAndPosition(EmojiItemPosition::RightUp, 49);
    rig.RunFor(0.8);
    Shot("battle_emoji");
}

INSTANTIATE_TEST_SUITE_P(Phones, BattleLookTest, ::testing::Values(1920, 2340));

}  // namespace
