#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The words of a two-player battle, drawn from the shared stream so both clients choose the same words in the
// same order. Every draw is a value in [0, 2147483647) of that stream; nothing else is drawn.
//
// One draw picks a base index into the pool. Candidate i (0 <= i < wordCount) is the pool's word at base + i,
// except for the first wordCount / 2, which come from the short list (the four-letter words up to Skilled, the
// five-letter words above) at base + i, taken modulo the four-letter list's size in both cases. A candidate
// that is already among the earlier candidates is replaced by the next entry of the same list (index + 1,
// wrapping) that is not, without a draw; later candidates keep their own index. A short list that holds no
// unused word lends from the pool the same way; when the pool has none either, the battle gets fewer words.
// The candidates are then dealt out: while two or more remain, one draw modulo (remaining - 1) picks the next
// word (so the last one is never taken while others remain); the last one is taken without a draw. With n
// words that is exactly n draws in all.
class BattleWordChoice {
public:
    struct Pools {
        const std::vector<std::string>* four = nullptr;
        const std::vector<std::string>* five = nullptr;
        // The pool of the battle's longest-word rule.
        const std::vector<std::string>* pool = nullptr;
    };

    static std::vector<std::string> Choose(const std::function<int32_t()>& draw, const Pools& pools, int32_t wordCount,
                                           int32_t difficulty);
    // The pool of a longest-word rule: 3 to 7 letters, else all words.
    static const std::vector<std::string>& PoolFor(int32_t maxLength);
};

// The rush of a battle: the open words in the battle's order, of which `wanted` still scoring 1 are raised to
// 2. Each draw of the shared stream names the open word at draw mod (open words); one already doubled is drawn
// again. The answer lists the doubled positions in the order drawn; nothing is drawn when fewer than `wanted`
// words are open, and the drawing stops once no word of score 1 is left.
class BattleRush {
public:
    static std::vector<size_t> Choose(const std::function<int32_t()>& draw, const std::vector<int>& scores,
                                      int32_t wanted);
};
