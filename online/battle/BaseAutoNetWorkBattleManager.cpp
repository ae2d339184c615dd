/*
 * Runs a two-player word battle from opening to result: it opens the screen and places the words,
 * credits each side's finds, settles words claimed by both, and shows the result or starts a
 * rematch. A local selection enters through DetermineWord, which credits the word at once and
 * sends a claim; the opponent's claims enter through DetermineClaimByNet, and both meet in
 * CreditClaim and the rush check. The flags m_battleOpen and m_ended tell a running battle from
 * one awaiting its result and one that is over, and the battle id lets a delayed routine notice
 * that its battle has gone. The seed must be set before a battle opens, because both clients build
 * the same board from one random stream.
 */
#include "online/battle/BaseAutoNetWorkBattleManager.h"

#include <algorithm>
#include <cmath>

#include "app/EngineSlot.h"
#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/platform/FBHelper.h"
#include "app/platform/GameTools.h"
#include "app/services/MusicManager.h"
#include "app/services/TimeManager.h"
#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "board/AddScoreBubbleItem.h"
#include "board/BaseBattleUI.h"
#include "board/BoardGeometry.h"
#include "board/WordItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Image.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/battle/BattleClaim.h"
#include "online/battle/BattleWordChoice.h"
#include "online/battle/OnlineResultScreen.h"
#include "shop/BaseEmojiItem.h"
#include "shop/EmojiListUI.h"

namespace {

// The online difficulty starts at Student in every run.
struct OnlineChoice {
    NetWorkBattleDifficulty nDifficulty = NetWorkBattleDifficulty::Student;
    // Ids of opened battles come from this counter; it lives outside the controllers, so a number
    // is not reused when another one opens the next battle.
    int lastBattleId = 0;
};

}  // namespace

// Returned by reference, so a caller can change the stored choice as well as read it.
NetWorkBattleDifficulty& BaseAutoNetWorkBattleManager::nDifficulty() { return GameState<OnlineChoice>().nDifficulty; }

using engine::Log;
using engine::SceneObject;

namespace {

// Needs a non-null object, unlike SizeOf; AddEffectForWordByNet checks its cells before calling.
engine::Vec2 LocalPos(const SceneObject* obj) {
    auto p = obj->localPosition();
    return {p.x, p.y};
}

// A null object or one without a rect transform counts as size 0 by 0.
engine::Vec2 SizeOf(const SceneObject* obj) {
    auto rect = obj ? obj->rectTransform() : nullptr;
    return rect ? rect->size() : engine::Vec2{0, 0};
}

// Analytics names of the emoji sets: the social-network event prefix and the analytics event prefix.
struct EmojiLabels {
    const char* social;
    // Null means the set has no such event; UmEmojiStatistics then logs the social one alone.
    const char* analytics;
};
// Row order is part of the numbering: row n serves emoji indices 4n to 4n + 3, so moving a row
// would log emojis under another set's name.
constexpr EmojiLabels kEmojiLabels[kEmojiSetCount] = {
    {"Default_", nullptr},      {"SmallHand_", "Emoji_SmallHand_"},   {"Square_", "Emoji_Square_"},
    {"Round_", "Emoji_Round_"}, {"Heart_", "Emoji_Heart_"},           {"Star_", "Emoji_Star_"},
    {"Ninja_", "Emoji_Ninja_"}, {"Bubble_", "Emoji_Bubble_"},         {"Tongue_", "Emoji_Tongue_"},
    {"Mouth_", "Emoji_Mouth_"}, {"OrangeShit_", "Emoji_OrangeShit_"}, {"RedShit_", "Emoji_RedShit_"},
    {"Cat_", "Emoji_Cat_"},
};

}  // namespace

WordItem* BaseAutoNetWorkBattleManager::WordItemOf(const engine::ObjectRef& ref) {
    return ItemHolder::ItemOf<WordItem>(ref);
}

// Can be null when there is no battle screen, so callers test the result before use.
AutoNetWorkBattleUI* BaseAutoNetWorkBattleManager::Screen() const { return UIManager::Get<AutoNetWorkBattleUI>(); }

