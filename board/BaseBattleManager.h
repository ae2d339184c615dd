#pragma once

#include <string>
#include <vector>

#include "app/ui/BaseManager.h"
#include "board/BoardBuilder.h"
#include "board/BoardGeometry.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Subscription.h"

class BaseBattleUI;
class LetterItem;

// The board part of every battle controller: the cell index and geometry, the placement of the words and the
// filler letters from the shared stream, and the drag selection of the battle screen it owns.
class BaseBattleManager : public BaseManager {
public:
    int gridColumns_New = 12;  // rows (cells down)
    int gridRows_New = 10;     // cells across
    int ranksCount = 0;
    engine::OrderedMap<std::string, engine::ObjectRef> gridDic;
    // Word -> the object of its first new letter item.
    engine::OrderedMap<std::string, engine::ObjectRef> firstLetterDic;
    float unitY = 0, unitX = 0, maxY = 0, minY = 0, maxX = 0, minX = 0;
    std::string currentBattleUIName = "AutoNetWorkBattleUI";
    std::vector<WordDirection> directionList{kDirectionList.begin(), kDirectionList.end()};

    engine::ObjectRef startGrid;
    std::vector<engine::ObjectRef> rightGridList, leftGridList, upGridList, downGridList, rightUpGridList,
        rightDownGridList, leftUpGridList, leftDownGridList;
    int wordCount = 0;
    engine::ObjectRef wordBgImage;
    engine::Ref<BaseBattleUI> battleUI;
    engine::ObjectRef bubbleItem;
    std::string chosenWord;
    int wordGridCount = 0;
    // The layout of the last board built, and the words it had to leave out.
    BoardLayout layout;
    std::vector<std::string> droppedWords;

    void OnCreated() override;
    void OnTick() override;
    virtual void InitGridDic(const std::string& name);
    virtual void AddEffectForWord(const std::vector<engine::SceneObject*>& wordGrids);
    virtual void AddBubbleForWord(const std::vector<engine::SceneObject*>& wordGrids);
    virtual void DetermineWord(const std::string& word) {}
    virtual void OnBattleUIHide();
    virtual void ClearData();

    bool DetectionConditions();
    engine::SceneObject* GetGridByPos(engine::Vec2 pos);
    void GetGridListByStartGrid(engine::SceneObject* start);
    std::vector<engine::SceneObject*> GetLastTransformByPosInGridList(engine::Vec2 pos);
    void AddMusicForWord(const std::vector<engine::SceneObject*>& wordGrids);
    std::string GetChosenLetter(const std::vector<engine::SceneObject*>& wordGrids);

    // Places one word (upper-cased) on the board begun by InitGridDic with the shared stream and makes its new
    // letter items; the answer maps the word to the cells that got them. A word that fits nowhere is left in
    // droppedWords with no cells.
    engine::OrderedMap<std::string, std::vector<engine::SceneObject*>> GetSuitableGridList(const std::string& word);
    // One filler-letter draw per empty cell of the board, then a letter item in every empty cell of `grids`.
    void PushRandomInGrid(engine::SceneObject* grids);
    // Sorts the words longest first (in place), places each, then fills.
    void BuildBoard(std::vector<std::string>& words, engine::SceneObject* grids);

    // Ends a selection in progress without checking it (the board stopped taking input).
    void CancelSelection();

    // The controller whose game is on that battle screen now (the last to index its board); null before any.
    static BaseBattleManager* OwnerOf(const std::string& screenName);
    // Whether this controller's game is the one on its battle screen.
    bool OwnsBoard() const { return OwnerOf(currentBattleUIName) == this; }

protected:
    LetterItem* MakeLetter(engine::SceneObject* cell, char letter);
};
