#include "Platform/Preferences.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <optional>
#include <set>
#include <unistd.h>

#include <sqlite3.h>

#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

constexpr int SchemaVersion = 1;
// Marks the file as ours in the SQLite header ("Vord").
constexpr int ApplicationId = 0x566f7264;
// Long enough to ride out a backup tool's read, short enough not to freeze the game.
constexpr int BusyTimeoutMs = 500;

enum class Kind : int { Text = 1, Number = 2 };

struct Value {
    Kind kind = Kind::Text;
    std::string text;
    int number = 0;

    bool operator==(const Value&) const = default;
};

using ValueMap = std::map<std::string, Value, std::less<>>;
using KeySet = std::set<std::string, std::less<>>;

struct State {
    bool open = false;
    sqlite3* db = nullptr;
    fs::path file;
    ValueMap values;
    KeySet dirty;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool warnedNotOpen = false;
};
State g;

// A store still open when the process ends normally is flushed then, as Close would.
struct CloseAtExit {
    ~CloseAtExit() {
        if (g.open) Preferences::Close();
    }
} closeAtExit;

const bool registered = [] {
    ProcessStatics::OnReset(&Preferences::Close);
    return true;
}();

// Codes that say something about the surroundings (locks, memory, disk, permissions), not
// about the file: such a file is left where it is.
bool IsEnvironmental(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
        return true;
    default:
        return false;
    }
}

enum class Outcome { Ok, Damaged, Unavailable };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    sqlite3* db = nullptr;
    ValueMap values;
    std::string reason;
};

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (text.empty()) text = sqlite3_errstr(rc);
    // The operating system's reason ("Permission denied") says more than SQLite's.
    if (const int err = db ? sqlite3_system_errno(db) : 0; err != 0) text += std::string(": ") + std::strerror(err);
    return text;
}

// Runs statements that return no rows of interest.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        if (rc_ != SQLITE_OK) return rc_;
        const int rc = sqlite3_step(stmt_);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) rc_ = rc;
        return rc;
    }
    sqlite3_stmt* operator*() const { return stmt_; }
    std::string Text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

struct Problem {
    int rc = SQLITE_OK;
    std::string reason;
};

Problem Failed(sqlite3* db, int rc) { return {rc, ErrorText(db, rc)}; }
// Content that is not ours counts as damage.
Problem Foreign(std::string reason) { return {SQLITE_CORRUPT, std::move(reason)}; }

// Reads and checks an existing store without writing to it, so a foreign file is kept byte for byte.
std::optional<Problem> CheckAndLoad(sqlite3* db, ValueMap& values) {
    {
        Statement check(db, "PRAGMA integrity_check");
        if (int rc = check.Step(); rc != SQLITE_ROW) return Failed(db, rc);
        if (std::string verdict = check.Text(0); verdict != "ok") {
            // One log line: the report is multi-line and can be long.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            if (verdict.size() > 200) verdict = verdict.substr(0, 200) + "...";
            return Foreign("integrity check failed: " + verdict);
        }
    }
    {
        Statement id(db, "PRAGMA application_id");
        if (int rc = id.Step(); rc != SQLITE_ROW) return Failed(db, rc);
        if (sqlite3_column_int(*id, 0) != ApplicationId) return Foreign("not a Vorad preference store");
    }
    {
        Statement version(db, "SELECT version FROM schema");
        const int rc = version.Step();
        if (rc == SQLITE_DONE) return Foreign("no schema version");
        if (rc != SQLITE_ROW) return Failed(db, rc);
        const int found = sqlite3_column_int(*version, 0);
        if (found != SchemaVersion)
            return Foreign("schema version " + std::to_string(found) + ", expected " + std::to_string(SchemaVersion));
        if (version.Step() != SQLITE_DONE) return Foreign("more than one schema version");
    }
    {
        std::set<std::string> columns;
        Statement info(db, "SELECT name FROM pragma_table_info('prefs')");
        int rc;
        while ((rc = info.Step()) == SQLITE_ROW) columns.insert(info.Text(0));
        if (rc != SQLITE_DONE) return Failed(db, rc);
        if (columns != std::set<std::string>{"key", "kind", "text", "number"})
            return Foreign("table 'prefs' does not have the columns key, kind, text, number");
    }
    Statement rows(db, "SELECT key, kind, text, number FROM prefs");
    int rc;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        if (sqlite3_column_type(*rows, 0) != SQLITE_TEXT) return Foreign("a key that is not text");
        std::string key = rows.Text(0);
        Value v;
        const int kind = sqlite3_column_int(*rows, 1);
        if (kind == static_cast<int>(Kind::Text) && sqlite3_column_type(*rows, 2) == SQLITE_TEXT) {
            v.kind = Kind::Text;
            v.text = rows.Text(2);
        } else if (kind == static_cast<int>(Kind::Number) && sqlite3_column_type(*rows, 3) == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_column_int64(*rows, 3);
            if (n < INT32_MIN || n > INT32_MAX) return Foreign("number out of range for key '" + key + "'");
            v.kind = Kind::Number;
            v.number = static_cast<int>(n);
        } else {
            return Foreign("malformed value for key '" + key + "'");
        }
        values.emplace(std::move(key), std::move(v));
    }
    if (rc != SQLITE_DONE) return Failed(db, rc);
    return std::nullopt;
}

