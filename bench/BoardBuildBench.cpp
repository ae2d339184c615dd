/*
 * Times the making of a complete word board, at two sizes, from a fixed word list and seeds that
 * restart at 1 in each run, so that runs build the same sequence of boards.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/platform/GameTools.h"
#include "app/services/SeededRandom.h"
#include "board/BoardBuilder.h"

namespace {

const std::vector<std::string> kWords{"PLANET", "CAT",     "GARDEN", "RIVER",    "ELEPHANT", "MOON",
                                      "BRIDGE", "KITCHEN", "OWL",    "MOUNTAIN", "FOREST",   "CANDLE",
                                      "TIGER",  "BLANKET", "SKY",    "ORCHARD"};

// One whole board per iteration with a new seed: seed the stream, sort the words, place them and fill.
void BuildBoard(benchmark::State& state, size_t wordCount, int32_t down, int32_t across) {
    int32_t seed = 1;
    for (auto _ : state) {
        SeededRandom stream(seed++);
        // A fresh copy each time, since the sort works in place; wordCount may be at most 16, the
        // length of kWords.
        std::vector<std::string> words(kWords.begin(), kWords.begin() + static_cast<std::ptrdiff_t>(wordCount));
        GameTools::DescendingOrderList(words);
        BoardLayout board = BoardBuilder::Build(stream, down, across, words);
        benchmark::DoNotOptimize(board.letters.data());
    }
}

// The name gives columns before rows, the call rows before columns: 12 down, 10 across.
void BM_Board8Words10x12(benchmark::State& state) { BuildBoard(state, 8, 12, 10); }
void BM_Board16Words14x16(benchmark::State& state) { BuildBoard(state, 16, 16, 14); }

}  // namespace

BENCHMARK(BM_Board8Words10x12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Board16Words14x16)->Unit(benchmark::kMicrosecond);
