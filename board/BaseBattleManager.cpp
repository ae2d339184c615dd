/*
 * Lays words and filler letters on a grid of cells and turns pointer drags over them into a chosen
 * word. InitGridDic comes first: it indexes the cells by name, measures them and makes this
 * manager the screen's owner; BuildBoard then places the words through BoardBuilder and fills the
 * rest. On each tick OnTick fixes a start cell at the press, follows the pointer along eight rays
 * from it, and passes the letters to DetermineWord at the release. startGrid, wordBgImage and
 * chosenWord hold the drag between ticks, and CancelSelection or ClearData drops them.
 */
#include "board/BaseBattleManager.h"

#include <algorithm>
#include <map>
#include <optional>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/BaseBattleUI.h"
#include "board/BubbleWordItem.h"
#include "board/LetterItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "online_sdk/toolkit/Config.h"

using engine::Log;
using engine::SceneObject;

namespace {

// The manager that last indexed a board on each battle screen; only it handles that screen's drags.
using OwnerMap = std::map<std::string, BaseBattleManager*>;
OwnerMap& Owners() { return engine::CurrentLocal<OwnerMap>(); }

engine::Vec2 LocalPos(const SceneObject* obj) {
    auto p = obj->localPosition();
    return {p.x, p.y};
}

// An object without a rect counts as 0 x 0, so callers need no check of their own.
engine::Vec2 SizeOf(const SceneObject* obj) {
    auto rect = obj->rectTransform();
    return rect ? rect->size() : engine::Vec2{0, 0};
}

}  // namespace

void BaseBattleManager::OnCreated() {
    BaseManager::OnCreated();
    Subscribe("battleUIHide", BaseBattleUI::onHide(), [this] { OnBattleUIHide(); });
}

// Besides answering, this refreshes battleUI, which OnTick and its helpers then use without
// another lookup. Several managers may name the same screen; only the last one to run InitGridDic
// on it passes the owner test, so one drag is never handled twice.
bool BaseBattleManager::DetectionConditions() {
    auto battle = UIManager::Get<BaseBattleUI>(currentBattleUIName);
    if (!battle) return false;
    battleUI = battle;
    auto obj = battle->sceneObject.Get();
    auto owner = Owners().find(currentBattleUIName);
    return obj && obj->activeSelf() && UIManager::GetCurrentShowUI() == currentBattleUIName &&
           owner != Owners().end() && owner->second == this && battle->BoardTakesInput();
}

void BaseBattleManager::OnTick() {
    if (!DetectionConditions()) {
        // A board that stops taking input in mid-drag loses the drag. Otherwise startGrid would
        // outlive the pause, and the selection would go on at the next accepted tick even with the
        // pointer already up.
        if (startGrid.Get() || wordBgImage.Get()) CancelSelection();
        return;
    }
    auto engine = engine::Engine::Current();
    SceneObject* root = UIManager::LayerRoot(UIType::Normal);
    if (!engine || !root) return;
    const auto& input = engine->input();
    engine::Vec2 local{};
    // The pointer is brought into the Normal layer root's space, the one the board's bounds are
    // meant for: InitGridDic passes the grid parent's position and scale to the geometry for this.
    if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(root->rectTransform(),
                                                                              input.mousePosition(), local))
        return;

    // A press beside the cells leaves startGrid empty, so no drag begins; a running drag keeps its
    // first cell.
    if (input.GetMouseButtonDown() && !startGrid.Get()) {
        startGrid = engine::ObjectRef(GetGridByPos(local));
        if (SceneObject* start = startGrid.Get()) {
            GetGridListByStartGrid(start);
            if (!wordBgImage.Get()) {
                auto image = GameData::Instance().GetWordBgImage(currentBattleUIName == "AutoNetWorkBattleUI" ? 0 : 2);
                wordBgImage = engine::ObjectRef(image ? image->sceneObject() : nullptr);
                if (auto capsule = wordBgImage.Get())
                    if (auto container = battleUI->wordBg.Get()) capsule->SetParent(container, false);
            }
            battleUI->ShowTopWordBG(true);
        }
    }
    // The press falls through to here, so its own tick already selects the start cell, and a press
    // and release seen in one tick still submit a single letter.
    if (!startGrid.Get()) return;
    std::vector<SceneObject*> cells = GetLastTransformByPosInGridList(local);
    // With the pointer off the board the run is empty and nothing is updated: the last capsule and
    // chosenWord stay, and a release out there submits that last word.
    if (!cells.empty()) {
        AddEffectForWord(cells);
        AddBubbleForWord(cells);
        AddMusicForWord(cells);
        chosenWord = GetChosenLetter(cells);
        if (auto text = battleUI->topFont.Get()) text->text = chosenWord;
    }
    if (currentBattleUIName == "AutoNetWorkBattleUI") battleUI->ShowTopWordBG(true);
    if (input.GetMouseButtonUp()) {
        // The check comes before the cleanup because it may put a new capsule in wordBgImage; the
        // lines below destroy whatever the handle holds by then. It also needs chosenWord, which
        // is cleared last.
        DetermineWord(chosenWord);
        if (battleUI) battleUI->ShowTopWordBG(false);
        if (auto capsule = wordBgImage.Get()) SceneObject::Destroy(capsule);
        wordBgImage = engine::ObjectRef();
        startGrid = engine::ObjectRef();
        if (auto bubble = bubbleItem.Get()) bubble->SetActive(false);
        chosenWord.clear();
    }
}

