/*
 * Lays words on a letter board and fills the rest from a source of draws, so equal draws, size and
 * word order give an equal board. Both Build overloads and the stepwise calls run through the same
 * helpers: StartLayout sizes the board, PlaceFrom adds one word and FillFrom gives the empty cells
 * their letters. All state is in the BoardLayout passed along, where a zero character marks an
 * empty cell. Words go in before the fill, because afterwards a word fits only over letters equal
 * to its own. The number and order of draws matter as much as their values, since one more or less
 * shifts everything after it.
 */
#include "board/BoardBuilder.h"

#include "app/services/SeededRandom.h"
#include "engine/core/Log.h"

namespace {

// The letter table of the filler draw; a second G stands where J would.
constexpr char kFillerLetters[] = "ABCDEFGHIGKLMNOPQRSTUVWXYZ";

// Changes only a to z and keeps other bytes, so the result does not depend on the device's locale.
std::string UpperCase(const std::string& word) {
    std::string upper = word;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Tests a word at one start and direction without changing the board. A straight run lies on the board when
// its first and last cells do, so only those two are bounds-checked.
bool Fits(const BoardLayout& layout, const std::string& word, int32_t startRow, int32_t startColumn, WordStep step) {
    const int32_t length = static_cast<int32_t>(word.size());
    // An empty word fits anywhere, so it counts as placed on the first attempt, with no cells.
    if (length == 0) return true;
    // A five-letter word that starts in row 3 and steps by -1 would end in row 3 - 4 = -1 and is
    // refused.
    const int32_t endRow = startRow + step.row * (length - 1);
    const int32_t endColumn = startColumn + step.column * (length - 1);
    if (startRow < 0 || startRow > layout.down - 1 || startColumn < 0 || startColumn > layout.across - 1) return false;
    if (endRow < 0 || endRow > layout.down - 1 || endColumn < 0 || endColumn > layout.across - 1) return false;
    // On a board 10 across, a step of one row and one column is 11 letters on in the string. The
    // bounds checks must come first, because a stride past a side edge would carry on in a
    // neighbouring row.
    const int32_t stride = step.row * layout.across + step.column;
    const char* cell = layout.letters.data() + startRow * layout.across + startColumn;
    for (int32_t i = 0; i < length; ++i, cell += stride)
        if (*cell != '\0' && *cell != word[static_cast<size_t>(i)]) return false;
    return true;
}

// Records the position and cells but writes no letters; PlaceFrom does that, as it must tell new
// cells from crossed ones.
void Place(PlacedWord& placed, const BoardLayout& layout, WordDirection direction, int32_t startRow,
           int32_t startColumn) {
    const WordStep step = StepOf(direction);
    placed.placed = true;
    placed.direction = direction;
    placed.startRow = startRow;
    placed.startColumn = startColumn;
    placed.cells.resize(placed.word.size());
    for (size_t i = 0; i < placed.cells.size(); ++i) {
        const int32_t n = static_cast<int32_t>(i);
        placed.cells[i] = (startRow + step.row * n) * layout.across + startColumn + step.column * n;
    }
}

bool StartLayout(BoardLayout& layout, int32_t down, int32_t across) {
    // Reset before the size check, so a refused size leaves a board of 0 cells, which PlaceFrom
    // detects and FillFrom passes over without drawing.
    layout = BoardLayout{};
    if (down <= 0 || across <= 0) {
        engine::Log::Error("board size must be above 0, got " + std::to_string(down) + " rows and " +
                           std::to_string(across) + " across");
        return false;
    }
    layout.down = down;
    layout.across = across;
    layout.letters.assign(static_cast<size_t>(down * across), '\0');
    return true;
}

// Draws are in [0, 2147483647); reading them unsigned keeps a stray negative one from indexing outside.
template <typename Source>
uint32_t Draw(BoardLayout& layout, Source& source) {
    // Placement and fill both draw through here, which keeps the count complete for the layout.
    ++layout.draws;
    return static_cast<uint32_t>(source());
}

template <typename Source>
const PlacedWord& PlaceFrom(BoardLayout& layout, Source& source, const std::string& original) {
    PlacedWord& placed = layout.words.emplace_back();
    placed.word = UpperCase(original);
    const int32_t keys = layout.down * layout.across;
    const int32_t across = layout.across;
    if (keys <= 0) {
        engine::Log::Error("a word is placed on a board without cells: " + placed.word);
        return placed;
    }
    for (int32_t attempt = 0; attempt < BoardBuilder::kMaxAttempts && !placed.placed; ++attempt) {
        // Each attempt takes the direction first and the key second, even if the word then does
        // not fit; another order would give another board from the same seed.
        const WordDirection direction = kDirectionList[Draw(layout, source) % 12];
        // Key k names the cell (k div across, k mod across); the word starts at that cell mirrored.
        const int32_t key = static_cast<int32_t>(Draw(layout, source) % static_cast<uint32_t>(keys));
        // With 12 down and 10 across, key 57 starts at row 7, column 5. Key 104 gives row 4,
        // column 10, which Fits refuses for any word with letters, and the attempt is used up.
        const int32_t startRow = key % across;
        const int32_t startColumn = key / across;
        if (Fits(layout, placed.word, startRow, startColumn, StepOf(direction)))
            Place(placed, layout, direction, startRow, startColumn);
    }
    // Walks the same mirrored starts in key order. As it takes no draws, the next word reads the
    // stream exactly where the attempts stopped.
    for (int32_t key = 0; key < keys && !placed.placed; ++key) {
        for (WordDirection direction : kDirectionList) {
            if (!Fits(layout, placed.word, key % across, key / across, StepOf(direction))) continue;
            Place(placed, layout, direction, key % across, key / across);
            placed.byScan = true;
            break;
        }
    }
    // The entry stays in layout.words with placed false, and the 200000 draws of its attempts
    // remain spent.
    if (!placed.placed) {
        engine::Log::Warning("the word fits nowhere on the board and is left out: " + placed.word);
        return placed;
    }
    placed.newCells.reserve(placed.cells.size());
    for (size_t i = 0; i < placed.cells.size(); ++i) {
        char& letter = layout.letters[static_cast<size_t>(placed.cells[i])];
        // Fits has made sure that a filled cell already holds this word's letter. A three-letter
        // word crossing one such cell has three cells but two newCells.
        if (letter != '\0') continue;
        letter = placed.word[i];
        placed.newCells.push_back(placed.cells[i]);
    }
    return placed;
}

template <typename Source>
void FillFrom(BoardLayout& layout, Source& source) {
    // Filled cells take no draw, so the number of draws here depends on how the words crossed.
    for (char& letter : layout.letters)
        if (letter == '\0') letter = kFillerLetters[Draw(layout, source) % 24];
}

template <typename Source>
BoardLayout BuildFrom(Source& source, int32_t down, int32_t across, const std::vector<std::string>& words) {
    BoardLayout layout;
    if (!StartLayout(layout, down, across)) return layout;
    layout.words.reserve(words.size());
    for (const std::string& word : words) PlaceFrom(layout, source, word);
    FillFrom(layout, source);
    return layout;
}

}  // namespace

// Draw 33 gives 33 % 24 = 9, the second G. The unsigned cast keeps a negative draw from giving a
// negative index.
char BoardBuilder::FillerLetter(int32_t draw) { return kFillerLetters[static_cast<uint32_t>(draw) % 24]; }

namespace {

// Holds the stream by reference, so draws advance the caller's stream and successive PlaceWord and
// Fill calls continue from one another.
struct StreamSource {
    SeededRandom& stream;
    int32_t operator()() const { return stream.Next(0, 2147483647); }
};

}  // namespace

BoardLayout BoardBuilder::Build(SeededRandom& stream, int32_t down, int32_t across,
                                const std::vector<std::string>& words) {
    StreamSource source{stream};
    return BuildFrom(source, down, across, words);
}

BoardLayout BoardBuilder::Empty(int32_t down, int32_t across) {
    BoardLayout layout;
    StartLayout(layout, down, across);
    return layout;
}

// Called for each word on a layout from Empty and followed by Fill, this takes the same draws as
// Build and gives the same board.
const PlacedWord& BoardBuilder::PlaceWord(BoardLayout& layout, SeededRandom& stream, const std::string& word) {
    StreamSource source{stream};
    return PlaceFrom(layout, source, word);
}

void BoardBuilder::Fill(BoardLayout& layout, SeededRandom& stream) {
    StreamSource source{stream};
    FillFrom(layout, source);
}

BoardLayout BoardBuilder::Build(const std::function<int32_t()>& draw, int32_t down, int32_t across,
                                const std::vector<std::string>& words) {
    // Calling an empty std::function would throw, so the caller gets a layout without cells
    // instead.
    if (!draw) {
        engine::Log::Error("board built without a source of draws");
        return {};
    }
    return BuildFrom(draw, down, across, words);
}
