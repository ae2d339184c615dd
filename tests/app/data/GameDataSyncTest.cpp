/*
 * Checks how the player's record moves between memory, the preference store on disk and the online
 * bridge. The fixture installs a scripted bridge, so a test sets what the service holds, calls
 * GameData and then compares three places: the live record, the text stored under "infos" and the
 * uploads the bridge recorded. ReadFromNet has to run for the logged-in account before Save may
 * upload, so many tests call it first and then clear the recorded uploads. The later tests cover
 * damaged local text, which is copied aside, and friend scores, which wait in the store until they
 * can be added to the online record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/data/LocalPrefsHelper.h"
#include "app/data/NetWorkBridge.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/Rig.h"

namespace {

// The online bridge as the player data sees it, with a scripted account and store, recording what is sent.
class FakeNetWork : public NetWorkBridge {
public:
    bool connected = true;
    std::optional<OnlinePlayer> player;
    // Empty means the service gave no profile at all. That differs from a profile without an
    // "infos" value, and ReadFromNet must tell the two apart: only the second lets the local
    // record go up.
    std::optional<OnlineCustomData> info;
    bool leaderboardSends = true;

    std::vector<std::map<std::string, std::string>> updates;
    struct User {
        int32_t level, score, win, lose;
    };
    std::vector<User> users;
    std::vector<int32_t> submitted;

    bool IsConnectPVP() const override { return connected; }
    // The pointer refers into the optional above, so it follows later changes to player and
    // becomes null once that is empty.
    const OnlinePlayer* GetPlayer() const override { return player ? &*player : nullptr; }
    std::optional<OnlineCustomData> GetInfo() const override { return info; }
    void UpdateInfo(const std::map<std::string, std::string>& values) override { updates.push_back(values); }
    void UpdateInfo_User(int32_t level, int32_t score, int32_t win, int32_t lose) override {
        users.push_back({level, score, win, lose});
    }
    bool SubmitLeaderboard(int32_t score) override {
        submitted.push_back(score);
        // The score is recorded even when the answer is false, so a failed submission still shows
        // as an attempt.
        return leaderboardSends;
    }
};

constexpr uint64_t kAccount = 77;

class GameDataSyncTest : public ::testing::Test {
protected:
    // Members are built in this order: the rig has to exist before its preference store can be
    // taken in the next line.
    rig::Rig rig{rig::RigOptions{.preferences = true}};
    engine::PreferenceStore* store = &rig.preferences();
    FakeNetWork net;
    GameData& data = GameData::Instance();

    GameDataSyncTest() {
        NetWorkBridge::SetCurrent(&net);
        net.player = OnlinePlayer{kAccount, "Ann", "https://pictures.example/ann.png", "fr", 1};
    }
    // The body runs before net is destroyed, so the global bridge pointer never outlives the
    // object it points to.
    ~GameDataSyncTest() override { NetWorkBridge::SetCurrent(nullptr); }

    // Builds the JSON text of a record with just an id, a version and coins. The name stays empty,
    // which lets the tests see when the account's name was filled in.
    static std::string Record(uint64_t id, uint64_t version, int32_t coin) {
        GamePlayer p(id);
        p.dataVersion = version;
        p.coin = coin;
        return p.ToJson();
    }
    // Publishes a profile for the given owner. Passing nullopt leaves out "infos", which stands
    // for an account that has not stored a record yet.
    void Online(std::optional<std::string> infos, uint64_t owner = kAccount) {
        OnlineCustomData d;
        d.ownerPlayerId = owner;
        if (infos) d.values["infos"] = *infos;
        net.info = d;
    }
    // Parses what the store holds now, not the live record. The result is empty when the stored
    // text cannot be read.
    std::optional<GamePlayer> Stored() const { return GamePlayer::FromJson(store->GetString("infos")); }
};

TEST_F(GameDataSyncTest, ReadFromNetKeepsOrAdoptsByIdAndVersion) {
    enum class Server { Unavailable, OtherOwner, NoInfos, Unreadable, Record, Disconnected };
    // A row describes both copies and the outcome. A local id of 0 is a record that was never tied
    // to an account. With equal ids the online copy wins only with a higher version: 6 against 5
    // replaces, while 5 against 5 keeps the local one. With different ids the online copy wins
    // even at 4 against 9.
    struct Case {
        const char* name;
        uint64_t localId, localVersion;
        Server server;
        uint64_t onlineId, onlineVersion;
        bool replaced;     // ReadFromNet's answer
        int32_t coin;      // the record's coins afterwards (local 500, online 900)
        bool uploaded;     // the kept record went out
        uint64_t idAfter;  // the record's id afterwards
    };
    const Case cases[] = {
        {"no infos online: local kept, stamped, uploaded", 0, 3, Server::NoInfos, 0, 0, false, 500, true, kAccount},
        {"online copy unavailable", 0, 3, Server::Unavailable, 0, 0, false, 500, false, 0},
        {"profile of another player", 0, 3, Server::OtherOwner, 0, 0, false, 500, false, 0},
        {"online copy unreadable", 0, 3, Server::Unreadable, 0, 0, false, 500, false, 0},
        {"not connected", 0, 3, Server::Disconnected, 0, 0, false, 500, false, 0},
        {"same id, online lower version", kAccount, 5, Server::Record, kAccount, 4, false, 500, true, kAccount},
        {"same id, same version", kAccount, 5, Server::Record, kAccount, 5, false, 500, true, kAccount},
        {"same id, online higher version", kAccount, 5, Server::Record, kAccount, 6, true, 900, false, kAccount},
        {"never logged in yields to the account", 0, 9, Server::Record, kAccount, 4, true, 900, false, kAccount},
        {"another id, lower version: online wins", 55, 9, Server::Record, kAccount, 4, true, 900, false, kAccount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.gamePlayer = GamePlayer(c.localId);
        data.gamePlayer.dataVersion = c.localVersion;
        data.gamePlayer.coin = 500;
        // The store starts with the local record, so the disk check below also holds for the rows
        // where ReadFromNet writes nothing.
        store->SetString("infos", data.gamePlayer.ToJson());
        net.updates.clear();
        net.connected = c.server != Server::Disconnected;
        switch (c.server) {
            case Server::Unavailable:
                net.info.reset();
                break;
            case Server::OtherOwner:
                // The owner 1234 differs from the account 77, so this profile must be neither
                // adopted nor overwritten, although the record inside carries the right id.
                Online(Record(kAccount, 1, 900), 1234);
                break;
            case Server::NoInfos:
                Online(std::nullopt);
                break;
            case Server::Unreadable:
                // Text cut off in the middle. It must not count as "no infos online", or the
                // upload that follows would overwrite a record that does exist on the server.
                Online(std::string("{\"coin\":9"));
                break;
            case Server::Record:
            case Server::Disconnected:
                // The disconnected row gets an online record too, so that only the connection
                // state can explain why nothing is read.
                Online(Record(c.onlineId, c.onlineVersion, 900));
                break;
        }
        EXPECT_EQ(data.ReadFromNet(), c.replaced);
        EXPECT_EQ(data.gamePlayer.coin, c.coin);
        EXPECT_EQ(data.gamePlayer.id, c.idAfter);
        // An assertion that stops the test, because the first upload is read further down.
        ASSERT_EQ(net.updates.size(), c.uploaded ? 1u : 0u);
        auto stored = Stored();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->coin, c.coin);  // an adopted copy is on disk at once
        if (c.uploaded) {
            auto sent = GamePlayer::FromJson(net.updates[0].at("infos"));
            ASSERT_TRUE(sent);
            EXPECT_EQ(sent->coin, 500);
            EXPECT_EQ(sent->id, kAccount);
            EXPECT_EQ(sent->name, "Ann");
            // Keeping the local record counts as a save, so its version grows by one before it is
            // sent: 3 becomes 4. For equal versions of 5 the upload carries 6 and is newer than
            // the copy it replaces.
            EXPECT_EQ(sent->dataVersion, c.localVersion + 1);
        }
        // An adopted record arrives without a name, so finding "Ann" here proves that the name and
        // picture come from the logged-in player in both directions.
        if (c.idAfter == kAccount) {
            EXPECT_EQ(data.gamePlayer.name, "Ann");
            EXPECT_EQ(data.gamePlayer.imgUrl, "https://pictures.example/ann.png");
        }
    }
}

TEST_F(GameDataSyncTest, SaveStaysLocalUntilTheAccountWasReconciled) {
    data.Save();
    EXPECT_TRUE(net.updates.empty());
    EXPECT_EQ(data.gamePlayer.id, 0u);  // no identity before the reconciliation
    // The local write still happens and raises the version from 0 to 1; only the upload is held
    // back.
    EXPECT_EQ(Stored()->dataVersion, 1u);

    Online(std::nullopt);
    data.ReadFromNet();
    // ReadFromNet has just uploaded the kept record itself. Its traces are cleared so that the
    // counts below belong to the next Save alone.
    net.updates.clear();
    net.users.clear();
    net.submitted.clear();
    // The widths of the first six levels add up to 15 + 30 + 45 + 60 + 75 + 85 = 310, so this is
    // the first point of level 7.
    data.gamePlayer.exp = 310;  // level 7
    data.gamePlayer.cupCount = 64;
    data.gamePlayer.winCount = 3;
    data.gamePlayer.totalNumber = 8;
    data.Save();
    ASSERT_EQ(net.updates.size(), 1u);
    // The same text goes to both places, so the version on the server equals the one on disk.
    EXPECT_EQ(net.updates[0].at("infos"), store->GetString("infos"));
    ASSERT_EQ(net.users.size(), 1u);
    EXPECT_EQ(net.users[0].level, 7);
    EXPECT_EQ(net.users[0].score, 64);
    EXPECT_EQ(net.users[0].win, 3);
    // Losses are not stored in the record; they are derived as games played minus wins, here 8 - 3
    // = 5.
    EXPECT_EQ(net.users[0].lose, 5);
    EXPECT_EQ(net.submitted, std::vector<int32_t>{64});

    // The same account again after a new login or a lost connection: nothing goes up before its reconciliation.
    data.ForgetReconciliation();
    net.updates.clear();
    data.Save();
    EXPECT_TRUE(net.updates.empty());
    data.ReadFromNet();
    net.updates.clear();
    data.Save();
    EXPECT_EQ(net.updates.size(), 1u);

    // Another account logs in: its reconciliation has not run, so nothing of the record goes to it.
    net.player = OnlinePlayer{88, "Bob", "", "us", 1};
    net.updates.clear();
    data.Save();
    EXPECT_TRUE(net.updates.empty());
    // The record keeps its old owner's id. Only the reconciliation may give it another one, not a
    // save made while a different player is logged in.
    EXPECT_EQ(data.gamePlayer.id, kAccount);
}

// A grant saves the record inside one batch with its marks: the online copy goes up once, after that write, so it
// is never ahead of the disk.
TEST_F(GameDataSyncTest, SavesInABatchGoUpOnceAfterTheBatchsWrite) {
    Online(std::nullopt);
    data.ReadFromNet();
    net.updates.clear();
    std::vector<size_t> uploadsAtWrite;
    // The hook runs just before the new file takes the place of the old one. It notes how many
    // uploads have been made by then, and returning true lets the write go on.
    store->files().beforeRename = [&](const std::filesystem::path&) {
        uploadsAtWrite.push_back(net.updates.size());
        return true;
    };
    {
        // While the batch lives, writes and uploads are both held back. Its end at the closing
        // brace writes the file first and then releases one upload.
        LocalPrefsHelper::Batch batch;
        data.gamePlayer.coin += 100;
        data.Save();
        LocalPrefsHelper::SaveIntData("fBFreeCoin", 1);
        data.gamePlayer.coin += 20;
        data.Save();
        EXPECT_TRUE(net.updates.empty());
        EXPECT_TRUE(uploadsAtWrite.empty());
    }
    // Without this check the loop below would pass on an empty list, even if the hook had never
    // been called.
    ASSERT_FALSE(uploadsAtWrite.empty());
    for (size_t seen : uploadsAtWrite) EXPECT_EQ(seen, 0u);
    ASSERT_EQ(net.updates.size(), 1u);
    // A second store opened on the same folder reads the file itself, so values that exist only in
    // the first store's memory cannot satisfy the checks.
    const engine::PreferenceStore disk(rig.dataFolder());
    EXPECT_EQ(net.updates[0].at("infos"), disk.GetString("infos"));
    // Both grants, 100 and 20, are in the one written record, so the single upload carries the
    // final state and not that of the first Save.
    EXPECT_EQ(GamePlayer::FromJson(disk.GetString("infos"))->coin, data.gamePlayer.coin);
    EXPECT_EQ(disk.GetInt("fBFreeCoin"), 1);
    // Outside a batch a save still goes up at once.
    data.Save();
    EXPECT_EQ(net.updates.size(), 2u);
}

TEST_F(GameDataSyncTest, OfflineSaveOfANewRecordAndAFailedLeaderboardSubmission) {
    net.connected = false;
    data.Save();
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dataVersion, 1u);
    EXPECT_EQ(stored->coin, 100);
    EXPECT_EQ(stored->cupCount, 30);
    EXPECT_TRUE(net.updates.empty());

    net.connected = true;
    Online(std::nullopt);
    // A refused leaderboard score is only logged. Here it is ReadFromNet that triggers the
    // submission, because it uploads the local record it keeps.
    net.leaderboardSends = false;
    data.ReadFromNet();
    EXPECT_TRUE(rig.log().Contains("排行榜上传失败"));
}

TEST_F(GameDataSyncTest, AdoptedRecordGetsDefaultsAndCategories) {
    // There are 22 categories, two more than the 20 that a record owns from the start, so the list
    // shows both values.
    for (int i = 0; i < 22; ++i) data.GameWordDic.Set("Category" + std::to_string(i), {"WORD"});
    GamePlayer online(kAccount);
    online.dataVersion = 2;
    // Emoji 0 is missing here and gets added in front, while "Avator_0" is already in the list
    // below and must stay where it is, without a second copy.
    online.emojiHaveList = {3, 4};
    online.shopAvatorHaveList = {"Avator_7", "Avator_0"};
    online.name = "bad name";
    // An empty country is filled from the logged-in player, whose country is "fr".
    online.country = "";
    // Bytes from the service that are not valid UTF-8.
    std::string text = online.ToJson();
    // The byte C3 opens a two-byte character, but 28 is a plain "(" and cannot continue it; FF is
    // never valid in UTF-8. The bytes go into the finished text, so the JSON writer does not have
    // to accept them.
    text.replace(text.find("bad name"), 8, "bad \xC3\x28 x\xFF");
    Online(text);
    EXPECT_TRUE(data.ReadFromNet());
    EXPECT_EQ(data.gamePlayer.emojiHaveList, (std::vector<int32_t>{0, 3, 4}));
    EXPECT_EQ(data.gamePlayer.shopAvatorHaveList, (std::vector<std::string>{"Avator_7", "Avator_0"}));
    EXPECT_EQ(data.gamePlayer.country, "fr");
    std::vector<int32_t> categories(20, 1);
    categories.push_back(0);
    categories.push_back(0);
    EXPECT_EQ(data.gamePlayer.categoriesHaveList, categories);

    // The bad bytes were replaced before parsing.
    OnlineCustomData d;
    d.ownerPlayerId = kAccount;
    d.values["infos"] = text;
    GamePlayer parsed = GameData::CreateByJson(d.values);
    // The two bad bytes each become the replacement character EF BF BD, while the "(" after the
    // first survives.
    EXPECT_EQ(parsed.name, "bad \xEF\xBF\xBD( x\xEF\xBF\xBD");
    // Values without "infos" give a new record with its 100 coins.
    EXPECT_EQ(GameData::CreateByJson({}).coin, 100);
}

TEST_F(GameDataSyncTest, UnreadableLocalRecordIsKeptAside) {
    store->SetString("infos", "{\"coin\":12");
    EXPECT_FALSE(data.ReadFromLocal());
    // The damaged text is copied to a key of its own before anything can overwrite "infos". The
    // record in memory then has the values of a new one.
    EXPECT_EQ(store->GetString("infos_unreadable"), "{\"coin\":12");
    EXPECT_TRUE(rig.log().ContainsPart("\"infos\" is unreadable"));
    EXPECT_EQ(data.gamePlayer.coin, 100);
    // This save replaces the damaged "infos", and the copy has to survive it.
    data.Save();
    EXPECT_EQ(store->GetString("infos_unreadable"), "{\"coin\":12");
}

TEST_F(GameDataSyncTest, EveryDamagedRecordKeepsItsOwnCopy) {
    store->SetString("infos", "{\"coin\":12");
    EXPECT_FALSE(data.ReadFromLocal());
    EXPECT_FALSE(data.ReadFromLocal());  // the same bytes are kept once
    // Different damaged text must not replace the first copy, so it goes under the next free
    // suffix, which is _2.
    store->SetString("infos", "{\"coin\":13");
    EXPECT_FALSE(data.ReadFromLocal());
    EXPECT_EQ(store->GetString("infos_unreadable"), "{\"coin\":12");
    EXPECT_EQ(store->GetString("infos_unreadable_2"), "{\"coin\":13");
    EXPECT_FALSE(store->HasKey("infos_unreadable_3"));

    // A record read only in part is kept too, and the members it lost are named.
    store->SetString("infos", "{\"coin\":\"4321\",\"cupCount\":\"many\",\"exp\":1e3}");
    // Reading succeeds although one member is lost: "4321" and 1e3 are accepted as numbers, while
    // "many" is not, so the cups stay at the new record's 30.
    EXPECT_TRUE(data.ReadFromLocal());
    EXPECT_EQ(data.gamePlayer.coin, 4321);
    EXPECT_FLOAT_EQ(data.gamePlayer.exp, 1000);
    EXPECT_EQ(data.gamePlayer.cupCount, 30);
    EXPECT_TRUE(rig.log().ContainsPart("the member \"cupCount\" cannot be read"));
    EXPECT_EQ(store->GetString("infos_unreadable_3"), "{\"coin\":\"4321\",\"cupCount\":\"many\",\"exp\":1e3}");
}

// The question is asked only if four things hold together: login type 3, a stored online record,
// an online id other than the local one, and local experience above zero. The later rows break one
// condition at a time.
TEST_F(GameDataSyncTest, NeedAskSynchronizeOnlyForAFacebookLoginBringingAnotherAccountsRecord) {
    const struct {
        const char* name;
        int32_t loginType;
        uint64_t onlineId;
        float localExp;
        bool withInfos;
        bool expected;
    } cases[] = {
        {"facebook, other id, progress", 3, 99, 40, true, true},
        {"facebook, same id", 3, 0, 40, true, false},
        {"facebook, no progress", 3, 99, 0, true, false},
        {"ordinary login", 1, 99, 40, true, false},
        {"no infos online", 3, 99, 40, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        net.player->loginType = c.loginType;
        // The local id is 0, so the row with online id 0 is the one where both ids are equal.
        data.gamePlayer = GamePlayer();
        data.gamePlayer.exp = c.localExp;
        Online(c.withInfos ? std::optional<std::string>(Record(c.onlineId, 1, 10)) : std::nullopt);
        EXPECT_EQ(data.NeedAskSynchronize(), c.expected);
    }
}

TEST_F(GameDataSyncTest, FriendRecordsCountAndReadOnlyKnownFriends) {
    // Id 5 is not in friendDic, so no record is created and no upload is made.
    data.SaveFriendRecord(5, true);  // unknown friend: nothing
    EXPECT_TRUE(net.updates.empty());

    GameFriends f;
    f.friendName = "Eve";
    // The id lies above the range of a signed 64-bit number and would be rounded as a double, so
    // it must stay unsigned when it becomes a key or a JSON number.
    f.friendId = 18446744073709551000ull;
    data.friendDic.Set(f.friendId, f);
    OnlineCustomData d;
    d.ownerPlayerId = kAccount;
    d.values["18446744073709551000"] = R"({"friendName":"Eve","myScore":7,"friendScore":9,"friendLevel":4})";
    // Friend 42 is not in friendDic, so reading must not add it; the size stays 1.
    d.values["42"] = R"({"friendName":"Stranger"})";
    net.info = d;
    EXPECT_TRUE(data.ReadFriendRecordFromNet());
    EXPECT_EQ(data.friendDic.Size(), 1u);
    EXPECT_EQ(data.friendDic.At(f.friendId).myScore, 7);
    EXPECT_EQ(data.friendDic.At(f.friendId).friendLevel, 4);
    EXPECT_TRUE(net.updates.empty());

    // Once read, every result goes up at once.
    data.SaveFriendRecord(f.friendId, true);
    data.SaveFriendRecord(f.friendId, false);
    data.SaveFriendRecord(f.friendId, false);
    ASSERT_EQ(net.updates.size(), 3u);
    EXPECT_EQ(net.updates[2].at("18446744073709551000"),
              R"({"friendName":"Eve","friendId":18446744073709551000,"myScore":9,"friendScore":10,"friendLevel":4})");
    // A second read in the run keeps the newer record held.
    EXPECT_TRUE(data.ReadFriendRecordFromNet());
    EXPECT_EQ(data.friendDic.At(f.friendId).myScore, 9);
    net.connected = false;
    EXPECT_FALSE(data.ReadFriendRecordFromNet());
}

TEST_F(GameDataSyncTest, FriendResultsNotYetUploadableAreKeptAndGoOnTopOfTheOnlineRecord) {
    // The friend list fills a record; filling it again keeps its scores.
    data.AddFriendRecord(501, "Bo");
    // Without the online score a total cannot be sent, since it could overwrite a higher one. The
    // result is kept as a change instead and still shows in memory.
    data.SaveFriendRecord(501, false);  // connected, but the online record was never read
    data.AddFriendRecord(501, "Bob");
    EXPECT_EQ(data.friendDic.At(501).myScore, 1);
    EXPECT_EQ(data.friendDic.At(501).friendName, "Bob");
    net.connected = false;
    data.SaveFriendRecord(501, true);
    data.AddFriendRecord(502, "Cy");
    data.SaveFriendRecord(502, true);
    EXPECT_TRUE(net.updates.empty());
    // The pairs are changes, not totals: the player's points first, then the friend's. Friend 501
    // has one of each, and 502 has one for the friend. They lie in the preference store and not
    // just in memory.
    EXPECT_EQ(store->GetString("friendRecordsPending"), R"({"501":[1,1],"502":[0,1]})");

    // At the next connection the kept changes go on top of what the store holds; a friend it has no record
    // of starts at zero.
    net.connected = true;
    OnlineCustomData d;
    d.ownerPlayerId = kAccount;
    d.values["501"] = R"({"friendName":"Bob","friendId":501,"myScore":4,"friendScore":2,"friendLevel":0})";
    net.info = d;
    // The kept changes are added to the online totals: 4 + 1 = 5 and 2 + 1 = 3 for friend 501.
    data.SendPendingFriendRecords();
    ASSERT_EQ(net.updates.size(), 2u);
    EXPECT_EQ(net.updates[0].at("501"),
              R"({"friendName":"Bob","friendId":501,"myScore":5,"friendScore":3,"friendLevel":0})");
    EXPECT_EQ(net.updates[1].at("502"),
              R"({"friendName":"Cy","friendId":502,"myScore":0,"friendScore":1,"friendLevel":0})");
    EXPECT_EQ(data.friendDic.At(501).myScore, 5);
    // The list is emptied once it is sent, so the same changes cannot be added a second time.
    EXPECT_EQ(store->GetString("friendRecordsPending"), "");
    // Both now count as read: the next result goes up directly.
    data.SaveFriendRecord(502, false);
    ASSERT_EQ(net.updates.size(), 3u);
    EXPECT_EQ(net.updates[2].at("502"),
              R"({"friendName":"Cy","friendId":502,"myScore":1,"friendScore":1,"friendLevel":0})");
}

}  // namespace