void BaseAutoNetWorkBattleManager::OnCreated() {
    BaseBattleManager::OnCreated();
    // The network events are wired just once, here, and only if the network manager exists by now;
    // the screen events below do not depend on it.
    if (NetWorkManager* net = NetWorkManager::Instance()) {
        Subscribe(net->onMatchComplete, [this] { OnMatchComplete(); });
        Subscribe(net->onRematchEvent, [this](const auto& m) { OnRematchEvent(m); });
        Subscribe(net->onRematchAgreeEvent, [this](const auto& m) { OnRematchAgreeEvent(m); });
        Subscribe(net->onRematchAgarnstEvent, [this](const auto& m) { OnRematchAgarnstEvent(m); });
        Subscribe(net->onRematchStart, [this](int32_t seed) { TakeRematchSeed(seed); });
        Subscribe(net->onResponse, [this](NetWorkManager::ResponseType type, bool ok) { OnResponse(type, ok); });
    }
    Subscribe(OnlineResultScreen::backBtnOnclick(), [this] { OnBackBtnOnclick(); });
    Subscribe(OnlineResultScreen::newOpponentBtnOnclick(), [this] { OnNewOpponentBtnOnclick(); });
    Subscribe(OnlineResultScreen::settingBtnOnclick(), [this] { OnSettingBtnOnclick(); });
    Subscribe(OnlineResultScreen::rematchBtnOnclick(), [this] { OnRematchBtnOnclick(); });
    Subscribe(OnlineResultScreen::onEmojiBtnOnlick_ResultUI(), [this] { OnEmojiBtnOnlick_ResultUI(); });
    Subscribe(AutoNetWorkBattleUI::onBackBtnOnclick_BattleUI(), [this] { OnBackBtnOnclick_BattleUI(); });
    Subscribe(BaseBattleUI::settingBtnOnclick(), [this] { OnSettingBtnOnclick(); });
    Subscribe(AutoNetWorkBattleUI::onEmojiBtnOnlick_BattleUI(), [this] { OnEmojiBtnOnlick_BattleUI(); });
}

// Expects the random stream to be seeded already for a game between two clients. The order
// matters: the old state is cleared, Refresh fills the word list, the items are created, then the
// words are placed longest first. If the screen can't be shown, only battleInfo has changed.
void BaseAutoNetWorkBattleManager::OpenNetWorkBattleModel(const AutoNetWorkBattleInfo& info) {
    battleInfo = info;
    auto ui = UIManager::Show<AutoNetWorkBattleUI>(UIEffect::RightIn);
    if (!ui) {
        Log::Error("OpenNetWorkBattleModel: no battle screen \"AutoNetWorkBattleUI\"");
        return;
    }
    // Nothing of the battle before reaches this one.
    ClearData();
    m_pendingRematch.reset();
    m_rematchSeed.reset();
    ++m_battleSerial;
    // ShowGameResultUI keeps this id across its waits and gives up when it no longer matches.
    m_battleId = ++GameState<OnlineChoice>().lastBattleId;
    m_ended = false;
    m_sentClaims.clear();
    m_claimsSent = m_claimsToRoom = m_claimsReceived = m_claimsSeenByOpponent = 0;
    // m_openedAt is the zero point for the claim rate check in DetermineClaimByNet.
    m_openedAt = m_lastClaimSentAt = engine::Time::time();
    m_opponentOverRate = false;
    // Must come before the reads of wordList below, which take the words of this battle from the
    // screen.
    ui->Refresh(std::any(info));
    amountOfWords = static_cast<int>(ui->wordList.size());
    currentBattleUIName = "AutoNetWorkBattleUI";
    gridColumns_New = info.columns;
    gridRows_New = info.rows;
    ranksCount = std::max(info.columns, info.rows);
    InitGridDic(currentBattleUIName);
    battleWordDic.Clear();
    leftoverWordDic.Clear();
    battleWordGridsDic.Clear();
    const int total = static_cast<int>(ui->wordList.size());
    // The items are created before the sort further down, so they follow the order Refresh gave
    // and not the placing order.
    for (const std::string& word : ui->wordList) {
        auto item = UIManager::CreateItem<WordItem>(ui->Content.Get());
        if (!item) continue;
        item->SetItemData(word);
        item->ChangeSizeByTotal(total);
        battleWordDic[word] = item->sceneObject;
        leftoverWordDic[word] = item->sceneObject;
    }
    // Longest first; the sort draws nothing, so both clients place in the same order.
    GameTools::DescendingOrderList(ui->wordList);
    for (const std::string& word : ui->wordList) {
        auto placed = GetSuitableGridList(word);
        // Indexing creates the entry, so a word that found no cells still has an empty list here.
        std::vector<engine::ObjectRef>& cells = battleWordGridsDic[word];
        for (auto& [placedWord, list] : placed)
            for (SceneObject* cell : list) cells.push_back(engine::ObjectRef(cell));
    }
    PushRandomInGrid(ui->wordGrid.Get());
    // A word the board could not hold leaves the battle on both clients alike, so it can still be completed.
    for (const std::string& word : droppedWords) {
        if (auto entry = battleWordDic.Find(word))
            if (SceneObject* obj = entry->Get()) SceneObject::Destroy(obj);
        battleWordDic.Erase(word);
        leftoverWordDic.Erase(word);
        battleWordGridsDic.Erase(word);
    }
    // Counted again after the drops, because the battle ends when wordCount equals this number.
    // With 12 words and 1 dropped it is 11; left at 12, finding everything would never end the
    // battle.
    amountOfWords = static_cast<int>(battleWordDic.Size());
    ui->ChangeSchedule(0, amountOfWords);
    // Set last: until here DetermineClaimByNet ignores the opponent's claims, so none can touch a
    // half-built board.
    m_battleOpen = true;
}

