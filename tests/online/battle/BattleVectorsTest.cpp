// Battles pinned by value: for each difficulty and seed, the words as drawn, how many draws the board took after
// the word choice, and the words the rush doubles after a fixed claim order, all from the real battle screen.
// Both players build from these draws, so a change of what is drawn, or in which order, breaks a row here
// before it breaks a race between an old and a new client.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/services/SeededRandom.h"
#include "board/WordItem.h"
#include "tests/common/PeerCommands.h"
#include "tests/online/battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using peertest::Joined;

struct Vector {
    int difficulty;
    int32_t seed;
    const char* words;  // in drawn order
    int boardDraws;     // placement and filler letters, after the word choice
    const char* doubled;
};

// Generated once from the battle screen, then kept: these are the boards players already share.
constexpr Vector kVectors[] = {
    {1, 0, "GIDDY,ROTS,LADY,DOSING,RASP,BOUT,JAW,EGGS,MEAT", 230, "LADY,DOSING"},
    {1, -1, "PLOD,GRIT,EXIT,HAND,DOWDIER,PLUSES,OWE,HIGH,ARTERY", 319, "PLOD,GRIT"},
    {1, INT32_MIN, "PLOD,HIGH,EXIT,HAND,DOWDIER,GRIT,OWE,PLUSES,ARTERY", 248, "PLOD,EXIT"},
    {1, 20270104, "KEGS,HARM,WAGS,CAGY,GEAR,RABBIT,BIN,WICK,HONING", 217, "HARM,WAGS"},
    {2, 0, "BALE,CHEF,TEAT,RUB,ZONE,LINT,PLUMPEST,HAVE,HOUR,POACHES,FADE", 317, "TEAT,ZONE"},
    {2, -1, "WEAR,YUCK,OXEN,BOW,IRIS,RUES,WHOM,FIRST,MOOT,EPITAPH,PURSUITS", 240, "WEAR,IRIS"},
    {2, INT32_MIN, "WEAR,MOOT,OXEN,BOW,IRIS,RUES,WHOM,YUCK,FIRST,EPITAPH,PURSUITS", 236, "WEAR,OXEN"},
    {2, 20270104, "WEB,TART,SOAK,FERN,TASK,TEXT,ITEM,LAMEST,TALK,PEAR,MINUTEST", 259, "WEB,TART"},
    {3, 0, "LINT,ZONE,CHEF,TEAT,HOUR,BALE,POACHES,RUB,FADE,HAVE,SHOW,DRONED,TEE", 242, "ZONE,CHEF,HOUR,BALE"},
    {3, -1, "CANS,BOW,PURSUITS,EPITAPH,CLAW,YUCK,FIRST,WHOM,IRIS,RUES,WEAR,MOOT,ETCHED", 274,
     "PURSUITS,EPITAPH,CLAW,YUCK"},
    {3, INT32_MIN, "CANS,MOOT,PURSUITS,WHOM,CLAW,EPITAPH,YUCK,WEAR,FIRST,RUES,IRIS,BOW,ETCHED", 314,
     "CANS,MOOT,CLAW,EPITAPH"},
    {3, 20270104, "FERN,PEAR,HALT,ARMS,TART,SOAK,TALK,MINUTEST,TEXT,TASK,LAMEST,WEB,DUKE", 251, "FERN,PEAR,HALT,TART"},
    {4, 0, "SEND,ZONE,POP,TINS,JELL,BALE,POACHES,RUB,FADE,TUFT,CAR,DRONED,TEE", 201, "SEND,ZONE,TINS,JELL"},
    {4, -1, "LION,SAC,PURSUITS,EPITAPH,CLAW,YUCK,FIRST,JABS,TOMB,HALF,EDDY,MOOT,ETCHED", 233, "LION,SAC,PURSUITS,YUCK"},
    {4, INT32_MIN, "LION,MOOT,PURSUITS,JABS,CLAW,EPITAPH,YUCK,EDDY,FIRST,HALF,TOMB,SAC,ETCHED", 191,
     "LION,PURSUITS,JABS,EPITAPH"},
    {4, 20270104, "ERAS,PEAR,HOWL,ARMS,ODD,SOAK,SEER,MINUTEST,BLUNT,ADDED,LAMEST,WEB,DUKE", 262, "ERAS,PEAR,ODD,SOAK"},
    {5, 0, "FADE,TINS,POP,TYPE,TEE,DRONED,SEND,RUB,BALE,LIST,TUFT,JELL,ZONE,CAR,STUPIDER", 248,
     "FADE,TINS,POP,TYPE,TEE,DRONED"},
    {5, -1, "YUCK,FIRST,JABS,EDDY,GONG,ETCHED,ALL,HALF,SAC,LION,PURSUITS,MOOT,TOMB,CLAW,OPTION", 254,
     "YUCK,FIRST,JABS,EDDY,GONG,ETCHED"},
    {5, INT32_MIN, "YUCK,JABS,LION,EDDY,GONG,ETCHED,FIRST,HALF,SAC,ALL,PURSUITS,MOOT,TOMB,CLAW,OPTION", 215,
     "JABS,LION,EDDY,GONG,ETCHED,FIRST"},
    {5, 20270104, "MINUTEST,SOAK,DUKE,HOWL,ARMS,TONG,SEER,BLUNT,ERAS,ADDED,LAMEST,ODD,WEB,BLIP,CHUBBIER", 292,
     "MINUTEST,SOAK,DUKE,ARMS,TONG,SEER"},
    {6, 0, "TEE,POP,CAR,ZONE,TRIO,FOE,FADE,SEND,TYPE,BALE,DRONED,JELL,TINS,TUFT,LIST,STUPIDER,FRESHMAN", 254,
     "POP,CAR,TRIO,FOE,FADE,SEND"},
    {6, -1, "TOMB,GONG,LION,ALL,PURSUITS,NOUNS,HALF,MOOT,EDDY,FIRST,SAC,LANDSLID,ETCHED,CLAW,JABS,OPTION,LAIN", 302,
     "GONG,LION,ALL,PURSUITS,NOUNS,HALF"},
    {6, INT32_MIN, "TOMB,ETCHED,LION,ALL,PURSUITS,NOUNS,HALF,MOOT,LANDSLID,JABS,SAC,OPTION,CLAW,FIRST,EDDY,GONG,LAIN",
     228, "TOMB,ETCHED,PURSUITS,NOUNS,HALF,MOOT"},
    {6, 20270104, "WEB,LAMEST,DUKE,OUST,ODD,TONG,BLIP,MINUTEST,BLUNT,CHUBBIER,HOWL,ARMS,DIP,ERAS,ADDED,SEER,SKIS", 278,
     "WEB,DUKE,OUST,ODD,TONG,BLIP"},
};

