/*
 * Turns draws of a stream into choices that two clients can repeat exactly. The word choice first
 * collects distinct candidates in list order, then deals them out in drawn order; the rush choice
 * picks positions from a copy of the scores and leaves the caller's untouched. Both results depend
 * on the number and order of draws as much as on their values, so an extra or skipped draw shifts
 * everything taken from the stream afterwards.
 */
#include "online/battle/BattleWordChoice.h"

#include <algorithm>

#include "app/data/GameData.h"
#include "engine/core/Log.h"

namespace {

std::string Upper(std::string word) {
    for (char& c : word)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return word;
}

bool Holds(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The first entry of `list` from `index` on (wrapping) that is not yet a candidate.
bool TakeFrom(const std::vector<std::string>& list, size_t index, std::vector<std::string>& candidates) {
    for (size_t step = 0; step < list.size(); ++step) {
        // Words are raised to capitals before the duplicate test, so entries that differ only in
        // the case of a to z count as one.
        std::string word = Upper(list[(index + step) % list.size()]);
        if (word.empty() || Holds(candidates, word)) continue;
        candidates.push_back(std::move(word));
        return true;
    }
    return false;
}

}  // namespace

const std::vector<std::string>& BattleWordChoice::PoolFor(int32_t maxLength) {
    GameData& data = GameData::Instance();
    switch (maxLength) {
        case 3:
            return data.targetWords_3;
        case 4:
            return data.targetWords_4;
        case 5:
            return data.targetWords_5;
        case 6:
            return data.targetWords_6;
        case 7:
            return data.targetWords_7;
        default:
            return data.targetWords_all;
    }
}

std::vector<std::string> BattleWordChoice::Choose(const std::function<int32_t()>& draw, const Pools& pools,
                                                  int32_t wordCount, int32_t difficulty) {
    std::vector<std::string> words;
    if (!pools.pool || pools.pool->empty()) {
        engine::Log::Error("BuildWords: the battle's word pool is empty");
        return words;
    }
    if (wordCount <= 0) return words;
    const std::vector<std::string>& pool = *pools.pool;
    const std::vector<std::string>* shortList = difficulty <= 3 ? pools.four : pools.five;
    const size_t fourSize = pools.four && !pools.four->empty() ? pools.four->size() : 0;
    // A negative draw counts as 0, since casting it to size_t would give a huge index.
    const size_t base = static_cast<size_t>(std::max(draw(), 0)) % pool.size();

    std::vector<std::string> candidates;
    for (int32_t i = 0; i < wordCount; ++i) {
        bool taken = false;
        // With 9 words, 9 / 2 is 4: candidates 0 to 3 try the short list and 4 to 8 go straight to
        // the pool.
        if (i < wordCount / 2 && fourSize > 0 && shortList && !shortList->empty()) {
            // Indexed by the four-letter list's size; the five-letter list is at least as long in the tables,
            // and an index past a shorter one wraps.
            const size_t index = ((base + static_cast<size_t>(i)) % fourSize) % shortList->size();
            taken = TakeFrom(*shortList, index, candidates);
        }
        // Also the fallback when the short list gave nothing. With base 98 and a pool of 100,
        // candidate 4 starts at 102 % 100 = 2.
        if (!taken) taken = TakeFrom(pool, (base + static_cast<size_t>(i)) % pool.size(), candidates);
        if (!taken) {
            engine::Log::Warning("BuildWords: only " + std::to_string(candidates.size()) + " different words for " +
                                 std::to_string(wordCount));
            break;
        }
    }
    while (!candidates.empty()) {
        const size_t remaining = candidates.size();
        // With 3 left, the draw modulo 2 gives 0 or 1. With 2 left, modulo 1 gives 0 whatever was
        // drawn, but the draw still moves the stream on.
        const size_t k = remaining >= 2 ? static_cast<size_t>(std::max(draw(), 0)) % (remaining - 1) : 0;
        words.push_back(candidates[k]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return words;
}

std::vector<size_t> BattleRush::Choose(const std::function<int32_t()>& draw, const std::vector<int>& scores,
                                       int32_t wanted) {
    std::vector<size_t> doubled;
    if (scores.empty() || wanted <= 0 || static_cast<int32_t>(scores.size()) < wanted) return doubled;
    std::vector<int> now = scores;
    const auto singles = static_cast<int32_t>(std::count(now.begin(), now.end(), 1));
    // The cap at the number of single scores ends the loop: without it, a board with too few of
    // them would be drawn from forever. With scores 1, 2, 1 and wanted 3 the cap is 2; draws 4, 3,
    // 5 give positions 1 (skipped), 0 and 2.
    while (static_cast<int32_t>(doubled.size()) < std::min(wanted, singles)) {
        const size_t at = static_cast<size_t>(std::max(draw(), 0)) % now.size();
        if (now[at] != 1) continue;
        now[at] = 2;
        doubled.push_back(at);
    }
    return doubled;
}