void BaseAutoNetWorkBattleManager::InitGridDic(const std::string& name) { BaseBattleManager::InitGridDic(name); }

// Besides drawing, remembers the names of the first and last selected cells, which DetermineWord
// puts in its claim. An empty selection leaves the earlier names in place.
void BaseAutoNetWorkBattleManager::AddEffectForWord(const std::vector<SceneObject*>& wordGrids) {
    BaseBattleManager::AddEffectForWord(wordGrids);
    if (wordGrids.empty()) return;
    startGridName = wordGrids.front()->name();
    endGridName = wordGrids.back()->name();
}

// The word must be in battleWordDic, as the lookup is dereferenced unchecked, and must not be
// credited yet. A word whose item is gone still scores 1.
void BaseAutoNetWorkBattleManager::CreditClaim(const std::string& word, bool own) {
    AutoNetWorkBattleUI* ui = Screen();
    WordItem* item = WordItemOf(*battleWordDic.Find(word));
    if (item) item->SetDone();
    const int score = item ? item->letterScore : 1;
    // Counts the finds of both sides together, since the battle ends when all words are found,
    // whoever found them.
    ++wordCount;
    leftoverWordDic.Erase(word);
    if (own) {
        myBattleScore += score;
        if (ui) ui->SetGreenScore(myBattleScore);
    } else {
        enemyBattleScore += score;
        if (ui) ui->SetRedScore(enemyBattleScore);
    }
}

// For a selection that deserves neither the right nor the wrong effect: one made while
// hungDetermine is set, or a word already found.
void BaseAutoNetWorkBattleManager::DropSelectionSilently() {
    if (AutoNetWorkBattleUI* ui = Screen()) ui->ClearTopWordBar();
    if (SceneObject* bubble = bubbleItem.Get()) bubble->SetActive(false);
}