// Null for a screen on which no manager has indexed a board yet.
BaseBattleManager* BaseBattleManager::OwnerOf(const std::string& screenName) {
    auto found = Owners().find(screenName);
    return found == Owners().end() ? nullptr : found->second;
}

// The same cleanup as a release but without DetermineWord, so an interrupted word is neither
// counted nor answered with the error sound.
void BaseBattleManager::CancelSelection() {
    if (auto capsule = wordBgImage.Get()) SceneObject::Destroy(capsule);
    wordBgImage = engine::ObjectRef();
    // Tested before startGrid is cleared. OnTick also comes here with just a leftover capsule, and
    // then the top word is left alone.
    if (startGrid.Get() && battleUI) battleUI->ShowTopWordBG(false);
    startGrid = engine::ObjectRef();
    if (auto bubble = bubbleItem.Get()) bubble->SetActive(false);
    chosenWord.clear();
}

void BaseBattleManager::InitGridDic(const std::string& name) {
    gridDic.Clear();
    // A new board: the placement starts on empty cells of the dimensions set before this call.
    layout = BoardBuilder::Empty(gridColumns_New, gridRows_New);
    droppedWords.clear();
    // Zeroed up front, so that an early return below does not leave the previous board's bounds in
    // force.
    unitY = unitX = maxY = minY = maxX = minX = 0;
    auto battle = UIManager::Get<BaseBattleUI>(name);
    SceneObject* grid = battle ? battle->wordGrid.Get() : nullptr;
    if (!grid) {
        Log::Error("InitGridDic: no battle screen with cells named " + name);
        return;
    }
    // From here on this manager gets the screen's drags, and the one that indexed it before fails
    // DetectionConditions.
    Owners()[name] = this;
    for (size_t i = 0; i < grid->childCount(); ++i) {
        SceneObject* child = grid->GetChild(i);
        // The key is the cell's object name, row first and column second, two digits each:
        // "Grid0100" is row 1, column 0. GridName and ParseGridName have to keep to the names in
        // the template.
        gridDic[child->name()] = engine::ObjectRef(child);
    }
    if (gridDic.Size() == 0) {
        Log::Error("InitGridDic: the board of " + name + " has no cells");
        return;
    }
    auto cell = [this](const std::string& key) -> SceneObject* {
        auto found = gridDic.Find(key);
        return found ? found->Get() : nullptr;
    };
    SceneObject* first = cell("Grid0000");
    SceneObject* right = cell("Grid0001");
    SceneObject* below = cell("Grid0100");
    // Found by child order, not by name as the other three are, so the children's order in the
    // grid matters to the bounds.
    SceneObject* last = grid->LastChild();
    // The step between cells is measured from the first cell to its right and lower neighbours;
    // with a single row or column there is nothing to measure.
    if (!first || !right || !below) {
        Log::Error("InitGridDic: a board needs at least two rows and two columns to be selected on");
        return;
    }
    SceneObject* grids = battle->parentGrid.Get();
    // Without a parent grid the cells are measured as they stand, unmoved and at scale 1.
    const engine::Vec2 gridsPosition = grids ? LocalPos(grids) : engine::Vec2{0, 0};
    const float scale = grids ? grids->localScale().x : 1;
    const BoardGeometry g = BoardGeometry::FromCells({.first = LocalPos(first),
                                                      .firstSize = SizeOf(first),
                                                      .right = LocalPos(right),
                                                      .below = LocalPos(below),
                                                      .last = LocalPos(last),
                                                      .lastSize = SizeOf(last),
                                                      .gridsPosition = gridsPosition,
                                                      .gridsScale = scale});
    unitY = g.unitY;
    unitX = g.unitX;
    maxY = g.maxY;
    minY = g.minY;
    maxX = g.maxX;
    minX = g.minX;
}

