#pragma once

#include <optional>
#include <string>
#include <vector>

// A self-contained word-search generator and solver over a grid of one-letter strings ("" for an empty cell),
// indexed [y][x]. Nothing in the game's own boards uses it; its randomness is the engine's own generator.
class WordFind {
public:
    using Grid = std::vector<std::vector<std::string>>;

    struct WordPos {
        int x = 0;
        int y = 0;
        friend bool operator==(WordPos, WordPos) = default;
    };
    struct Location {
        int x = 0;
        int y = 0;
        std::string orientation;
        int overlap = 0;
        std::string word;
    };
    // Unset entries take the defaults of newPuzzle.
    struct Options {
        std::optional<int> height, width;
        std::optional<std::vector<std::string>> orientations;
        std::optional<bool> fillBlanks;
        std::optional<int> maxAttempts;
        std::optional<bool> preferOverlap;
    };

    static inline const std::string letters = "abcdefghijklmnoprstuvwy";
    static const std::vector<std::string>& allOrientations();

    // Places every word (longest first) into a grid, growing it by one each way after maxAttempts failures.
    static Grid newPuzzle(const std::vector<std::string>& words, const Options& settings = {});
    static void solve(const Grid& puzzle, const std::vector<std::string>& words, std::vector<Location>& found,
                      std::vector<std::string>& notFound);
    // One line per row, each cell and a blank; also logged.
    static std::string print(const Grid& puzzle);

    static std::optional<Grid> fillPuzzle(const std::vector<std::string>& words, const Options& options);
    static bool placeWordInPuzzle(Grid& puzzle, const Options& options, const std::string& word);
    static std::vector<Location> findBestLocations(const Grid& puzzle, const Options& options, const std::string& word);
    static int calcOverlap(const std::string& word, const Grid& puzzle, int x, int y, const std::string& orientation);
    static std::vector<Location> pruneLocations(const std::vector<Location>& locations, int overlap);
    static void placeWord(Grid& puzzle, const std::string& word, int x, int y, const std::string& orientation);
    static void fillBlanks(Grid& puzzle);
    static WordPos calcOrientations(const std::string& orientation, int x, int y, int i);
    static bool checkOrientations(const std::string& orientation, int x, int y, int h, int w, int l);
    static WordPos skipOrientations(const std::string& orientation, int x, int y, int l);
};