// Credits a correct word at once without waiting for the opponent's answer; on a guest,
// DetermineClaimByNet may later hand the points to the host. A word not in the battle gets the
// error sound and effect.
void BaseAutoNetWorkBattleManager::DetermineWord(const std::string& selected) {
    if (hungDetermine) {
        DropSelectionSilently();
        return;
    }
    // A claim names its word: the word as selected when it is one of the battle's, its reverse only otherwise
    // (a board may hold both a word and its reverse, and the opponent marks exactly the word named).
    std::string word = selected;
    if (!battleWordDic.Contains(word)) {
        std::string reversed(selected.rbegin(), selected.rend());
        if (battleWordDic.Contains(reversed)) word = reversed;
    }
    AutoNetWorkBattleUI* ui = Screen();
    if (auto entry = battleWordDic.Find(word); entry && m_battleOpen) {
        WordItem* item = WordItemOf(*entry);
        // A word already found, by either side, is neither credited nor claimed a second time.
        if (item && item->IsDown()) {
            DropSelectionSilently();
            return;
        }
        CreditClaim(word, true);
        NetWorkData::WordSearchEvent claim;
        claim.set_type(1);
        claim.set_searchword(word);
        claim.set_startname(startGridName);
        claim.set_endname(endGridName);
        // Unused in WORD messages otherwise: the opponent learns which of its claims this one had seen.
        claim.set_level(m_claimsReceived);
        // Claims are numbered from 1, so a number can be compared with the count of claims the
        // opponent reports as received. The time starts the tie window that LosesTie checks.
        m_sentClaims[word] = SentClaim{++m_claimsSent, engine::Time::time()};
        m_lastClaimSentAt = engine::Time::time();
        // Counts only claims the network manager accepted; ShowGameResultUI skips its tie wait
        // when this stays 0.
        if (NetWorkManager* net = NetWorkManager::Instance(); net && net->SendNetMessage(std::move(claim)))
            ++m_claimsToRoom;
        MusicManager::Play(MusicType::wordFound);
        if (ui) ui->ShowErrorOrRightEffect(true);
        // Runs after CreditClaim, which has raised wordCount and taken the word off the leftovers,
        // so the rush can't double the word that triggered it.
        DetermineWordByAnyway();
        ShowDoubleScoreEffect(0, wordBgImage.Get(), item ? item->letterScore : 1);
        // The found word keeps this capsule; the release step destroys the new one.
        auto image = GameData::Instance().GetWordBgImage(0);
        wordBgImage = engine::ObjectRef(image ? image->sceneObject() : nullptr);
        if (auto capsule = wordBgImage.Get())
            if (ui)
                if (auto container = ui->wordBg.Get()) capsule->SetParent(container, false);
        if (ui) ui->ChangeSchedule(wordCount, amountOfWords);
    } else {
        MusicManager::Play(MusicType::wordFoundError);
        if (ui) ui->ShowErrorOrRightEffect(false);
    }
    firstLetterDic.Erase(word);
    if (wordCount == amountOfWords) EndGame();
}

// For a claim without a seen count. The 0 changes nothing, because the highest count known so far
// is kept.
void BaseAutoNetWorkBattleManager::DetermineWordByNet(const std::string& word, const std::string& startName,
                                                      const std::string& endName) {
    DetermineClaimByNet(word, startName, endName, 0);
}

// True when this guest must give a word it has credited to itself to the host. If the word was
// this side's claim 3 and the host reports having seen 2, the host claimed it without knowing of
// claim 3, so the host wins; a report of 3 means the host's claim came later and is ignored. The
// host and a player against the computer never lose a tie.
bool BaseAutoNetWorkBattleManager::LosesTie(const std::string& word) const {
    if (NetWorkManager::IsPlayerHost() || NetWorkManager::IsGameBot()) return false;
    auto own = m_sentClaims.find(word);
    if (own == m_sentClaims.end()) return false;
    return m_claimsSeenByOpponent < own->second.number && engine::Time::time() - own->second.at <= kTieWindow;
}

// Capsule image 1 marks the opponent's words, 0 this player's own. It is made a child of the word
// background before it is positioned.
void BaseAutoNetWorkBattleManager::DrawOpponentCapsule(const std::string& startName, const std::string& endName) {
    AutoNetWorkBattleUI* ui = Screen();
    auto image = GameData::Instance().GetWordBgImage(1);
    wordBgImageNet = engine::ObjectRef(image ? image->sceneObject() : nullptr);
    if (auto capsule = wordBgImageNet.Get())
        if (ui)
            if (auto container = ui->wordBg.Get()) capsule->SetParent(container, false);
    AddEffectForWordByNet(startName, endName);
}