SceneObject* BaseBattleManager::GetGridByPos(engine::Vec2 pos) {
    // The values are matched by position, so their order has to follow the struct's fields: Y
    // before X, and max before min.
    const BoardGeometry g{unitY, unitX, maxY, minY, maxX, minX};
    auto at = g.CellAt(pos.x, pos.y);
    if (!at) return nullptr;
    // A position inside the bounds can still lack a cell object; that is logged and treated like a
    // miss.
    auto found = gridDic.Find(GridName(at->row, at->column));
    if (!found) {
        Log::Error("gridDic not have this key = Grid" + std::to_string(at->row) + std::to_string(at->column));
        return nullptr;
    }
    return found->Get();
}

// Run once per drag, at the press: the eight lists stay fixed while the pointer moves, and each
// tick picks from them.
void BaseBattleManager::GetGridListByStartGrid(SceneObject* start) {
    std::vector<engine::ObjectRef>* lists[] = {&rightGridList,  &leftGridList,    &upGridList,
                                               &downGridList,   &rightUpGridList, &rightDownGridList,
                                               &leftUpGridList, &leftDownGridList};
    // Cleared before the name is parsed, so a start that is null or has an unreadable name leaves
    // no rays from the drag before.
    for (auto* list : lists) list->clear();
    auto at = start ? ParseGridName(start->name()) : std::nullopt;
    if (!at) return;
    const Rays rays =
        RaysFrom(*at, ranksCount, [this](CellPos c) { return gridDic.Contains(GridName(c.row, c.column)); });
    // Lists and rays are paired by index, so the order of the array above has to match the order
    // in which RaysFrom returns its directions, and the array in GetLastTransformByPosInGridList
    // has to match both.
    for (size_t r = 0; r < rays.size(); ++r)
        for (CellPos c : rays[r]) lists[r]->push_back(*gridDic.Find(GridName(c.row, c.column)));
}

// Works out the cells selected for a pointer position: the stored rays are turned back into row
// and column, SelectRun chooses the run, and its cells become objects again. Empty when the
// pointer is on no cell.
std::vector<SceneObject*> BaseBattleManager::GetLastTransformByPosInGridList(engine::Vec2 pos) {
    SceneObject* p = GetGridByPos(pos);
    auto pointerCell = p ? ParseGridName(p->name()) : std::nullopt;
    if (!pointerCell) return {};
    // The rays as cells, handed to the one selection rule; the run comes back as the board's objects.
    const std::vector<engine::ObjectRef>* lists[] = {&rightGridList,  &leftGridList,    &upGridList,
                                                     &downGridList,   &rightUpGridList, &rightDownGridList,
                                                     &leftUpGridList, &leftDownGridList};
    // Each ray's cells that are still there, kept with their objects: every frame of a drag asks for the rays'
    // cells and the pointer's, and finds them here rather than by name in gridDic.
    Rays rays;
    std::vector<std::pair<CellPos, SceneObject*>> objects{{*pointerCell, p}};
    for (size_t r = 0; r < rays.size(); ++r)
        for (const engine::ObjectRef& ref : *lists[r])
            if (SceneObject* cell = ref.Get())
                if (auto at = ParseGridName(cell->name())) {
                    rays[r].push_back(*at);
                    objects.emplace_back(*at, cell);
                }
    // The short list is searched first; gridDic answers for a cell that is on no ray.
    auto cellAt = [this, &objects](CellPos c) -> SceneObject* {
        for (const auto& [at, object] : objects)
            if (at == c) return object;
        auto found = gridDic.Find(GridName(c.row, c.column));
        return found ? found->Get() : nullptr;
    };
    // A cell that is gone reports a place far outside the board. Reporting 0, 0 instead could pass
    // for a real cell's position.
    const std::vector<CellPos> run = SelectRun(rays, *pointerCell, [&cellAt](CellPos c) {
        SceneObject* cell = cellAt(c);
        return cell ? LocalPos(cell) : engine::Vec2{1e9f, 1e9f};
    });
    std::vector<SceneObject*> cells;
    // Cells whose object is gone are left out, so the result can be shorter than the run.
    for (CellPos c : run)
        if (SceneObject* cell = cellAt(c)) cells.push_back(cell);
    return cells;
}

