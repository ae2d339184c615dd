/*
 * Builds word-search grids by random trial and finds words in existing ones, both through the same
 * scan of start cells. `newPuzzle` sorts the words and hands them to `fillPuzzle`, which places
 * them one by one; a word that fits nowhere discards the grid, and repeated failures enlarge it.
 * `findBestLocations` walks the orientations, tests the fit, scores the overlap and skips
 * stretches that cannot fit. `solve` runs that scan on a finished grid and accepts only a full
 * overlap.
 */
#include "board/WordFind.h"

#include <algorithm>

#include "app/platform/GameTools.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

bool Known(const std::string& orientation) {
    const auto& all = WordFind::allOrientations();
    return std::find(all.begin(), all.end(), orientation) != all.end();
}

}  // namespace

// This is also the default scan order, so it decides which match `solve` reports when a word reads
// several ways: a palindrome lying in a row comes out as horizontal, not horizontalBack.
const std::vector<std::string>& WordFind::allOrientations() {
    static const std::vector<std::string> all{"horizontal", "horizontalBack", "vertical",     "verticalUp",
                                              "diagonal",   "diagonalUp",     "diagonalBack", "diagonalUpBack"};
    return all;
}

// Gives the cell of letter i for a word starting at (x, y). Rows grow downwards, so from (5, 2)
// letter 3 of diagonalBack lies at (2, 5).
WordFind::WordPos WordFind::calcOrientations(const std::string& o, int x, int y, int i) {
    if (o == "horizontal") return {x + i, y};
    if (o == "horizontalBack") return {x - i, y};
    if (o == "vertical") return {x, y + i};
    if (o == "verticalUp") return {x, y - i};
    if (o == "diagonal") return {x + i, y + i};
    if (o == "diagonalBack") return {x - i, y + i};
    if (o == "diagonalUp") return {x + i, y - i};
    if (o == "diagonalUpBack") return {x - i, y - i};
    engine::Log::Error("calcOrientations error, 方向不正确，请检查!!!");
    return {-1, -1};
}

bool WordFind::checkOrientations(const std::string& o, int x, int y, int h, int w, int l) {
    // Only the edge a word runs towards is tested. With w = 10 and l = 4, `right` holds for x up
    // to 6 and `left` from x = 3 on.
    const bool right = w >= x + l, left = x + 1 >= l, down = h >= y + l, up = y + 1 >= l;
    if (o == "horizontal") return right;
    if (o == "horizontalBack") return left;
    if (o == "vertical") return down;
    if (o == "verticalUp") return up;
    if (o == "diagonal") return right && down;
    if (o == "diagonalBack") return left && down;
    if (o == "diagonalUp") return right && up;
    if (o == "diagonalUpBack") return left && up;
    engine::Log::Error("checkOrientations error, orientation is not right, please check!!!");
    return false;
}

// Called after a failed fit to give the next start worth testing. The result has to move the scan
// forward, or the loop in `findBestLocations` would not end.
WordFind::WordPos WordFind::skipOrientations(const std::string& o, int x, int y, int l) {
    if (o == "horizontal" || o == "diagonal") return {0, y + 1};
    if (o == "horizontalBack") return {l - 1, y};
    // When a word no longer fits downwards, no lower row can hold it either, so the jump leaves
    // the grid; on a very tall one the fit fails again and the jump repeats.
    if (o == "vertical") return {0, y + 100};
    if (o == "verticalUp") return {0, l - 1};
    // Left of column l - 1 the word lacks room on its left, so the scan moves there in the same
    // row. From that column on the row is the obstacle, and the next one is tried.
    if (o == "diagonalBack" || o == "diagonalUpBack") return {l - 1, x >= l - 1 ? y + 1 : y};
    // Rows above l - 1 leave no room upwards, so the scan drops to that row; lower down it was the
    // right edge that failed, which only a new row cures.
    if (o == "diagonalUp") return {0, y < l - 1 ? l - 1 : y + 1};
    engine::Log::Error("skipOrientations error, orientation is not right, please check!!!");
    return {-1, -1};
}