// Handles one claim from the opponent: first the rate check, then the cells, then a credit or a
// tie. A word not in the battle counts towards the rate but credits nothing.
void BaseAutoNetWorkBattleManager::DetermineClaimByNet(const std::string& word, const std::string& startName,
                                                       const std::string& endName, int32_t seenClaims) {
    // A word from a battle that is no longer on screen (its result is open, or it was left) touches nothing.
    AutoNetWorkBattleUI* ui = Screen();
    if (!m_battleOpen || !ui) {
        Log::Info("DetermineWordByNet: a claim outside a running battle is ignored");
        return;
    }
    if (m_opponentOverRate) return;
    // Counted before the claim is checked, so a malformed or repeated one uses up the allowance
    // too. The same count goes back to the opponent in this side's next claim.
    ++m_claimsReceived;
    const double since = std::max(0.0, engine::Time::time() - m_openedAt);
    // Allows one claim at once and one more per full kClaimInterval. After 2.5 intervals 3 claims
    // are allowed, and a fourth ends the battle.
    if (m_claimsReceived > 1 + static_cast<int>(since / kClaimInterval)) {
        Log::Warning("DetermineWordByNet: the opponent's claim " + std::to_string(m_claimsReceived) + " came " +
                     std::to_string(since) +
                     " s into the battle, faster than anyone plays; the battle ends as if it had left");
        // Set before leaving, so that claims still arriving are dropped at the check above instead
        // of ending the battle again.
        m_opponentOverRate = true;
        if (NetWorkManager* net = NetWorkManager::Instance()) net->LeaveGame();
        OnResponse(NetWorkManager::ResponseType::OTHER_LEAVE, false);
        return;
    }
    // What the opponent says it had received of this side's claims never goes back (an earlier message already
    // owned up to more) and never passes what was sent.
    m_claimsSeenByOpponent = std::max(m_claimsSeenByOpponent, std::clamp(seenClaims, 0, m_claimsSent));
    auto entry = battleWordDic.Find(word);
    if (entry) {
        WordItem* item = WordItemOf(*entry);
        auto start = ParseGridName(startName);
        auto end = ParseGridName(endName);
        // Both names must parse before Spells may dereference them, and both cells must exist on
        // this board.
        if (!start || !end || !gridDic.Contains(startName) || !gridDic.Contains(endName) ||
            !BattleClaim::Spells(layout, *start, *end, word)) {
            // A bad claim for a word already found is dropped without a log entry.
            if (!(item && item->IsDown()))
                Log::Warning("DetermineWordByNet: the opponent's claim of " + word +
                             " does not run between the cells it names; dropped");
            return;
        }
        // The word stays found whoever gets it, so a tie moves only the points and draws the
        // capsule; wordCount and the progress must not change again.
        if (item && item->IsDown()) {
            if (LosesTie(word)) {
                // Both claims were on their way at once: the host's counts, on both screens.
                const int score = item->letterScore;
                // With the entry gone LosesTie returns false for this word, so a repeated claim
                // can't move the points twice.
                m_sentClaims.erase(word);
                myBattleScore -= score;
                enemyBattleScore += score;
                ui->SetGreenScore(myBattleScore);
                ui->SetRedScore(enemyBattleScore);
                DrawOpponentCapsule(startName, endName);
                Log::Info("DetermineWordByNet: " + word + " was claimed on both sides at once; it goes to the host");
            }
            return;
        }
        // Read before the rush check and passed on, so the bubble shows the points the opponent
        // was credited with.
        const int score = item ? item->letterScore : 1;
        CreditClaim(word, false);
        DrawOpponentCapsule(startName, endName);
        DetermineWordByAnyway();
        ShowDoubleScoreEffect(1, wordBgImageNet.Get(), score);
        ui->ChangeSchedule(wordCount, amountOfWords);
    }
    firstLetterDic.Erase(word);
    if (wordCount == amountOfWords) EndGame();
}

// Lays the capsule from the centre of one cell to the other, using the first cell's height for its
// thickness. If a cell or the capsule is missing, nothing is drawn and no sound plays.
void BaseAutoNetWorkBattleManager::AddEffectForWordByNet(const std::string& startName, const std::string& endName) {
    auto start = gridDic.Find(startName);
    auto end = gridDic.Find(endName);
    SceneObject* first = start ? start->Get() : nullptr;
    SceneObject* last = end ? end->Get() : nullptr;
    SceneObject* capsule = wordBgImageNet.Get();
    if (!first || !last || !capsule) return;
    const CapsulePlacement c = CapsuleFor(LocalPos(first), LocalPos(last), SizeOf(first).y);
    capsule->SetLocalPosition({c.position.x, c.position.y, 0});
    capsule->SetLocalEulerAngles({0, 0, c.angleDegrees});
    if (auto rect = capsule->rectTransform()) rect->sizeDelta = c.size;
    MusicManager::Play(MusicType::enemycorrect);
}

