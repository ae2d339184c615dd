#pragma once

#include <set>

#include "app/ui/BaseUI.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "online_sdk/state/Leaderboard.h"

class LeaderBoardsItem;
class PooledScrollRect;
struct TargetSceneObjectInfo;

// The world and friends ranking of leaderboard "id1" (cups). One instance serves the home's leaderboard page,
// where it lives embedded, and a full-screen view opened over the online result; leaving the full-screen view
// puts it back into the home page, cleared and reloading. The world list pages in 10 rows at a time as the
// player scrolls to its end (never past the page at 200); the player's own row is pinned below the list. The
// world list keeps items only for the rows near its view, reused as the player scrolls; its trailing loading row
// follows the last row.
// Offline the lists stay empty and one wait for the login stands until a login arrives.
class LeaderBoardsUI : public BaseUI {
public:
    static constexpr int kLastPageStart = 200;
    static constexpr float kRowHeight = 150;

    engine::ObjectRef backBtn, worldBtn, worldTabBG, worldTabText, friendBtn, friendTabBG, friendTabText, titleFont,
        worldView, worldScroll, worldContent, worldEmptyItem, worldMyPos, worldMyPosEmpty, friendView, friendScroll,
        friendContent, friendMyPos;
    // The rows of the world list in order, each listed whether it has an item now or not.
    std::vector<pvpsdk::LeaderboardMemberinfo> worldInfos;
    int boardsStartIndex = 0;
    int boardsOffset = 10;
    bool canGetList = false;
    bool adaptOneTime = true;
    // The home page's slot "LeaderBoardsView", remembered when the screen is shown inside it.
    engine::ObjectRef fristParent;
    // Raised by Back when set.
    static engine::Event<>& onBackBtnOnclick();

    void OnCreated() override;
    void Active() override;
    // Not a deactivation: the screen goes back into the home page and reloads its first pages.
    void Hide() override;
    void OnShowEffectComplete() override;
    void BackBtnOnlick() override;
    void WordBtnOnlick();
    void FriendBtnOnlick();

    void OnUpdateLeaderboard(const pvpsdk::LeaderboardData& data);
    // Lists a world page that was asked for (the reply's rows at the end of the world list).
    void ListWorldPage(const pvpsdk::LeaderboardData& data);
    void Update();
    void ClearItem();

    // The rows that have an item now, top to bottom (the trailing loading row and the pinned rows not counted):
    // the world list's are those near its view.
    std::vector<LeaderBoardsItem*> WorldRows() const;
    std::vector<LeaderBoardsItem*> FriendRows() const;
    LeaderBoardsItem* WorldOwnRow() const;
    LeaderBoardsItem* FriendOwnRow() const;
    bool WaitingForLogin() const { return m_waitingLogin; }

private:
    void StartWaitLogin();
    void OnLoggedIn();
    void RequestWorldPage(int start);
    LeaderBoardsItem* AddRow(const engine::ObjectRef& parent, const pvpsdk::LeaderboardMemberinfo& info);
    void PinOwnRow(const engine::ObjectRef& slot, const pvpsdk::LeaderboardMemberinfo& info);
    bool Embedded() const;
    void ShowTab(bool world);
    PooledScrollRect* WorldList() const;
    // The world list asks for the item of a row, or for the trailing row after the last one.
    void MakeWorldItem(TargetSceneObjectInfo info);
    // The loading rings of the trailing row and of the own-row placeholder: they turn while rows are on their way
    // and are gone once the list is complete.
    void TurnRings(bool turn);

    bool m_waitingLogin = false;
    // A clear starts a new generation: replies to requests of an earlier one are not listed.
    int m_generation = 0;
    std::set<int> m_expectedWorldStarts;
    bool m_friendsExpected = false;
};