// One transaction, so a process killed while creating leaves an empty file, which is created again.
int CreateSchema(sqlite3* db) {
    const std::string sql = "BEGIN IMMEDIATE;"
                            "CREATE TABLE schema(version INTEGER NOT NULL);"
                            "INSERT INTO schema(version) VALUES (" +
                            std::to_string(SchemaVersion) +
                            ");"
                            "CREATE TABLE prefs("
                            "key TEXT PRIMARY KEY NOT NULL,"
                            "kind INTEGER NOT NULL CHECK (kind IN (1, 2)),"
                            "text TEXT,"
                            "number INTEGER);"
                            "PRAGMA application_id = " +
                            std::to_string(ApplicationId) +
                            ";"
                            "COMMIT;";
    const int rc = Exec(db, sql.c_str());
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return rc;
}

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// 0 when files can be created in the file's folder, else the reason (an errno value).
int FolderWriteError(const fs::path& file) { return ::access(FolderOf(file).c_str(), W_OK | X_OK) == 0 ? 0 : errno; }

Attempt TryOpen(const fs::path& file) {
    Attempt a;
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    auto fail = [&](int rc, std::string reason) {
        a.reason = std::move(reason);
        const int primary = rc & 0xff;
        const bool cannotOpen = primary == SQLITE_CANTOPEN || primary == SQLITE_PERM;
        // A file that is there but cannot be opened is moved aside, unless the folder is the problem.
        const int folderError = FolderWriteError(file);
        if (cannotOpen)
            a.outcome = existed && folderError == 0 ? Outcome::Damaged : Outcome::Unavailable;
        else
            a.outcome = IsEnvironmental(rc) ? Outcome::Unavailable : Outcome::Damaged;
        // SQLite's words for this case ("unable to open database file") do not name the cause.
        if (a.outcome == Outcome::Unavailable && folderError != 0)
            a.reason = "cannot write in folder " + FolderOf(file).string() + ": " + std::strerror(folderError);
        if (a.db) {
            // A damaged file is kept as it is: no checkpoint into it on close.
            sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(a.db);
            a.db = nullptr;
        }
        return std::move(a);
    };

    int rc = sqlite3_open_v2(file.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(a.db, rc));
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(a.db, BusyTimeoutMs);
    Exec(a.db, "PRAGMA trusted_schema = OFF");

    int objects = 0;
    {
        Statement count(a.db, "SELECT count(*) FROM sqlite_schema");
        rc = count.Step();
        if (rc != SQLITE_ROW) return fail(rc, ErrorText(a.db, rc));
        objects = sqlite3_column_int(*count, 0);
    }

    if (objects > 0) {
        if (auto problem = CheckAndLoad(a.db, a.values)) return fail(problem->rc, std::move(problem->reason));
    }

    // WAL: a commit appends to one file and needs a single fsync with synchronous=FULL (a rollback
    // journal needs several plus creating and deleting the journal), and a commit is durable once
    // Flush returns. WAL needs shared memory, which every local Linux file system offers.
    {
        Statement mode(a.db, "PRAGMA journal_mode = WAL");
        rc = mode.Step();
        if (rc != SQLITE_ROW) return fail(rc, ErrorText(a.db, rc));
        if (mode.Text(0) != "wal") return fail(SQLITE_READONLY, "cannot use a write-ahead log next to the file");
    }
    rc = Exec(a.db, "PRAGMA synchronous = FULL");
    if (rc != SQLITE_OK) return fail(rc, ErrorText(a.db, rc));
    if (sqlite3_db_readonly(a.db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    if (objects == 0) {
        rc = CreateSchema(a.db);
        if (rc != SQLITE_OK) return fail(rc, ErrorText(a.db, rc));
    }
    sqlite3_db_config(a.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return a;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

// A "file:" address for SQLite, with the characters that would end the path escaped.
std::string FileUri(const fs::path& file) {
    std::string uri = "file:";
    std::error_code ec;
    for (unsigned char c : fs::absolute(file, ec).string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c > 0x7e) {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri;
}

// When the store cannot be written (a read-only folder, say), reads what it holds so the session
// still sees it. Read as immutable only when no log holds newer commits, so nothing stale is shown.
ValueMap ReadForMemory(const fs::path& file) {
    std::error_code ec;
    const fs::path wal = WithSuffix(file, "-wal");
    if (!fs::exists(file, ec) || (fs::exists(wal, ec) && fs::file_size(wal, ec) != 0)) return {};
    sqlite3* db = nullptr;
    ValueMap values;
    const std::string uri = FileUri(file) + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        Exec(db, "PRAGMA trusted_schema = OFF");
        if (CheckAndLoad(db, values)) values.clear();
    }
    sqlite3_close(db);
    return values;
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

enum class Rename { Done, Taken, Failed };

// Renames without ever replacing an existing file.
Rename RenameNoReplace(const fs::path& from, const fs::path& to, std::string& why) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Rename::Done;
    const int err = errno;
    if (err == EEXIST) return Rename::Taken;
    if (err == EINVAL || err == ENOSYS) {
        // File systems without RENAME_NOREPLACE: the name was checked free just before.
        std::error_code ec;
        if (fs::exists(to, ec)) return Rename::Taken;
        fs::rename(from, to, ec);
        if (!ec) return Rename::Done;
        why = ec.message();
        return Rename::Failed;
    }
    why = std::strerror(err);
    return Rename::Failed;
}

// Moves the file and its journals aside under a dated name. Returns the new name, or nothing
// (with the reason) if the file is still in place.
std::optional<fs::path> MoveAside(const fs::path& file, std::string& why) {
    static constexpr std::string_view sidecars[] = {"-wal", "-journal"};
    const std::string stamp = LocalStamp();
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::string suffix = ".damaged-" + stamp;
        if (n > 1) suffix += '-' + std::to_string(n);
        const fs::path target = WithSuffix(file, suffix);
        bool taken = fs::exists(target, ec);
        for (auto s : sidecars) taken = taken || fs::exists(WithSuffix(target, s), ec);
        if (taken) continue;
        const Rename moved = RenameNoReplace(file, target, why);
        if (moved == Rename::Taken) continue;
        if (moved == Rename::Failed) return std::nullopt;
        // The journals belong to the damaged file; left in place they would be read into the fresh one.
        for (auto s : sidecars) {
            const fs::path from = WithSuffix(file, s);
            if (!fs::exists(from, ec)) continue;
            if (fs::file_size(from, ec) == 0 && !ec && fs::remove(from, ec)) continue; // holds nothing
            if (RenameNoReplace(from, WithSuffix(target, s), why) != Rename::Done) {
                why = "moved " + file.string() + " to " + target.string() + " but not its " + std::string(s) +
                      " file: " + why;
                return std::nullopt;
            }
        }
        // Shared-memory index: rebuilt from the log, safe to drop.
        fs::remove(WithSuffix(file, "-shm"), ec);
        return target;
    }
    why = "no free name for the damaged copy";
    return std::nullopt;
}

void Finalize() {
    sqlite3_finalize(g.upsert);
    sqlite3_finalize(g.erase);
    g.upsert = g.erase = nullptr;
}

bool Prepare(std::string& why) {
    int rc = sqlite3_prepare_v3(g.db, "INSERT OR REPLACE INTO prefs(key, kind, text, number) VALUES (?1, ?2, ?3, ?4)",
                                -1, SQLITE_PREPARE_PERSISTENT, &g.upsert, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(g.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &g.erase,
                                nullptr);
    if (rc == SQLITE_OK) return true;
    why = ErrorText(g.db, rc);
    Finalize();
    return false;
}

// Binds key (and value) and runs one write; the statement is reset whatever the result.
int WriteKey(const std::string& key, const Value* value) {
    sqlite3_stmt* s = value ? g.upsert : g.erase;
    sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (value) {
        sqlite3_bind_int(s, 2, static_cast<int>(value->kind));
        if (value->kind == Kind::Text) {
            sqlite3_bind_text64(s, 3, value->text.data(), value->text.size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_null(s, 4);
        } else {
            sqlite3_bind_null(s, 3);
            sqlite3_bind_int(s, 4, value->number);
        }
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void CloseDatabase() {
    Finalize();
    if (g.db && sqlite3_close(g.db) != SQLITE_OK)
        Log::Error("preferences: could not close ", g.file.string(), ": ", sqlite3_errmsg(g.db));
    g.db = nullptr;
}

const Value* Find(std::string_view key) {
    auto it = g.values.find(key);
    return it == g.values.end() ? nullptr : &it->second;
}

void Set(std::string_view key, Value value) {
    auto it = g.values.find(key);
    if (it != g.values.end()) {
        if (it->second == value) return;
        it->second = std::move(value);
    } else {
        it = g.values.emplace(std::string(key), std::move(value)).first;
    }
    g.dirty.insert(it->first);
}

} // namespace

bool Preferences::Open(const fs::path& dataDir, std::string* error) {
    if (g.open) Close();
    // Changes made while closed are laid over the file's values.
    ValueMap carried;
    KeySet carriedDeletes;
    for (const auto& key : g.dirty) {
        if (auto it = g.values.find(key); it != g.values.end())
            carried.emplace(key, it->second);
        else
            carriedDeletes.insert(key);
    }
    g = State{};
    g.open = true;

    auto finish = [&](ValueMap values) {
        g.values = std::move(values);
        for (const auto& key : carriedDeletes)
            if (g.values.erase(key) > 0) g.dirty.insert(key);
        for (auto& [key, value] : carried) Set(key, std::move(value));
    };
    auto fallBack = [&](const fs::path& file, const std::string& reason, ValueMap values) {
        Log::Warning("preferences: cannot keep a store at ", file.string(), " (", reason,
                     "); using memory only, progress will not be kept");
        if (error) *error = reason;
        finish(std::move(values));
        g.dirty.clear();
        return false;
    };

    const fs::path file = dataDir / FileName;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return fallBack(file, "cannot create folder " + dataDir.string() + ": " + ec.message(), {});

    Attempt a = TryOpen(file);
    if (a.outcome == Outcome::Damaged) {
        std::string why;
        const auto aside = MoveAside(file, why);
        if (!aside) return fallBack(file, "cannot read it (" + a.reason + ") nor move it aside (" + why + ")", {});
        Log::Warning("preferences: could not read ", file.string(), " (", a.reason, "); moved it aside as ",
                     aside->string(), " and started a fresh store");
        a = TryOpen(file);
    }
    if (a.outcome != Outcome::Ok) {
        if (a.values.empty()) a.values = ReadForMemory(file);
        return fallBack(file, a.reason, std::move(a.values));
    }

    g.db = a.db;
    g.file = file;
    std::string why;
    if (!Prepare(why)) {
        CloseDatabase();
        g.file.clear();
        return fallBack(file, why, std::move(a.values));
    }
    finish(std::move(a.values));
    return true;
}

void Preferences::Close() {
    if (g.open && !Flush()) Log::Error("preferences: closing with ", g.dirty.size(), " unsaved changes; they are lost");
    CloseDatabase();
    g = State{};
}

bool Preferences::IsOpen() { return g.open; }
bool Preferences::IsPersistent() { return g.db != nullptr; }
fs::path Preferences::FilePath() { return g.file; }

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Kind::Text ? v->text : std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    Set(key, Value{Kind::Text, std::string(value), 0});
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
    const Value* v = Find(key);
    return v && v->kind == Kind::Number ? v->number : defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, Value{Kind::Number, {}, value}); }

bool Preferences::HasKey(std::string_view key) { return Find(key) != nullptr; }

void Preferences::DeleteKey(std::string_view key) {
    auto it = g.values.find(key);
    if (it == g.values.end()) return;
    g.dirty.insert(it->first);
    g.values.erase(it);
}

size_t Preferences::PendingChanges() { return g.dirty.size(); }

bool Preferences::Flush() {
    if (!g.open) {
        if (!g.warnedNotOpen) Log::Warning("preferences: not open; changes are kept in memory only");
        g.warnedNotOpen = true;
        return false;
    }
    if (g.dirty.empty()) return true;
    if (!g.db) {
        g.dirty.clear();
        return true;
    }
    int rc = Exec(g.db, "BEGIN IMMEDIATE");
    for (auto it = g.dirty.begin(); rc == SQLITE_OK && it != g.dirty.end(); ++it) rc = WriteKey(*it, Find(*it));
    if (rc == SQLITE_OK) rc = Exec(g.db, "COMMIT");
    if (rc != SQLITE_OK) {
        Log::Error("preferences: could not save ", g.dirty.size(), " changes to ", g.file.string(), ": ",
                   ErrorText(g.db, rc), "; they stay pending");
        if (!sqlite3_get_autocommit(g.db)) Exec(g.db, "ROLLBACK");
        return false;
    }
    g.dirty.clear();
    return true;
}

fs::path Preferences::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "vorad";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "vorad";
    return fs::path(".") / "vorad-data";
}

} // namespace Platform