// Starts the rush when the number of unfound words reaches startDouble. It is called after each
// credit, whichever side found the word, so both clients reach it at the same count.
void BaseAutoNetWorkBattleManager::DetermineWordByAnyway() {
    AutoNetWorkBattleUI* ui = Screen();
    // The rush belongs to a running battle; after this client's end nothing more is doubled.
    if (!ui || m_ended) return;
    const int open = static_cast<int>(battleWordDic.Size()) - wordCount;
    // Equality rather than "at most" makes the rush fire once. With 10 words and startDouble 3 it
    // fires on the seventh find, and the eighth leaves 2 and passes by.
    if (open != ui->info.startDouble) return;
    ui->ShowRushTimeAnimation();
    std::vector<WordItem*> items;
    std::vector<int> scores;
    for (const auto& [word, ref] : leftoverWordDic) {
        WordItem* item = WordItemOf(ref);
        items.push_back(item);
        // An entry whose item is gone can never be doubled.
        scores.push_back(item ? item->letterScore : 0);
    }
    // Choose returns positions in scores, so items and scores must stay parallel, with an entry
    // even for a missing item. The picks draw from the shared random stream.
    for (size_t at : BattleRush::Choose([] { return GameManager::GetPseudoRandom(); }, scores, ui->info.doubleCount))
        items[at]->SetLetterScore(2);
}

// Shows a bubble only for a score of 2 or more, placed by the capsule's direction near its end.
void BaseAutoNetWorkBattleManager::ShowDoubleScoreEffect(int player, SceneObject* targetImage, int score) {
    if (score < 2 || !targetImage) return;
    AutoNetWorkBattleUI* ui = Screen();
    auto bubble = UIManager::CreateItem<AddScoreBubbleItem>(nullptr);
    if (!bubble || !ui) return;
    bubble->ShowAddScoreEffect(score, player);
    SceneObject* obj = bubble->sceneObject.Get();
    if (!obj) return;
    if (auto grids = ui->parentGrid.Get()) obj->SetParent(grids, false);
    const float w = SizeOf(targetImage).x;
    const engine::Vec3 p = targetImage->localPosition();
    const float u = unitX - 20;
    // Half the capsule's length projected on one axis at 45 degrees: a width of 200 gives about
    // 70.7.
    const float s = std::sqrt(w * w / 2) / 2;
    // Brings the angle into 0 to below 360, so -45 becomes 315 and matches its case below.
    const float rotation = std::fmod(std::fmod(targetImage->localEulerAngles().z, 360.0f) + 360.0f, 360.0f);
    auto near = [rotation](float angle) { return std::fabs(rotation - angle) < 0.1f; };
    engine::Vec3 at{0, 0, 0};
    // Testing 360 as well catches an angle just under a full turn, such as 359.95. With w 300 and
    // u 80 the bubble sits 110 right of the capsule's centre and 80 above it.
    if (near(0) || near(360))
        at = {p.x + w / 2 - u / 2, p.y + u, 0};
    else if (near(180))
        at = {p.x - w / 2 + u / 2, p.y + u, 0};
    else if (near(90) || near(270))
        at = {p.x, p.y + u / 2 + w / 2, 0};
    else if (near(45))
        at = {p.x + s - u / 2, p.y + s + u, 0};
    else if (near(135))
        at = {p.x - s + u / 2, p.y + s + u, 0};
    else if (near(225))
        at = {p.x - s + u / 2, p.y - s + 2 * u, 0};
    else if (near(315))
        at = {p.x + s - u / 2, p.y - s + 2 * u, 0};
    obj->SetLocalPosition(at);
}

void BaseAutoNetWorkBattleManager::JudgmentIsOver() {
    if (wordCount == amountOfWords) EndGame();
}

// Does nothing for a battle already ended or left, so a repeated call can't start a second result.
// m_battleOpen stays true until the result shows, which lets a late claim from the host still
// settle a tie.
void BaseAutoNetWorkBattleManager::EndGame() {
    if (m_ended || !m_battleOpen) return;
    m_ended = true;
    if (AutoNetWorkBattleUI* ui = Screen()) ui->StopBattle();
    CloseBattleDialogs();
    OnBattleClosed();
    wordCount = 0;
    if (auto host = TimeManager::Instance()) engine::StartRoutine(host, ShowGameResultUI(m_battleId));
}

bool BaseAutoNetWorkBattleManager::IsBattleDialog(PopupsType kind) {
    switch (kind) {
        case PopupsType::LEAVE_BATTLE:
        case PopupsType::OPPONENT_LEFT:
        case PopupsType::OPPONENT_LOST:
        case PopupsType::FRIEND_LEFT:
        case PopupsType::FRIEND_LOST:
            return true;
        default:
            return false;
    }
}

