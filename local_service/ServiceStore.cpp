/*
 * Keeps the service's records in one SQLite database, in a file or in memory. Open checks that the
 * file is absent, empty or already this service's, and locks it for as long as the store lives;
 * OpenDatabase then sets up the tables. Load and the Put and Delete methods need that to have
 * succeeded. Put and Delete go through Run, which reuses prepared statements, and Transaction
 * joins several writes into one unit. Failures come back as false, and the shared m_failing keeps
 * a run of them to one printed line.
 */
#include "local_service/ServiceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace localservice {

namespace {

// Run at each start, so a table that exists is left as it is, and a column added here would not
// reach an older file. The inserts name no columns and Load reads profiles with SELECT *, so both
// depend on the column order. IsOurs lists the table names and their number, and must change with
// them.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (player_id INTEGER PRIMARY KEY, login_type INTEGER NOT NULL,
    guest_token BLOB NOT NULL, facebook_token BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS sessions (token BLOB PRIMARY KEY, player_id INTEGER NOT NULL, secret BLOB NOT NULL,
    device BLOB NOT NULL, last_used INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS profiles (player_id INTEGER PRIMARY KEY, name BLOB, avatar BLOB, country BLOB, icon BLOB,
    level INTEGER, score INTEGER, win_times INTEGER, lose_times INTEGER, number INTEGER, custom_data_number INTEGER,
    access_token BLOB, login_type INTEGER, facebook_uid BLOB);
CREATE TABLE IF NOT EXISTS custom_data (player_id INTEGER NOT NULL, key BLOB NOT NULL, value BLOB NOT NULL,
    PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS scores (player_id INTEGER PRIMARY KEY, score INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS friends (a INTEGER NOT NULL, b INTEGER NOT NULL, PRIMARY KEY (a, b));
CREATE TABLE IF NOT EXISTS friend_requests (to_id INTEGER NOT NULL, from_id INTEGER NOT NULL,
    PRIMARY KEY (to_id, from_id));
CREATE TABLE IF NOT EXISTS challenges (key BLOB PRIMARY KEY, lobby_id INTEGER NOT NULL, from_id INTEGER NOT NULL,
    to_id INTEGER NOT NULL);
)";

// SQLite gives a null pointer for NULL and for an empty blob alike, and both become an empty
// string. The bytes are copied because the pointer lasts only until the statement moves on.
std::string Bytes(sqlite3_stmt* s, int column) {
    const void* data = sqlite3_column_blob(s, column);
    const int size = sqlite3_column_bytes(s, column);
    return data == nullptr ? std::string()
                           : std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the string need not outlive the call. An empty
// string still has a non-null data(), so it is stored as an empty blob and not as NULL, which NOT
// NULL columns refuse.
void Bind(sqlite3_stmt* s, int index, const std::string& bytes) {
    sqlite3_bind_blob(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void Bind(sqlite3_stmt* s, int index, std::int64_t value) { sqlite3_bind_int64(s, index, value); }

// SQLite integers are signed. An id above the signed range is stored as a negative number, and the
// cast back in Load restores it.
std::int64_t Id(std::uint64_t id) { return static_cast<std::int64_t>(id); }

}  // namespace

// Statements go before the connection, because sqlite3_close refuses to close one that still has
// any.
ServiceStore::~ServiceStore() {
    for (auto& [sql, statement] : m_statements) {
        sqlite3_finalize(statement);
    }
    if (m_db != nullptr) {
        sqlite3_close(m_db);
    }
    // Closed last, so that no other service can take the file while SQLite is still finishing with
    // it. Closing any descriptor of a file also drops the process's POSIX locks on it, and SQLite
    // relies on those.
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
    }
}

namespace {

// Each folder it makes is the user's alone (0700); the folder the file goes in must be the user's and closed to
// others, since the database holds sessions and their secrets.
bool MakeFolder(const std::filesystem::path& folder) {
    // Walks down from the root and makes what is absent: for /a/b/c it looks at /, /a, /a/b and
    // /a/b/c in turn.
    std::filesystem::path at;
    for (const auto& part : folder) {
        at /= part;
        struct stat st {};
        if (::stat(at.c_str(), &st) == 0) {
            continue;
        }
        // EEXIST is no failure: another process may have made the folder since the stat. What is
        // really there is checked after the loop.
        if (errno != ENOENT || (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST)) {
            std::fprintf(stderr, "local service: cannot make the folder %s: %s\n", at.c_str(), std::strerror(errno));
            return false;
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "local service: %s is not a folder\n", folder.c_str());
        return false;
    }
    // 077 covers all rights of group and others: mode 0700 passes, while 0750 leaves 050 and is
    // refused.
    if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        std::fprintf(stderr,
                     "local service: the folder %s is open to other users (or not yours); the database holds "
                     "sessions: give --save a file in a folder of your own (mode 0700)\n",
                     folder.c_str());
        return false;
    }
    return true;
}

// A file name as an SQLite URI path.
std::string UriPath(const std::string& path) {
    std::string out;
    for (const char c : path) {
        // In a URI "?" starts the parameters, "#" the fragment and "%" an escape, so a file named
        // "a?b" must be written "a%3Fb" to be found.
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Whether an existing, non-empty file is a database this service made: read without touching it (no lock, no
// journal, nothing written).
bool IsOurs(const std::string& path) {
    char header[16] = {};
    {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        if (in == nullptr) {
            return false;
        }
        const std::size_t n = std::fread(header, 1, sizeof header, in);
        std::fclose(in);
        // The 16 bytes compared are the 15 characters of the text and its closing zero, which is
        // part of the SQLite header.
        if (n != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
            return false;
        }
    }
    sqlite3* db = nullptr;
    // An immutable open looks only at the main file and not at its write-ahead log, which is why
    // OpenDatabase ends with a checkpoint.
    const std::string uri = "file:" + UriPath(path) + "?immutable=1";
    bool ours = false;
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        int found = 0;
        if (sqlite3_prepare_v2(db,
                               "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('meta', "
                               "'accounts', 'sessions', 'profiles', 'custom_data', 'scores', 'friends', "
                               "'friend_requests', 'challenges')",
                               -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            found = sqlite3_column_int(s, 0);
        }
        sqlite3_finalize(s);
        ours = found == 9;
    }
    // SQLite usually hands out a connection even when opening fails, and it has to be closed too;
    // a null one does no harm.
    sqlite3_close(db);
    return ours;
}

}  // namespace

bool ServiceStore::Open(const std::string& file) {
    // Without a file name the records live in memory and are gone when the store is closed; no
    // folder or lock is needed.
    if (file.empty()) {
        return OpenDatabase(":memory:");
    }
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error).lexically_normal();
    if (error || !path.has_filename()) {
        std::fprintf(stderr, "local service: --save %s does not name a file\n", file.c_str());
        return false;
    }
    // Nothing is made or changed before the file is known to be this service's database, or absent.
    struct stat st {};
    // lstat looks at a symbolic link itself, so a link is refused below as not being a regular
    // file.
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        std::fprintf(stderr, "local service: cannot look at %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "local service: %s is not a regular file; it is left as it is\n", path.c_str());
        return false;
    }
    // An empty file is accepted, such as one left by a start that ended before the tables were
    // written. Otherwise all nine tables must be there.
    if (exists && (st.st_uid != ::geteuid() || (st.st_size > 0 && !IsOurs(path.string())))) {
        std::fprintf(stderr, "local service: %s is not a database of this service; it is left as it is\n",
                     path.c_str());
        return false;
    }
    if (!MakeFolder(path.parent_path())) {
        return false;
    }
    // O_EXCL makes the open fail if a file has appeared since the check, and O_NOFOLLOW if a link
    // has taken its place. O_CLOEXEC keeps the descriptor, and the lock with it, out of programs
    // the process starts.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (exists ? 0 : O_CREAT | O_EXCL), 0600);
    struct stat opened {};
    // Comparing inode and device shows that the file opened is the one examined above and not
    // another put under the same name.
    if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        (exists && (opened.st_ino != st.st_ino || opened.st_dev != st.st_dev))) {
        std::fprintf(stderr, "local service: cannot open %s: %s\n", path.c_str(),
                     fd < 0 ? std::strerror(errno) : "it changed while being opened");
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    // One service to a file: a second one would hand out the same player ids.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr,
                     "local service: %s is in use by another local service; stop that one first or give --save "
                     "another file\n",
                     path.c_str());
        ::close(fd);
        return false;
    }
    ::fchmod(fd, 0600);  // its journal files take the same mode
    m_lockFd = fd;       // held (and the lock with it) while the store is open
    return OpenDatabase(path.string());
}

bool ServiceStore::OpenDatabase(const std::string& path) {
    // SQLITE_OPEN_NOMUTEX leaves the connection without a lock of its own, so callers must not use
    // the store from two threads at once.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        return Fail("open");
    }
    sqlite3_busy_timeout(m_db, 2000);
    // With a write-ahead log, NORMAL syncs at checkpoints and not at each commit: a power cut can
    // lose the latest commits but leaves the database consistent.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec(kSchema)) {
        std::fprintf(stderr, "local service: %s cannot be used as its database\n", path.c_str());
        return false;
    }
    // The schema in the file itself, not only in its journal: the next start recognises the file as its own.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return true;
}

// Lets the database grow by `extra` pages from its present size: at 40 pages, an extra of 10 sets
// the limit to 50, and a write needing more then fails as on a full disk.
bool ServiceStore::LimitPages(int extra) {
    sqlite3_stmt* s = nullptr;
    int pages = 0;
    if (sqlite3_prepare_v2(m_db, "PRAGMA page_count", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        pages = sqlite3_column_int(s, 0);
    }
    sqlite3_finalize(s);
    const std::string sql = "PRAGMA max_page_count=" + std::to_string(pages + extra);
    return Exec(sql.c_str());
}

bool ServiceStore::Fail(const char* what) {
    // One line for a run of failures (a full disk fails every write until space comes back).
    if (!m_failing) {
        std::fprintf(stderr, "local service: database %s failed: %s\n", what,
                     m_db != nullptr ? sqlite3_errmsg(m_db) : "no database");
    }
    // Stays set until Run outside a transaction, or a commit in Transaction, succeeds.
    m_failing = true;
    return false;
}

// Success does not clear m_failing, since a BEGIN that works does not show that writing works
// again.
bool ServiceStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        if (!m_failing) {
            std::fprintf(stderr, "local service: database: %s\n", error != nullptr ? error : "error");
        }
        m_failing = true;
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool ServiceStore::Run(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
    // A reference into the map, so the statement prepared below is kept there for later calls with
    // the same SQL and finalized by the destructor.
    sqlite3_stmt*& s = m_statements[sql];
    if (s == nullptr && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        s = nullptr;
        return Fail("prepare");
    }
    bind(s);
    const int rc = sqlite3_step(s);
    // A statement must be reset before values can be bound to it again; clearing the bindings also
    // lets go of the copied bytes.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // Only statements that return no rows fit here: a row would give SQLITE_ROW and count as a
    // failure.
    if (rc == SQLITE_DONE) {
        m_failing = m_failing && m_depth > 0;  // written only once its transaction commits
        return true;
    }
    return Fail("write");
}

// A nested call, such as PutProfile inside a larger change, joins the outer transaction. Its
// failure undoes nothing by itself, so the outer function must pass the false on for the rollback
// to happen.
bool ServiceStore::Transaction(const std::function<bool()>& changes) {
    if (m_depth > 0) {
        return changes();
    }
    // IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
    // through the changes.
    if (!Exec("BEGIN IMMEDIATE")) {
        return false;
    }
    ++m_depth;
    const bool ok = changes();
    --m_depth;
    if (ok && Exec("COMMIT")) {
        m_failing = false;
        return true;
    }
    // Needed after a failed COMMIT too, which can leave the transaction open. After some errors
    // SQLite has already rolled back; this then fails as well, but prints nothing because
    // m_failing is set.
    Exec("ROLLBACK");
    return false;
}

bool ServiceStore::PutNextPlayerId(std::uint64_t next) {
    return Run("INSERT OR REPLACE INTO meta (key, value) VALUES ('next_player_id', ?)",
               [&](sqlite3_stmt* s) { Bind(s, 1, Id(next)); });
}

bool ServiceStore::PutAccount(const Account& a) {
    return Run("INSERT OR REPLACE INTO accounts VALUES (?, ?, ?, ?)", [&](sqlite3_stmt* s) {
        Bind(s, 1, Id(a.playerId));
        Bind(s, 2, a.loginType);
        Bind(s, 3, a.guestToken);
        Bind(s, 4, a.facebookToken);
    });
}

// Values follow the table, with the token first, and not Session, where playerId comes first; Load
// swaps them back.
bool ServiceStore::PutSession(const Session& x) {
    return Run("INSERT OR REPLACE INTO sessions VALUES (?, ?, ?, ?, ?)", [&](sqlite3_stmt* s) {
        Bind(s, 1, x.token);
        Bind(s, 2, Id(x.playerId));
        Bind(s, 3, x.secret);
        Bind(s, 4, x.device);
        Bind(s, 5, x.lastUsed);
    });
}

bool ServiceStore::DeleteSession(const std::string& token) {
    return Run("DELETE FROM sessions WHERE token = ?", [&](sqlite3_stmt* s) { Bind(s, 1, token); });
}

// The custom data is deleted and written anew, so keys no longer in the map disappear from the
// database. The transaction keeps the old profile and data together if any step fails, and the
// loop stops at the first failure.
bool ServiceStore::PutProfile(const Profile& p) {
    return Transaction([&] {
        bool ok = Run("INSERT OR REPLACE INTO profiles VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      [&](sqlite3_stmt* s) {
                          Bind(s, 1, Id(p.id));
                          Bind(s, 2, p.name);
                          Bind(s, 3, p.avatar);
                          Bind(s, 4, p.country);
                          Bind(s, 5, p.icon);
                          Bind(s, 6, p.level);
                          Bind(s, 7, p.score);
                          Bind(s, 8, p.winTimes);
                          Bind(s, 9, p.loseTimes);
                          Bind(s, 10, static_cast<std::int64_t>(p.number));
                          Bind(s, 11, static_cast<std::int64_t>(p.customDataNumber));
                          Bind(s, 12, p.accessToken);
                          Bind(s, 13, p.loginType);
                          Bind(s, 14, p.facebookUid);
                      }) &&
                  Run("DELETE FROM custom_data WHERE player_id = ?", [&](sqlite3_stmt* s) { Bind(s, 1, Id(p.id)); });
        for (auto it = p.customData.begin(); ok && it != p.customData.end(); ++it) {
            ok = Run("INSERT INTO custom_data VALUES (?, ?, ?)", [&](sqlite3_stmt* s) {
                Bind(s, 1, Id(p.id));
                Bind(s, 2, it->first);
                Bind(s, 3, it->second);
            });
        }
        return ok;
    });
}

bool ServiceStore::PutScore(std::uint64_t playerId, std::int32_t score) {
    return Run("INSERT OR REPLACE INTO scores VALUES (?, ?)", [&](sqlite3_stmt* s) {
        Bind(s, 1, Id(playerId));
        Bind(s, 2, score);
    });
}

// The smaller id goes first, so a friendship has one row whoever is named first: (9, 4) and (4, 9)
// both become (4, 9), and the second insert is ignored but still succeeds.
bool ServiceStore::PutFriends(std::uint64_t a, std::uint64_t b) {
    return Run("INSERT OR IGNORE INTO friends VALUES (?, ?)", [&](sqlite3_stmt* s) {
        Bind(s, 1, Id(std::min(a, b)));
        Bind(s, 2, Id(std::max(a, b)));
    });
}

// Unlike a friendship this has a direction, so requests both ways between two players are two
// rows.
bool ServiceStore::PutFriendRequest(std::uint64_t to, std::uint64_t from) {
    return Run("INSERT OR IGNORE INTO friend_requests VALUES (?, ?)", [&](sqlite3_stmt* s) {
        Bind(s, 1, Id(to));
        Bind(s, 2, Id(from));
    });
}

// Deleting a request that is not there also returns true.
bool ServiceStore::DeleteFriendRequest(std::uint64_t to, std::uint64_t from) {
    return Run("DELETE FROM friend_requests WHERE to_id = ? AND from_id = ?", [&](sqlite3_stmt* s) {
        Bind(s, 1, Id(to));
        Bind(s, 2, Id(from));
    });
}

bool ServiceStore::PutChallenge(const Challenge& c) {
    return Run("INSERT OR REPLACE INTO challenges VALUES (?, ?, ?, ?)", [&](sqlite3_stmt* s) {
        Bind(s, 1, c.key);
        Bind(s, 2, c.lobbyId);
        Bind(s, 3, Id(c.from));
        Bind(s, 4, Id(c.to));
    });
}

bool ServiceStore::DeleteChallenge(const std::string& key) {
    return Run("DELETE FROM challenges WHERE key = ?", [&](sqlite3_stmt* s) { Bind(s, 1, key); });
}

// The reads are chained with &&, so the first failure ends them and leaves `out` partly filled; it
// is complete only when the result is true.
bool ServiceStore::Load(Contents& out) {
    const auto each = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK) {
            return Fail("read");
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            row(s);
        }
        sqlite3_finalize(s);
        return rc == SQLITE_DONE || Fail("read");
    };
    const auto u64 = [](sqlite3_stmt* s, int c) { return static_cast<std::uint64_t>(sqlite3_column_int64(s, c)); };
    const auto i32 = [](sqlite3_stmt* s, int c) { return sqlite3_column_int(s, c); };
    // Collected before the profiles are read, so that each profile can take its own keys along.
    // Keys of a player without a profile are dropped.
    std::map<std::uint64_t, std::map<std::string, std::string>> custom;
    // In a new database no row comes back, and nextPlayerId keeps the value it came with.
    return each("SELECT value FROM meta WHERE key = 'next_player_id'",
                [&](sqlite3_stmt* s) { out.nextPlayerId = u64(s, 0); }) &&
           each("SELECT player_id, login_type, guest_token, facebook_token FROM accounts",
                [&](sqlite3_stmt* s) {
                    out.accounts.push_back({u64(s, 0), i32(s, 1), Bytes(s, 2), Bytes(s, 3)});
                }) &&
           each("SELECT token, player_id, secret, device, last_used FROM sessions",
                [&](sqlite3_stmt* s) {
                    out.sessions.push_back(
                        {u64(s, 1), Bytes(s, 0), Bytes(s, 2), Bytes(s, 3), sqlite3_column_int64(s, 4)});
                }) &&
           each("SELECT player_id, key, value FROM custom_data",
                [&](sqlite3_stmt* s) { custom[u64(s, 0)][Bytes(s, 1)] = Bytes(s, 2); }) &&
           each("SELECT * FROM profiles",
                [&](sqlite3_stmt* s) {
                    Profile p;
                    p.id = u64(s, 0);
                    p.name = Bytes(s, 1);
                    p.avatar = Bytes(s, 2);
                    p.country = Bytes(s, 3);
                    p.icon = Bytes(s, 4);
                    p.level = i32(s, 5);
                    p.score = i32(s, 6);
                    p.winTimes = i32(s, 7);
                    p.loseTimes = i32(s, 8);
                    p.number = static_cast<std::uint32_t>(sqlite3_column_int64(s, 9));
                    p.customDataNumber = static_cast<std::uint32_t>(sqlite3_column_int64(s, 10));
                    p.accessToken = Bytes(s, 11);
                    p.loginType = i32(s, 12);
                    p.facebookUid = Bytes(s, 13);
                    // The map can be moved out because player_id is the primary key, so no later
                    // profile asks for it; a player without custom data gets an empty one.
                    p.customData = std::move(custom[p.id]);
                    out.profiles.push_back(std::move(p));
                }) &&
           each("SELECT player_id, score FROM scores", [&](sqlite3_stmt* s) { out.scores[u64(s, 0)] = i32(s, 1); }) &&
           each("SELECT a, b FROM friends", [&](sqlite3_stmt* s) { out.friends.emplace_back(u64(s, 0), u64(s, 1)); }) &&
           each("SELECT to_id, from_id FROM friend_requests",
                [&](sqlite3_stmt* s) { out.requests.emplace_back(u64(s, 0), u64(s, 1)); }) &&
           each("SELECT key, lobby_id, from_id, to_id FROM challenges", [&](sqlite3_stmt* s) {
               // The table has no time for a challenge, so `made` stays 0 here.
               out.challenges.push_back({Bytes(s, 0), i32(s, 1), u64(s, 2), u64(s, 3)});
           });
}

}  // namespace localservice