class BattleVectorsTest : public BattleFixture {
protected:
    BattleVectorsTest() {
        data.playerList.clear();
        data.playerList.emplace_back(11);
        data.playerList.emplace_back(22);
    }

    // How many draws of a fresh stream on `seed` come before the one the shared stream answers next.
    static int DrawsSoFar(int32_t seed) {
        const int32_t next = GameManager::GetPseudoRandom();
        SeededRandom fresh(seed);
        for (int n = 0; n < 100000; ++n)
            if (fresh.Next(0, 2147483647) == next) return n;
        return -1;
    }
};

TEST_F(BattleVectorsTest, EachDifficultyAndSeedDrawsThePinnedWordsBoardAndRush) {
    const bool print = std::getenv("WS_PRINT_BATTLE_VECTORS") != nullptr;
    for (const Vector& v : kVectors) {
        SCOPED_TRACE("difficulty " + std::to_string(v.difficulty) + " seed " + std::to_string(v.seed));
        Open(v.difficulty, v.seed);
        std::vector<std::string> drawn;
        for (const auto& [word, ref] : controller->battleWordDic) drawn.push_back(word);
        const auto info = battletest::BoardOf(v.difficulty);
        const int opening = DrawsSoFar(v.seed);
        // DrawsSoFar took one draw; rebuild the stream to the same point for the rush.
        GameManager::SetRandomBySeed(v.seed);
        for (int n = 0; n < opening; ++n) GameManager::GetPseudoRandom();
        const int boardDraws = opening - static_cast<int>(drawn.size());
        // The fixed claim order: from the last drawn word backwards, until the rush.
        for (size_t i = drawn.size(); i-- > 0 && controller->wordCount < info.wordCount - info.startDouble;) {
            controller->DetermineWord(drawn[i]);
        }
        std::string doubled;
        for (const auto& [word, ref] : controller->battleWordDic)
            if (WordItem* item = BaseAutoNetWorkBattleManager::WordItemOf(ref); item && item->letterScore == 2)
                doubled += (doubled.empty() ? "" : ",") + word;
        if (print) {
            std::printf("    {%d, %s, \"%s\", %d, \"%s\"},\n", v.difficulty,
                        v.seed == INT32_MIN ? "INT32_MIN" : std::to_string(v.seed).c_str(), Joined(drawn).c_str(),
                        boardDraws, doubled.c_str());
        } else {
            EXPECT_EQ(Joined(drawn), v.words);
            EXPECT_EQ(boardDraws, v.boardDraws);
            EXPECT_EQ(doubled, v.doubled);
        }
        controller->AbandonBattle();
        rig.RunFor(0.5);
    }
}

}  // namespace
