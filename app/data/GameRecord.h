#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "app/data/GameFriends.h"
#include "app/data/GamePlayer.h"
#include "engine/core/OrderedMap.h"

struct OnlinePlayer;
class NetWorkBridge;
class GameTables;

// The player's record and the head-to-head records against friends, and their sync: the record is kept in the
// preference "infos", reconciled with the account's online copy after a login and uploaded once reconciled; a
// friend's record goes up once its online copy has been read in this run.
class GameRecord {
public:
    // The owned-category list follows the category table.
    explicit GameRecord(const GameTables& tables);
    GameRecord(const GameRecord&) = delete;
    GameRecord& operator=(const GameRecord&) = delete;

    GamePlayer gamePlayer;
    engine::OrderedMap<uint64_t, GameFriends> friendDic;

    // Reads the preference "infos"; false when it is empty or does not parse (the record in memory stays, and
    // unreadable text is first kept aside under "infos_unreadable").
    bool ReadFromLocal();
    // Raises dataVersion and writes the record to "infos"; once this account's online copy has been reconciled
    // (ReadFromNet) it also takes the account's identity and uploads the record, profile and cup count.
    void Save();
    // Reconciles the record with the account's online copy after a login; true when the record in memory was
    // replaced. The local record is kept unless the online copy belongs to another player id or carries a
    // higher dataVersion; a kept record is uploaded, an adopted one written locally at once.
    bool ReadFromNet();
    // Whether a Facebook login brought another account's record while the local one has progress.
    bool NeedAskSynchronize() const;
    // Fills an empty owned-category list: 1 for the first 20 categories of GameWordDic, 0 for the rest.
    void InitCategoriesHaveList();
    // Counts one head-to-head result against a friend in friendDic. The friend's record is uploaded only once
    // it has been read from the online store during this run and while connected; otherwise the change is kept
    // in the preference "friendRecordsPending" and goes on top of the online record when it can be sent.
    void SaveFriendRecord(uint64_t friendID, bool friendWin);
    // Replaces the friendDic entries not yet read in this run by what the online store holds (a friend it has
    // no record of starts at zero), adds the kept changes and uploads those; false when not connected.
    bool ReadFriendRecordFromNet();
    // Adds a friend's head-to-head record when there is none; a record already held keeps its scores.
    void AddFriendRecord(uint64_t friendId, const std::string& friendName);
    // Sends every kept head-to-head change on top of the online record of its friend; run at each connection.
    void SendPendingFriendRecords();
    // The record of the map's "infos", or a new record when it has none (or it does not parse).
    static GamePlayer CreateByJson(const std::map<std::string, std::string>& infos);
    // The player id whose online copy has been reconciled during this run; 0 before any.
    uint64_t reconciledPlayerId() const { return m_reconciledPlayerId; }
    // Every login and every lost connection starts over: until the next ReadFromNet, Save stays local, even
    // for the same account (its online copy may have moved on meanwhile).
    void ForgetReconciliation() { m_reconciledPlayerId = 0; }
    // The player chose this device's record for the logged-in account: it is saved and uploaded as the
    // account's at once. Nothing happens without a connected account.
    void ReconcileKeepingLocal();

private:
    void TakeAccountIdentity(const OnlinePlayer& player);
    void EnsureDefaultsOwned();
    // Keeps a copy of a saved record that could not be read in full, beside the earlier copies.
    static void KeepUnreadableRecord(const std::string& infos, const std::string& why);
    void Upload(NetWorkBridge& net);

    const GameTables& m_tables;
    uint64_t m_reconciledPlayerId = 0;
    // An upload of the record waits for the write of the batch it was saved in.
    bool m_uploadAfterWrite = false;
    // Friends whose online head-to-head record was read during this run.
    std::set<uint64_t> m_friendRecordsRead;
};
