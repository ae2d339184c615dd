#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "local_service/ServiceRecords.h"

namespace localservice {

// Everything the service keeps between runs, in one SQLite file: accounts and sessions, profiles
// with their custom data, the leaderboard, friends, friend requests and open challenges. Each
// change is one transaction; a change that cannot be written reports false and the caller keeps
// its old state. The file is 0600, a folder the store makes is 0700, and the folder it is in must be
// closed to others; a file that is not its database (or not a regular file) is left untouched, and
// one file serves one service at a time. No file: an in-memory database for the run.
class ServiceStore {
public:
    struct Contents {
        std::uint64_t nextPlayerId = 0;
        std::vector<Account> accounts;
        std::vector<Session> sessions;
        std::vector<Profile> profiles;
        std::map<std::uint64_t, std::int32_t> scores;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> friends;   // each pair once, both ways meant
        std::vector<std::pair<std::uint64_t, std::uint64_t>> requests;  // (to, from)
        std::vector<Challenge> challenges;
    };

    ServiceStore() = default;
    ~ServiceStore();
    ServiceStore(const ServiceStore&) = delete;
    ServiceStore& operator=(const ServiceStore&) = delete;

    // Opens (or creates) the database; false with a line on stderr when it cannot be used.
    bool Open(const std::string& file);
    bool Load(Contents& out);
    // Lets the database grow by `extra` pages more only: the writes after fail as on a full disk (for tests).
    bool LimitPages(int extra);

    // One transaction around several changes; false (rolled back) when any of them failed.
    bool Transaction(const std::function<bool()>& changes);

    bool PutNextPlayerId(std::uint64_t next);
    bool PutAccount(const Account& account);
    bool PutSession(const Session& session);
    bool DeleteSession(const std::string& token);
    bool PutProfile(const Profile& profile);
    bool PutScore(std::uint64_t playerId, std::int32_t score);
    bool PutFriends(std::uint64_t a, std::uint64_t b);
    bool PutFriendRequest(std::uint64_t to, std::uint64_t from);
    bool DeleteFriendRequest(std::uint64_t to, std::uint64_t from);
    bool PutChallenge(const Challenge& challenge);
    bool DeleteChallenge(const std::string& key);

private:
    bool OpenDatabase(const std::string& path);
    bool Exec(const char* sql);
    bool Run(const char* sql, const std::function<void(sqlite3_stmt*)>& bind);
    bool Fail(const char* what);

    sqlite3* m_db = nullptr;
    std::map<const char*, sqlite3_stmt*> m_statements;  // prepared once, by the text's address
    int m_depth = 0;                                    // nested Transaction calls
    int m_lockFd = -1;                                  // the file, locked against a second service
    bool m_failing = false;                             // the last write failed (logged once)
};

}  // namespace localservice
