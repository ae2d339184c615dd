/*
 * Runs the single-player games on the "StandAloneBattleUI" screen: it builds the board, judges
 * each released selection and sells hints. OpenBoard seeds the random stream, shows the screen and
 * lets the caller fill it, and BuildGame then takes the board's size and words from that screen.
 * During play the base class turns drags into letters and hands them to DetermineWord, which ends
 * the game once wordCount reaches amountOfWords. Hints draw on firstLetterDic, which placement
 * fills and each found word shrinks.
 */
#include "board/BaseAloneBattleManager.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/ui/UIManager.h"
#include "board/LetterItem.h"
#include "board/NeighbourScreens.h"
#include "board/StandAloneBattleUI.h"
#include "board/WordItem.h"
#include "engine/ui/Image.h"

using engine::SceneObject;

namespace {

StandAloneBattleUI* Screen() { return UIManager::Get<StandAloneBattleUI>(); }

constexpr int kHintPrice = 120;

}  // namespace

WordItem* BaseAloneBattleManager::WordItemOf(const engine::ObjectRef& ref) { return ItemHolder::ItemOf<WordItem>(ref); }

void BaseAloneBattleManager::DetermineWord(const std::string& selected) {
    // The word list is passed in as a lookup, so everything below works on the word SelectionWord
    // settles on, not on the raw letters.
    const std::string word =
        SelectionWord(selected, [this](const std::string& w) { return battleWordDic.Contains(w); });
    StandAloneBattleUI* ui = Screen();
    if (!ui) return;
    GameData& data = GameData::Instance();
    if (auto entry = battleWordDic.Find(word)) {
        WordItem* item = WordItemOf(*entry);
        // Leaving here, before any change, keeps a word dragged a second time from counting twice;
        // it makes no sound either.
        if (item && item->IsDown()) return;
        if (item) item->SetDone();
        ++wordCount;
        // The found word's capsule stays as its mark; the release step destroys the new one.
        auto image = data.GetWordBgImage(2);
        wordBgImage = engine::ObjectRef(image ? image->sceneObject() : nullptr);
        if (auto capsule = wordBgImage.Get())
            if (auto container = ui->wordBg.Get()) capsule->SetParent(container, false);
        MusicManager::Play(MusicType::wordFound);
    } else {
        MusicManager::Play(MusicType::wordFoundError);
    }
    // A found word stops being a hint candidate, since GiveHint walks what is left in this map.
    firstLetterDic.Erase(word);
    // The last word leaves the count full ("8 / 8") under the result that follows, not reset to 0.
    ui->ChangeSchedule(wordCount, amountOfWords);
    // The count is cleared before the virtual call, so an override that builds the next board
    // starts from 0. With 8 words, the eighth find shows 8 / 8 and then comes here.
    if (wordCount == amountOfWords) {
        wordCount = 0;
        EndOfJudgment(battleType);
    }
}

void BaseAloneBattleManager::ClearData() { BaseBattleManager::ClearData(); }

bool BaseAloneBattleManager::GiveHint() {
    LetterItem* target = nullptr;
    for (auto& [word, ref] : firstLetterDic) {
        LetterItem* item = LetterItem::Of(ref.Get());
        if (item && !item->isSelfing) {
            target = item;
            break;
        }
    }
    // No charge and no store when no remaining word has a letter still at rest.
    if (!target) return false;
    GameData& data = GameData::Instance();
    // Exactly 120 coins are enough; 119 open the store instead, and the player has to ask again
    // after buying.
    if (data.gamePlayer.coin < kHintPrice) {
        if (auto source = UIManager::Show<CoinChangeSource>(UIEffect::RightIn))
            Subscribe("shopCoins", source->onCoinChange, [this] { OnCoinChange(); });
        ++StandAloneBattleUI::openShop();
        return false;
    }
    target->ShowSelf();
    // The new balance is only in memory here; the caller saves it, as OnPromptBtnOnclick does.
    data.gamePlayer.coin -= kHintPrice;
    if (StandAloneBattleUI* ui = Screen()) ui->OnCoinChange();
    ++StandAloneBattleUI::hiteCount();
    return true;
}