void BaseBattleManager::AddEffectForWord(const std::vector<SceneObject*>& wordGrids) {
    SceneObject* capsule = wordBgImage.Get();
    if (!capsule || wordGrids.empty()) return;
    // With one cell selected, both ends are the same cell. The result is in the cells' local
    // coordinates and goes to the capsule unchanged, so the capsule's container has to line up
    // with the cells' grid.
    const CapsulePlacement c =
        CapsuleFor(LocalPos(wordGrids.front()), LocalPos(wordGrids.back()), SizeOf(wordGrids.front()).y);
    capsule->SetLocalPosition({c.position.x, c.position.y, 0});
    capsule->SetLocalEulerAngles({0, 0, c.angleDegrees});
    if (auto rect = capsule->rectTransform()) rect->sizeDelta = c.size;
}

void BaseBattleManager::AddBubbleForWord(const std::vector<SceneObject*>& wordGrids) {
    if (wordGrids.empty()) return;
    SceneObject* bubble = bubbleItem.Get();
    // While the result panel is active, a bubble that already exists is hidden and not refreshed.
    if (auto result = UIManager::GetUIInstance("SettlementUI"); result && result->isActive() && bubble) {
        bubble->SetActive(false);
        return;
    }
    SceneObject* lastCell = wordGrids.back();
    SceneObject* letterText = lastCell->Find("LetterItem/LetterItem_LetterText");
    auto text = letterText ? letterText->GetComponent<engine::ui::Text>() : nullptr;
    const std::string letter = text ? text->text : std::string();
    // Made at first need and then reused: the end of a drag only deactivates it. If the object has
    // gone, the handle is empty and a new one is made.
    if (!bubble) {
        BaseItem* made = UIManager::CreateItem("BubbleWordItem", nullptr, std::any{});
        bubble = made ? made->sceneObject.Get() : nullptr;
        bubbleItem = engine::ObjectRef(bubble);
    }
    auto item = ItemHolder::ItemOf<BubbleWordItem>(bubble);
    if (!item) return;
    // The colour for when there is no capsule image to copy. A copied colour gets alpha 1, so the
    // bubble is opaque even over a translucent capsule.
    engine::Color color{0.1f, 0.5f, 0.5f, 1};
    if (auto capsule = wordBgImage.Get())
        if (auto image = capsule->GetComponent<engine::ui::Image>())
            color = {image->color.r, image->color.g, image->color.b, 1};
    BubbleType side = BubbleType::UP;
    if (wordGrids.size() >= 2) {
        const auto last = lastCell->localPosition();
        const auto before = wordGrids[wordGrids.size() - 2]->localPosition();
        // On a straight downward drag the cell above is the one just selected, and a bubble on top
        // would cover it, so it moves to the side: right, or left in the last column. With maxX
        // 500 and unitX 100, x 450 gives LEFT and x 350 gives RIGHT. The casts drop fractions, so
        // tiny differences between positions do not matter.
        if (static_cast<int>(last.x) == static_cast<int>(before.x) &&
            static_cast<int>(last.y) < static_cast<int>(before.y))
            side = last.x > maxX - unitX ? BubbleType::LEFT : BubbleType::RIGHT;
    }
    item->Refresh(lastCell, side, letter, color);
    bubble->SetActive(true);
}

void BaseBattleManager::AddMusicForWord(const std::vector<SceneObject*>& wordGrids) {
    const int count = static_cast<int>(wordGrids.size());
    // OnTick calls this on every tick of a drag; only a change of length, longer or shorter, plays
    // a sound. Going from 3 cells to 4 plays sound 4, and back again plays 3.
    if (count == wordGridCount) return;
    wordGridCount = count;
    if (auto music = MusicManager::Instance()) music->PlaySound(count);
}

// Joins the letters in the order of the run. Each is read from the first child of the cell's first
// child, so the letter's text has to stay first in its template; a cell without one adds nothing.
std::string BaseBattleManager::GetChosenLetter(const std::vector<SceneObject*>& wordGrids) {
    std::string letters;
    for (SceneObject* cell : wordGrids) {
        SceneObject* item = cell->childCount() > 0 ? cell->GetChild(0) : nullptr;
        SceneObject* first = item && item->childCount() > 0 ? item->GetChild(0) : nullptr;
        if (auto text = first ? first->GetComponent<engine::ui::Text>() : nullptr) letters += text->text;
    }
    return letters;
}

void BaseBattleManager::OnBattleUIHide() { ClearData(); }

// Goes further than CancelSelection: the found count and the hint letters go too. It therefore has
// to run before the words are placed, since placement fills firstLetterDic. Repeated calls do no
// harm, as emptied handles are skipped.
void BaseBattleManager::ClearData() {
    wordCount = 0;
    if (auto capsule = wordBgImage.Get()) SceneObject::Destroy(capsule);
    wordBgImage = engine::ObjectRef();
    startGrid = engine::ObjectRef();
    if (auto bubble = bubbleItem.Get()) bubble->SetActive(false);
    chosenWord.clear();
    wordGridCount = 0;
    firstLetterDic.Clear();
}