void BaseAutoNetWorkBattleManager::CloseBattleDialogs() {
    auto popups = UIManager::Get<PopupsUI>();
    // Popups of other kinds stay open.
    if (!popups || !popups->isActive() || !IsBattleDialog(popups->popupsType)) return;
    // At once: a dialog sliding out would still take a tap.
    UIManager::Hide("PopupsUI", UIEffect::Nothing);
}

// Waits a second, and on a guest longer if needed, until the tie window of its last claim has
// passed. Then it closes the battle, shows the result and clears what is left.
engine::Routine BaseAutoNetWorkBattleManager::ShowGameResultUI(int battle) {
    co_await engine::WaitSeconds{1};
    // A guest's own claim may still lose a tie to the host's: its result waits until none can come.
    if (battle == m_battleId && m_claimsToRoom > 0 && !NetWorkManager::IsPlayerHost() && !NetWorkManager::IsGameBot()) {
        const double left = m_lastClaimSentAt + kTieWindow - engine::Time::time();
        if (left > 0) co_await engine::WaitSeconds{left};
    }
    // A battle left meanwhile, or a new one opened, shows no result of this one.
    if (battle != m_battleId || !m_battleOpen) co_return;
    m_battleOpen = false;
    // A seed kept for a rematch asked before this result is stale from here on.
    m_rematchSeed.reset();
    // ClearData, run by OnBattleUIHide, zeroes the members, while the friend record below still
    // needs the final scores after the result screen has been shown.
    const int mine = myBattleScore;
    const int theirs = enemyBattleScore;
    GameData& data = GameData::Instance();
    if (auto result = UIManager::Show<OnlineResultScreen>(UIEffect::RightIn)) {
        result->Refresh(mine, theirs, NetWorkManager::IsGameFacebook());
        // An opponent who left after this side's end is gone from the room too.
        result->ShowUIByType(
            OpponentLeftRoom() ? GameResultShowType::NewOpponent : GameResultShowType::Rematch_NewOpponent, "");
    }
    if (NetWorkManager::IsGameFacebook() && data.playerList.size() >= 2) {
        // A tie counts for the friend.
        const GamePlayer& other = data.playerList[NetWorkManager::IsPlayerHost() ? 1 : 0];
        data.SaveFriendRecord(other.id, theirs >= mine);
    }
    wordCount = 0;
    myBattleScore = 0;
    enemyBattleScore = 0;
    // Nothing of this battle is touched again: late claims are ignored from here on.
    battleWordDic.Clear();
    leftoverWordDic.Clear();
    battleWordGridsDic.Clear();
    if (auto home = UIManager::GetUIInstance("MainUI_Second")) home->Refresh(std::any(data.gamePlayer));
}

// A seed can come before or after the rematch is agreed. If the agreement is in, the waiting
// battle opens now; if it is only asked for, the seed is kept for StartRematchBattle; otherwise it
// is dropped.
void BaseAutoNetWorkBattleManager::TakeRematchSeed(int32_t seed) {
    if (m_battleOpen && !m_ended) {
        Log::Info("BattleManager: a start message in a running battle is not a rematch seed; ignored");
        return;
    }
    if (!WantsRematchSeed()) {
        Log::Info("BattleManager: a rematch seed while no rematch is asked or agreed is dropped");
        return;
    }
    if (!m_pendingRematch) {
        // Asked and not yet answered: the host's seed came before its agreement.
        m_rematchSeed = seed;
        return;
    }
    // Must be a copy, because the reset below and OpenNetWorkBattleModel both empty the optional
    // that holds it.
    const AutoNetWorkBattleInfo info = *m_pendingRematch;
    m_pendingRematch.reset();
    m_rematchSeed.reset();
    GameManager::SetRandomBySeed(seed);
    OpenNetWorkBattleModel(info);
    OnRematchOpened();
}

void BaseAutoNetWorkBattleManager::StartRematchBattle(const AutoNetWorkBattleInfo& info) {
    NetWorkManager* net = NetWorkManager::Instance();
    // Against the computer the stream goes on without a new seed; the host draws one and sends it; a guest whose
    // seed is already in opens now, else when it comes.
    const bool openNow =
        NetWorkManager::IsGameBot() || !net || NetWorkManager::IsPlayerHost() || m_rematchSeed.has_value();
    if (!openNow) {
        m_pendingRematch = info;
        // Each wait gets its own number, so a timeout left from an earlier rematch can't cancel
        // this one.
        const int wait = ++m_seedWait;
        if (auto host = TimeManager::Instance()) engine::StartRoutine(host, AwaitRematchSeed(wait));
        return;
    }
    if (m_rematchSeed && !NetWorkManager::IsPlayerHost()) GameManager::SetRandomBySeed(*m_rematchSeed);
    m_rematchSeed.reset();
    // The host's seed goes out before its own board is built, and a failed send is logged without
    // stopping the host's battle.
    if (!NetWorkManager::IsGameBot() && net && NetWorkManager::IsPlayerHost() && !net->SendRematchStart())
        Log::Warning("StartRematchBattle: the rematch seed could not be sent");
    OpenNetWorkBattleModel(info);
    OnRematchOpened();
}