void BaseAloneBattleManager::OnPromptBtnOnclick() {
    if (!GiveHint()) return;
    GameData::Instance().Save();
    // The stored flag lets the "1_" event out on the first hint only, while the "2_" event below
    // goes out for each one.
    if (GameData::GetIntData("1_use_hint_iap_buy_0") == 0) {
        GameData::SaveIntData("1_use_hint_iap_buy_0", 1);
        GameTools::AddDesignEvent_GA("1_use_hint_iap_buy_0");
        GameTools::AddDesignEvent_Adjust("1_use_hint_iap_buy_0");
    }
    GameTools::AddDesignEvent_GA("2_use_hint_iap_buy_0");
    GameTools::AddDesignEvent_Adjust("2_use_hint_iap_buy_0");
    if (StandAloneBattleUI* ui = Screen(); ui && ui->hasLevelInfo) {
        const std::string& level = ui->info.levelName;
        if (GameData::GetIntData("1_0_hintuse_level_0_0") == 0) {
            GameData::SaveIntData("1_0_hintuse_level_0_0", 1);
            GameTools::AddDesignEvent_GA("1_" + level + "_hintuse_level_0_0");
        }
        GameTools::AddDesignEvent_GA("2_" + level + "_hintuse_level_0_0");
    }
}

void BaseAloneBattleManager::OnCoinChange() {
    if (StandAloneBattleUI* ui = Screen()) ui->OnCoinChange();
}

StandAloneBattleUI* BaseAloneBattleManager::OpenBoard(const BoardOpening& opening,
                                                      const std::function<void(StandAloneBattleUI&)>& refresh) {
    // Placement and fill draw from this stream, so it is seeded before BuildGame; with no stream
    // they log an error and leave the cells empty.
    GameManager::SetRandomBySeed(opening.seed != 0 ? opening.seed : GameManager::GetRandSeed());
    auto ui = UIManager::Show<StandAloneBattleUI>(UIEffect::RightIn);
    if (!ui) return nullptr;
    ui->promptBtnOnclick.Assign([this] { OnPromptBtnOnclick(); }, this);
    if (opening.loading == BoardLoading::Shown) UIManager::Show("LoadingUI", UIEffect::Nothing);
    // Has to come before BuildGame, which reads gridColumns, gridRows and wordList from the
    // screen.
    refresh(*ui);
    BuildGame(ui);
    // Placed after the build, when dropped words have already left battleWordDic and take up no
    // room.
    PlaceWordItems(*ui, battleWordDic, opening.areas);
    if (opening.clock == BoardClock::Started) totalTime = static_cast<int>(GameTools::TimeDifferenceForTotalSeconds());
    return ui;
}

void BaseAloneBattleManager::BuildGame(StandAloneBattleUI* ui) {
    if (!ui) return;
    // Nothing of the game before reaches this one: not its selection, nor its hint order.
    ClearData();
    currentBattleUIName = "StandAloneBattleUI";
    // InitGridDic sizes the empty layout from these two, so they are set first.
    gridColumns_New = ui->gridColumns;
    gridRows_New = ui->gridRows;
    // The longer side, so a full row of a wide board can be selected too.
    ranksCount = std::max(gridColumns_New, gridRows_New);
    InitGridDic(currentBattleUIName);
    battleWordDic.Clear();
    const int total = static_cast<int>(ui->wordList.size());
    for (const std::string& word : ui->wordList) {
        auto item = UIManager::CreateItem<WordItem>(ui->aimsWordGrid.Get());
        if (!item) continue;
        item->SetItemData(word);
        item->ChangeSizeByTotal(total);
        battleWordDic[word] = item->sceneObject;
    }
    // BuildBoard reorders the list it is given; sorting a copy keeps the screen's own order.
    std::vector<std::string> sorted = ui->wordList;
    BuildBoard(sorted, ui->wordGrid.Get());
    // A word the board could not hold leaves the game, so it can still be completed.
    for (const std::string& word : droppedWords) {
        if (auto entry = battleWordDic.Find(word))
            if (SceneObject* obj = entry->Get()) SceneObject::Destroy(obj);
        battleWordDic.Erase(word);
        auto& list = ui->wordList;
        list.erase(std::remove(list.begin(), list.end(), word), list.end());
    }
    // Counted after the drops: 9 words with one dropped give 8, and the eighth find ends the game.
    amountOfWords = static_cast<int>(ui->wordList.size());
    ui->ChangeSchedule(0, amountOfWords);
}