// Puts a letter object into the cell, with a font half the cell's height held between 30 and 80: a
// height of 50 gives 30, 120 gives 60 and 200 gives 80. Null when the item cannot be created.
LetterItem* BaseBattleManager::MakeLetter(SceneObject* cell, char letter) {
    auto item = UIManager::CreateItem<LetterItem>(cell);
    if (!item) return nullptr;
    item->letter(std::string(1, letter));
    // Boards run from 5 to 16 cells across: the letter follows the cell so small cells do not crowd.
    if (auto text = item->letterText.Get())
        if (auto rect = cell->rectTransform())
            text->fontSize = std::clamp(static_cast<int>(rect->size().y * 0.5f), 30, 80);
    return item;
}

// Places one word in the layout and creates the letter objects for it. The returned map has an
// entry for the word even when it did not fit; its list is then empty and the word is added to
// droppedWords.
engine::OrderedMap<std::string, std::vector<SceneObject*>> BaseBattleManager::GetSuitableGridList(
    const std::string& word) {
    engine::OrderedMap<std::string, std::vector<SceneObject*>> result;
    if (!GameManager::currentRandom()) {
        Log::Error("GetSuitableGridList: the shared random stream is not seeded");
        return result;
    }
    const PlacedWord& placed = BoardBuilder::PlaceWord(layout, *GameManager::currentRandom(), word);
    std::vector<SceneObject*>& cells = result[placed.word];
    if (!placed.placed) {
        droppedWords.push_back(placed.word);
        return result;
    }
    // Outside the production build the new letters of each word share a colour, so placements can be told apart;
    // the colour comes from the engine's own generator, never from the shared stream.
    std::optional<engine::Color> tint;
    if (!pvpsdk::Config::isFormal) {
        const float r = engine::Random::Range(0.3f, 0.8f);
        const float g = engine::Random::Range(0.3f, 0.8f);
        const float b = engine::Random::Range(0.3f, 0.8f);
        tint = engine::Color{r, g, b, 1};
    }
    // Only cells this word added are listed, so a letter shared with an earlier word does not get
    // a second object.
    for (int32_t index : placed.newCells) {
        // The index counts row by row: on a board 8 across, 19 is row 2, column 3, hence
        // "Grid0203".
        const std::string name = GridName(index / layout.across, index % layout.across);
        auto found = gridDic.Find(name);
        SceneObject* cell = found ? found->Get() : nullptr;
        if (!cell) {
            Log::Error("NotContainsKey = " + name);
            continue;
        }
        LetterItem* item = MakeLetter(cell, layout.letters[static_cast<size_t>(index)]);
        if (!item) continue;
        if (tint)
            if (auto text = item->letterText.Get()) text->color = *tint;
        // Recorded while the list is still empty, so just the first letter object made for the
        // word becomes its hint.
        if (cells.empty()) firstLetterDic[placed.word] = item->sceneObject;
        cells.push_back(cell);
    }
    return result;
}

void BaseBattleManager::PushRandomInGrid(SceneObject* grids) {
    if (!GameManager::currentRandom()) {
        Log::Error("PushRandomInGrid: the shared random stream is not seeded");
        return;
    }
    // Runs after the words and draws from the same stream, so a seed settles the filler letters as
    // well. It completes the layout even when there is no grid to show it on.
    BoardBuilder::Fill(layout, *GameManager::currentRandom());
    if (!grids) return;
    for (size_t i = 0; i < grids->childCount(); ++i) {
        SceneObject* cell = grids->GetChild(i);
        // A cell with a child already carries a word's letter; a second one would be drawn over
        // it.
        if (cell->childCount() > 0) continue;
        auto at = ParseGridName(cell->name());
        // Checked before LetterAt is asked, because the screen may hold more cells than the layout
        // has.
        if (!at || at->row >= layout.down || at->column >= layout.across) {
            Log::Error("PushRandomInGrid: cell outside the board: " + cell->name());
            continue;
        }
        MakeLetter(cell, layout.LetterAt(at->row, at->column));
    }
}

// Needs InitGridDic and a seeded stream beforehand. The caller's list is reordered in place, and
// the words draw from the stream in that order, so another order gives another board for the same
// seed. The returned cell lists are not used here; what counts is what each call leaves in layout,
// droppedWords and firstLetterDic.
void BaseBattleManager::BuildBoard(std::vector<std::string>& words, SceneObject* grids) {
    GameTools::DescendingOrderList(words);
    for (const std::string& word : words) GetSuitableGridList(word);
    PushRandomInGrid(grids);
}