engine::Routine BaseAutoNetWorkBattleManager::AwaitRematchSeed(int wait) {
    co_await engine::WaitSeconds{kRematchSeedWait};
    // Ends quietly if the seed came, which empties m_pendingRematch, or if a cancel or a newer
    // wait changed the number. Wait 4, for instance, does nothing once m_seedWait is 5.
    if (wait != m_seedWait || !m_pendingRematch) co_return;
    m_pendingRematch.reset();
    Log::Warning("BattleManager: no rematch seed from the host in 10 s; the rematch is off");
    OnRematchSeedMissing();
}

void BaseAutoNetWorkBattleManager::CancelPendingRematch() {
    m_pendingRematch.reset();
    m_rematchSeed.reset();
    ++m_seedWait;
}

// Ends the battle without a result. With m_ended set EndGame does nothing, and with m_battleOpen
// false a result routine already waiting stops after its wait.
void BaseAutoNetWorkBattleManager::AbandonBattle() {
    m_pendingRematch.reset();
    m_rematchSeed.reset();
    ++m_seedWait;
    m_battleOpen = false;
    m_ended = true;
    if (AutoNetWorkBattleUI* ui = Screen()) ui->StopBattle();
    OnBattleClosed();
    battleWordDic.Clear();
    leftoverWordDic.Clear();
    battleWordGridsDic.Clear();
}

void BaseAutoNetWorkBattleManager::OnBattleUIHide() { ClearData(); }

void BaseAutoNetWorkBattleManager::ClearData() {
    BaseBattleManager::ClearData();
    myBattleScore = 0;
    enemyBattleScore = 0;
}

// Each side has one bubble slot, 0 for the own left-hand positions and 1 for the opponent's, and a
// new emoji destroys the one before it. A negative index changes nothing, and only own emojis are
// counted in the statistics.
void BaseAutoNetWorkBattleManager::ShowEmojiByIndexAndPosition(EmojiItemPosition position, int index) {
    if (index < 0) return;
    const bool own = position == EmojiItemPosition::LeftUp || position == EmojiItemPosition::LeftBottom;
    engine::ObjectRef& bubble = m_bubbles[own ? 0 : 1];
    if (engine::SceneObject* old = bubble.Get()) engine::SceneObject::Destroy(old);
    bubble = engine::ObjectRef();
    BaseEmojiItem* item = UIManager::CreateItem<BaseEmojiItem>(BaseEmojiItem::TemplateForIndex(index), nullptr);
    if (own) UmEmojiStatistics(index);
    if (item) {
        bubble = item->sceneObject;
        item->ShowEmoji(position, index % 4);
    }
}

// Returns null when the picker can't be shown, so the caller must check it.
EmojiListUI* BaseAutoNetWorkBattleManager::ShowEmojiListByTypeAndPositon(EmojiType type, EmojiListPosition position) {
    auto picker = UIManager::Show<EmojiListUI>(UIEffect::Nothing);
    if (picker) picker->SetType(type, position);
    return picker;
}

// Splits the index into a set of four and a place in it. Index 26 is set 6, place 2, and logs
// "Ninja_26" and "Emoji_Ninja_3_use": the first name carries the whole index, the second the place
// counted from 1.
void BaseAutoNetWorkBattleManager::UmEmojiStatistics(int index) {
    if (index < 0) return;
    const int set = index / 4;
    const int k = index % 4;
    if (set >= kEmojiSetCount) return;
    const EmojiLabels& labels = kEmojiLabels[set];
    FBHelper::FBLogEvent(std::string(labels.social) + std::to_string(index), false, 0, {});
    if (labels.analytics) GameTools::UmenStatistics(std::string(labels.analytics) + std::to_string(k + 1) + "_use");
}