// Counts the letters already in place, or returns -1 on a conflict. "cat" over "c", "", "t" gives
// 2; over "c", "o", "" it gives -1.
int WordFind::calcOverlap(const std::string& word, const Grid& puzzle, int x, int y, const std::string& orientation) {
    int overlap = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        const WordPos p = calcOrientations(orientation, x, y, static_cast<int>(i));
        // A start the fit rules allow on a grid narrower than the word lies partly outside it.
        if (p.y < 0 || p.y >= static_cast<int>(puzzle.size()) || p.x < 0 ||
            p.x >= static_cast<int>(puzzle[static_cast<size_t>(p.y)].size()))
            return -1;
        const std::string& cell = puzzle[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)];
        if (cell == std::string(1, word[i]))
            ++overlap;
        else if (!cell.empty())
            return -1;
    }
    return overlap;
}

std::vector<WordFind::Location> WordFind::pruneLocations(const std::vector<Location>& locations, int overlap) {
    std::vector<Location> pruned;
    for (const Location& l : locations)
        if (l.overlap >= overlap) pruned.push_back(l);
    return pruned;
}

std::vector<WordFind::Location> WordFind::findBestLocations(const Grid& puzzle, const Options& options,
                                                            const std::string& word) {
    std::vector<Location> locations;
    const int height = options.height.value_or(static_cast<int>(puzzle.size()));
    const int width = options.width.value_or(puzzle.empty() ? 0 : static_cast<int>(puzzle[0].size()));
    const int l = static_cast<int>(word.size());
    const bool preferOverlap = options.preferOverlap.value_or(true);
    int maxOverlap = 0;
    for (const std::string& orientation : options.orientations.value_or(allOrientations())) {
        if (!Known(orientation)) {
            // Its skip would stand still for ever; the error line says why nothing was found.
            checkOrientations(orientation, 0, 0, height, width, l);
            continue;
        }
        int x = 0, y = 0;
        while (y < height) {
            if (checkOrientations(orientation, x, y, height, width, l)) {
                const int overlap = calcOverlap(word, puzzle, x, y, orientation);
                // `maxOverlap` starts at 0, so a conflict's -1 never passes. It is a running
                // maximum, and weaker early finds stay until the pruning at the end: overlaps 0,
                // 2, 1, 2 store 0, 2, 2 and return 2, 2.
                if (overlap >= maxOverlap || (!preferOverlap && overlap > -1)) {
                    maxOverlap = overlap;
                    locations.push_back({x, y, orientation, overlap, {}});
                }
                if (++x >= width) {
                    x = 0;
                    ++y;
                }
            } else {
                const WordPos next = skipOrientations(orientation, x, y, l);
                x = next.x;
                y = next.y;
            }
        }
    }
    return preferOverlap ? pruneLocations(locations, maxOverlap) : locations;
}

// Overwrites cells without looking for conflicts, so the start should come from
// `findBestLocations` on the same grid.
void WordFind::placeWord(Grid& puzzle, const std::string& word, int x, int y, const std::string& orientation) {
    for (size_t i = 0; i < word.size(); ++i) {
        const WordPos p = calcOrientations(orientation, x, y, static_cast<int>(i));
        if (p.y < 0 || p.y >= static_cast<int>(puzzle.size()) || p.x < 0 ||
            p.x >= static_cast<int>(puzzle[static_cast<size_t>(p.y)].size()))
            return;
        puzzle[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)] = std::string(1, word[i]);
    }
}

bool WordFind::placeWordInPuzzle(Grid& puzzle, const Options& options, const std::string& word) {
    const std::vector<Location> locations = findBestLocations(puzzle, options, word);
    // The draw below needs at least one candidate, as it indexes the list with the result.
    if (locations.empty()) return false;
    const Location& chosen =
        locations[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locations.size())))];
    placeWord(puzzle, word, chosen.x, chosen.y, chosen.orientation);
    return true;
}

std::optional<WordFind::Grid> WordFind::fillPuzzle(const std::vector<std::string>& words, const Options& options) {
    Grid puzzle(static_cast<size_t>(std::max(0, options.height.value_or(0))),
                std::vector<std::string>(static_cast<size_t>(std::max(0, options.width.value_or(0)))));
    // One unplaced word gives up the whole grid, so the caller never receives a partly filled
    // puzzle and each new attempt starts empty.
    for (const std::string& word : words)
        if (!placeWordInPuzzle(puzzle, options, word)) return std::nullopt;
    return puzzle;
}

void WordFind::fillBlanks(Grid& puzzle) {
    for (auto& row : puzzle)
        for (auto& cell : row)
            if (cell.empty()) cell = std::string(1, letters[static_cast<size_t>(engine::Random::Range(0, 23))]);
}

WordFind::Grid WordFind::newPuzzle(const std::vector<std::string>& words, const Options& settings) {
    std::vector<std::string> wordList = words;
    GameTools::DescendingOrderList(wordList);
    // The longest word comes first after the sort, and its length is the smallest square side that
    // can hold it.
    const int longest = wordList.empty() ? 0 : static_cast<int>(wordList.front().size());
    Options options;
    options.height = settings.height.value_or(longest);
    options.width = settings.width.value_or(longest);
    options.orientations = settings.orientations.value_or(allOrientations());
    options.fillBlanks = settings.fillBlanks.value_or(true);
    options.maxAttempts = settings.maxAttempts.value_or(3);
    options.preferOverlap = settings.preferOverlap.value_or(true);
    // Without this test the loop below would enlarge the grid for ever, since no word could be
    // placed at any size. An empty word list needs no orientation and succeeds at once.
    if (!wordList.empty() && std::none_of(options.orientations->begin(), options.orientations->end(), Known)) {
        engine::Log::Error("WordFind: no known orientation to place words in");
        return {};
    }
    std::optional<Grid> puzzle;
    while (!puzzle) {
        for (int attempts = 0; !puzzle && attempts < *options.maxAttempts; ++attempts)
            puzzle = fillPuzzle(wordList, options);
        if (!puzzle) {
            // With the default of 3 attempts, a 5 by 5 grid that fails three times is tried next
            // at 6 by 6, with a fresh set of attempts.
            options.height = *options.height + 1;
            options.width = *options.width + 1;
        }
    }
    // Fillers go in last, because `calcOverlap` would treat them as conflicting letters.
    if (*options.fillBlanks) fillBlanks(*puzzle);
    return *puzzle;
}

void WordFind::solve(const Grid& puzzle, const std::vector<std::string>& words, std::vector<Location>& found,
                     std::vector<std::string>& notFound) {
    Options options;
    options.height = static_cast<int>(puzzle.size());
    options.width = puzzle.empty() ? 0 : static_cast<int>(puzzle[0].size());
    options.orientations = allOrientations();
    options.preferOverlap = true;
    for (const std::string& word : words) {
        std::vector<Location> locations = findBestLocations(puzzle, options, word);
        // After pruning all candidates share the best overlap, so the first one speaks for the
        // rest. A three-letter word needs an overlap of 3; blanks do not count as matches.
        if (!locations.empty() && locations[0].overlap == static_cast<int>(word.size())) {
            locations[0].word = word;
            found.push_back(locations[0]);
        } else {
            notFound.push_back(word);
        }
    }
}

std::string WordFind::print(const Grid& puzzle) {
    std::string text;
    for (const auto& row : puzzle) {
        for (const auto& cell : row) text += (cell.empty() ? " " : cell) + " ";
        text += "\n";
    }
    engine::Log::Info(text);
    return text;
}
