/*
 * Tests the preference store against real folders and SQLite files. Tests set values through
 * Preferences, then check them from three sides: the values in memory, the values after closing
 * and reopening, and the raw rows read through a separate SQLite connection. Further tests make
 * flushes fail, feed in damaged files and unusable folders, and kill writers in child processes.
 * The store and the captured log lines are shared by the whole process, so each test must close
 * the store before another folder is opened, and the fixture clears the lines and closes the store
 * around each test.
 */
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <variant>

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CrashHarness.h"
#include "Platform/Log.h"
#include "Platform/Preferences.h"
#include "Platform/ProcessStatics.h"

using Platform::Preferences;
namespace fs = std::filesystem;

namespace {

std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// Levels below Warning are dropped, which lets tests read an empty list as "nothing went wrong"
// even if the store logs routine messages.
void Capture(Platform::LogLevel level, std::string_view line) {
    if (level >= Platform::LogLevel::Warning) Lines().emplace_back(line);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What another process would find in the file right now.
using Stored = std::variant<std::string, long long>;
// Opens its own read-only connection, so it sees committed rows only and none of the changes
// Preferences still holds in memory. A row of kind 1 is read from the text column, any other kind
// from the number column.
std::map<std::string, Stored> ReadRaw(const fs::path& file) {
    std::map<std::string, Stored> out;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, text, number FROM prefs", -1, &s, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // If the prepare failed, s is null; the check skips the loop, so the test reports the failed
    // expectation and gets an empty map.
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        // The length comes from SQLite and not from a terminating zero, so keys and texts with
        // embedded zero bytes come back whole.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        if (sqlite3_column_int(s, 1) == 1)
            out[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                                   static_cast<size_t>(sqlite3_column_bytes(s, 2)));
        else
            out[key] = static_cast<long long>(sqlite3_column_int64(s, 3));
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return out;
}

// Builds an SQLite file with a rollback journal (one file, no sidecars) from SQL.
std::string MakeDatabaseBytes(const fs::path& scratch, const std::string& sql) {
    // A leftover file would make CREATE TABLE fail or mix old tables in, so each build starts from
    // nothing.
    fs::remove(scratch);
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    // Closed before the file is read, so the bytes are those of a finished database with no open
    // connection.
    sqlite3_close(db);
    std::string bytes = ReadBytes(scratch);
    fs::remove(scratch);
    return bytes;
}

std::vector<fs::path> DamagedCopies(const fs::path& dir) {
    std::vector<fs::path> out;
    for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(entry.path());
    // Directory iteration has no fixed order; sorting makes the result the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}

class TempDir {
public:
    TempDir() {
        static std::atomic<int> next{0};
        // The process id separates parallel test runs, the counter separates folders within one
        // process, and the random number avoids folders left by an earlier process with the same
        // id.
        path_ = fs::temp_directory_path() / ("vorad-prefs-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(next++) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // Some tests take the owner's write permission away. It is given back first, since
        // otherwise the contents could not be deleted. The error code versions keep the destructor
        // from throwing.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// The destructor body closes the store before the member dir is destroyed, so the folder is never
// removed under an open database. Closing also comes before the sink is reset, so warnings from
// that last flush still go to Capture.
class PlatformPreferences : public ::testing::Test {
protected:
    PlatformPreferences() {
        Lines().clear();
        Platform::Log::SetSink(&Capture);
    }
    ~PlatformPreferences() override {
        Preferences::Close();
        Platform::Log::SetSink(nullptr);
    }

    fs::path File() const { return dir.Path() / Preferences::FileName; }
    // A failed ASSERT returns only from this helper, not from the test that called it. Callers
    // therefore wrap it in ASSERT_NO_FATAL_FAILURE to stop there as well.
    void Reopen() {
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(dir.Path()));
    }
    static bool Logged(std::string_view fragment) {
        return std::any_of(Lines().begin(), Lines().end(),
                           [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
    }

    TempDir dir;
};

TEST_F(PlatformPreferences, OpenCreatesTheFolderAndTheFile) {
    const fs::path nested = dir.Path() / "a" / "b";
    std::string error = "untouched";
    ASSERT_TRUE(Preferences::Open(nested, &error));
    // On success the error text must be left alone, not cleared.
    EXPECT_EQ(error, "untouched");
    EXPECT_TRUE(Preferences::IsOpen());
    EXPECT_TRUE(Preferences::IsPersistent());
    EXPECT_EQ(Preferences::FilePath(), nested / "preferences.sqlite3");
    EXPECT_TRUE(fs::is_regular_file(nested / "preferences.sqlite3"));
    EXPECT_TRUE(Lines().empty());
}

struct StoredCase {
    std::string key;
    std::variant<std::string, int> value;
};

TEST_F(PlatformPreferences, ValuesComeBackExactlyAfterReopening) {
    // The cases aim at places where text is easily changed on its way through SQL. The explicit
    // length 4 keeps both zero bytes of "a\0b\0", which a C string would cut to "a". The large
    // value is 1 << 20 = 1048576 bytes. Quotes and placeholders must be stored as plain text, and
    // the empty key must work like any other.
    const std::vector<StoredCase> cases = {
        {"Name", std::string("Vorad")},
        {"Empty", std::string()},
        {"Unicode", std::string("Zoë — 勇者 🛡")},
        {"Nul", std::string("a\0b\0", 4)},
        {"Large", std::string(1 << 20, 'x')},
        {"'; DROP TABLE prefs; --", std::string("?1 ?2 %s")},
        {"", std::string("empty key")},
        {"Zero", 0},
        {"Negative", -1},
        {"Min", INT_MIN},
        {"Max", INT_MAX},
    };
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    for (const auto& c : cases) {
        if (auto* s = std::get_if<std::string>(&c.value))
            Preferences::SetString(c.key, *s);
        else
            Preferences::SetInt(c.key, std::get<int>(c.value));
    }
    ASSERT_NO_FATAL_FAILURE(Reopen());
    for (const auto& c : cases) {
        SCOPED_TRACE("key '" + c.key + "'");
        EXPECT_TRUE(Preferences::HasKey(c.key));
        if (auto* s = std::get_if<std::string>(&c.value))
            EXPECT_EQ(Preferences::GetString(c.key, "default"), *s);
        else
            EXPECT_EQ(Preferences::GetInt(c.key, 12345), std::get<int>(c.value));
    }
}

TEST_F(PlatformPreferences, MissingKeysAndOtherKindsGiveTheDefault) {
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::SetString("Text", "5");
    Preferences::SetInt("Number", 5);
    // The first pass reads the values just set. The reopen at its end makes the second pass read
    // the same values from the file, so both paths must agree about kinds and defaults.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
        EXPECT_EQ(Preferences::GetString("Missing", "fallback"), "fallback");
        EXPECT_EQ(Preferences::GetInt("Missing", 7), 7);
        EXPECT_FALSE(Preferences::HasKey("Missing"));
        // The text "5" is not converted to a number: a key of the other kind counts as a miss for
        // the getter, though HasKey still finds it.
        EXPECT_EQ(Preferences::GetInt("Text", -1), -1);
        EXPECT_EQ(Preferences::GetString("Number", "x"), "x");
        EXPECT_TRUE(Preferences::HasKey("Text"));
        EXPECT_TRUE(Preferences::HasKey("Number"));
        ASSERT_NO_FATAL_FAILURE(Reopen());
    }
}

TEST_F(PlatformPreferences, SettingTheOtherKindReplacesTheValue) {
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::SetString("Key", "text");
    // Puts the text row on disk first, so the integer has to replace an existing row and not just
    // a pending change in memory.
    ASSERT_TRUE(Preferences::Flush());
    Preferences::SetInt("Key", 3);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Preferences::GetInt("Key"), 3);
    EXPECT_EQ(Preferences::GetString("Key", "none"), "none");
}

TEST_F(PlatformPreferences, FlushPutsExactlyTheChangesOnDisk) {
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::SetString("Kept", "one");
    Preferences::SetInt("Doomed", 1);
    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(Preferences::PendingChanges(), 0u);

    Preferences::SetString("Kept", "two");
    Preferences::SetInt("Added", 2);
    Preferences::DeleteKey("Doomed");
    EXPECT_FALSE(Preferences::HasKey("Doomed"));
    // One changed value, one new key and one deletion make three pending changes. The file must
    // still show the first flush, including the deleted key, until the next flush writes all
    // three.
    EXPECT_EQ(Preferences::PendingChanges(), 3u);
    EXPECT_EQ(ReadRaw(File()), (std::map<std::string, Stored>{{"Doomed", 1LL}, {"Kept", std::string("one")}}));

    ASSERT_TRUE(Preferences::Flush());
    EXPECT_EQ(ReadRaw(File()), (std::map<std::string, Stored>{{"Added", 2LL}, {"Kept", std::string("two")}}));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(PlatformPreferences, ACrashLosesOnlyTheUnflushedChanges) {
    const fs::path data = dir.Path();
    // The distinct return values tell a failed open (1) from a failed flush (2) when the child's
    // end is described. The parent opens the store only after the child has ended, so everything
    // it finds must have come from the file.
    const auto end = PlatformTests::RunInChild([&] {
        if (!Preferences::Open(data)) return 1;
        Preferences::SetString("Saved", "yes");
        Preferences::SetInt("Level", 4);
        if (!Preferences::Flush()) return 2;
        Preferences::SetString("Saved", "changed");
        Preferences::SetString("Unsaved", "lost");
        Preferences::DeleteKey("Level");
        ::_exit(0); // no Close: the process just stops
    });
    ASSERT_TRUE(end.Succeeded()) << end.Describe();
    ASSERT_TRUE(Preferences::Open(data));
    EXPECT_EQ(Preferences::GetString("Saved"), "yes");
    // The unflushed deletion is lost as well, so the key is back with its flushed value.
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
    EXPECT_FALSE(Preferences::HasKey("Unsaved"));
    EXPECT_TRUE(DamagedCopies(data).empty());
}

TEST_F(PlatformPreferences, CloseFlushes) {
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::SetInt("Coins", 250);
    Preferences::Close();
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_FALSE(Preferences::HasKey("Coins")); // memory is forgotten; the file has it
    EXPECT_EQ(ReadRaw(File()), (std::map<std::string, Stored>{{"Coins", 250LL}}));
}

TEST_F(PlatformPreferences, AnEngineResetClosesTheStore) {
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::SetString("Language", "fr");
    Platform::ProcessStatics::ResetAll();
    // The reset must write pending changes as well as close: nothing here calls Flush, yet "fr" is
    // found after the next open. Between the two, the old value must no longer be visible in
    // memory.
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_EQ(Preferences::GetString("Language", "none"), "none");
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    EXPECT_EQ(Preferences::GetString("Language"), "fr");
}

// Ways a write can fail, each with the step that ends the failure.
struct FlushFailure {
    const char* name;
    std::function<std::function<void()>(const fs::path& file)> begin; // returns the step that ends it
};

TEST_F(PlatformPreferences, AFailedFlushKeepsTheChangesPending) {
    const std::vector<FlushFailure> failures = {
        {"another connection holds the write lock",
         [](const fs::path& file) -> std::function<void()> {
             sqlite3* other = nullptr;
             sqlite3_open(file.c_str(), &other);
             // BEGIN IMMEDIATE takes the write lock at once without changing any data, so the
             // store cannot write until the rollback.
             EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
             return [other] {
                 sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
                 sqlite3_close(other);
             };
         }},
        {"the file may not grow (disk full)",
         [](const fs::path&) -> std::function<void()> {
             rlimit old{};
             ::getrlimit(RLIMIT_FSIZE, &old);
             rlimit small = old;
             // Only the soft limit is lowered, so the process may raise it again afterwards. At 64
             // KiB it lies below the 256 KiB value the test flushes, so the write has to fail.
             small.rlim_cur = 64 * 1024;
             // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored,
             // the signal gives way to a failed write that the store can report.
             auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             ::setrlimit(RLIMIT_FSIZE, &small);
             return [old, oldHandler] {
                 ::setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, oldHandler);
             };
         }},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // A folder of its own gives each kind of failure a new store, with nothing left from the
        // one before.
        TempDir data;
        ASSERT_TRUE(Preferences::Open(data.Path()));
        Preferences::SetString("Before", "old");
        ASSERT_TRUE(Preferences::Flush());

        Preferences::SetString("Before", "new");
        Preferences::SetString("Big", std::string(256 * 1024, 'b'));
        // Drops earlier lines so that the "stay pending" message can only come from the flush that
        // is about to fail.
        Lines().clear();
        auto endFailure = failure.begin(data.Path() / Preferences::FileName);
        const bool flushed = Preferences::Flush();
        // Ended before any check, so that a failing check cannot leave the lock or the size limit
        // in place, and so that ReadRaw runs under normal conditions.
        endFailure();
        EXPECT_FALSE(flushed);
        EXPECT_TRUE(Logged("stay pending")) << ::testing::PrintToString(Lines());
        EXPECT_EQ(Preferences::PendingChanges(), 2u);
        EXPECT_EQ(Preferences::GetString("Before"), "new");
        const auto onDisk = ReadRaw(data.Path() / Preferences::FileName);
        // The small change to "Before" would have fitted by itself. Finding the old value and no
        // "Big" shows that a failed flush writes nothing at all, not just the part that fitted.
        EXPECT_EQ(onDisk, (std::map<std::string, Stored>{{"Before", std::string("old")}}));

        // The same two changes are written now without being set again, which is the point of
        // keeping them pending.
        ASSERT_TRUE(Preferences::Flush());
        EXPECT_EQ(Preferences::PendingChanges(), 0u);
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(data.Path()));
        EXPECT_EQ(Preferences::GetString("Before"), "new");
        EXPECT_EQ(Preferences::GetString("Big").size(), 256u * 1024);
        Preferences::Close();
    }
}

TEST_F(PlatformPreferences, WithoutAStoreValuesLiveInMemoryUntilOpen) {
    Preferences::Close(); // harmless when not open
    EXPECT_FALSE(Preferences::IsOpen());
    EXPECT_FALSE(Preferences::IsPersistent());
    EXPECT_EQ(Preferences::GetInt("Sound", 1), 1);
    Preferences::SetInt("Sound", 0);
    EXPECT_EQ(Preferences::GetInt("Sound", 1), 0);
    EXPECT_FALSE(Preferences::Flush());
    EXPECT_TRUE(Logged("not open"));
    // Neither setting a value nor the failed flush may create a file while no store is open.
    EXPECT_TRUE(fs::is_empty(dir.Path()));

    ASSERT_TRUE(Preferences::Open(dir.Path()));
    // A value set before Open is carried into the store as a pending change, and the reopen below
    // then proves that it reached the file.
    EXPECT_EQ(Preferences::PendingChanges(), 1u);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Preferences::GetInt("Sound", 1), 0);
}

TEST_F(PlatformPreferences, AnEmptyFileBecomesAFreshStore) {
    WriteBytes(File(), ""); // what a crash while creating the store leaves
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::SetInt("Runs", 1);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Preferences::GetInt("Runs"), 1);
    EXPECT_TRUE(DamagedCopies(dir.Path()).empty());
    EXPECT_TRUE(Lines().empty());
}

struct DamageCase {
    const char* name;
    std::function<std::string(const fs::path& scratch)> bytes;
};

// Uses the real store to make a valid file, so it must run while no other store is open. The 200
// values of 100 bytes need at least 20000 bytes, enough to fill several pages of 4096 bytes for
// the cases that cut or overwrite them.
std::string HealthyStoreBytes(const fs::path& scratch) {
    TempDir data;
    Preferences::Open(data.Path());
    for (int i = 0; i < 200; ++i) Preferences::SetString("Key" + std::to_string(i), std::string(100, 'v'));
    Preferences::Close();
    (void)scratch;
    return ReadBytes(data.Path() / Preferences::FileName);
}

// The id makes the file look like the store's own, so these cases get past that check and test the
// tables, the version or the rows instead.
std::string OurHeader(const std::string& tables) {
    return "PRAGMA application_id = 1450144356;" + tables; // 0x566f7264, the store's id
}

// Each case holds a function and not the bytes themselves, so building the list opens no database;
// the work is done when its test runs.
const std::vector<DamageCase>& DamageCases() {
    static const std::vector<DamageCase> cases = {
        {"garbage bytes", [](const fs::path&) { return std::string("this is not a database\n\x01\x02\x03", 26); }},
        {"random bytes the size of a page",
         [](const fs::path&) {
             // A fixed seed yields the same page on each run, so a failure can be repeated.
             std::mt19937 r(5);
             std::string s(4096, '\0');
             for (auto& c : s) c = static_cast<char>(r());
             return s;
         }},
        {"a database of another program",
         [](const fs::path& scratch) {
             return MakeDatabaseBytes(scratch, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
                                               "INSERT INTO users(name) VALUES ('ada');");
         }},
        {"a prefs table with other columns",
         [](const fs::path& scratch) {
             return MakeDatabaseBytes(scratch, OurHeader("CREATE TABLE schema(version INTEGER);"
                                                         "INSERT INTO schema VALUES (1);"
                                                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"));
         }},
        {"a newer schema version",
         [](const fs::path& scratch) {
             // The tables have the columns of the next case; what sets this file apart is the
             // version 2. A store must not be read or overwritten by code that knows only version
             // 1.
             return MakeDatabaseBytes(scratch,
                                      OurHeader("CREATE TABLE schema(version INTEGER);"
                                                "INSERT INTO schema VALUES (2);"
                                                "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind, text, number);"));
         }},
        {"a value of the wrong type",
         [](const fs::path& scratch) {
             // The columns have no declared type, so SQLite keeps 'many' as text in the number
             // column. The id, version and tables are all acceptable, which means that only
             // looking at the row itself reveals the damage.
             return MakeDatabaseBytes(scratch, OurHeader("CREATE TABLE schema(version INTEGER);"
                                                         "INSERT INTO schema VALUES (1);"
                                                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind, text, number);"
                                                         "INSERT INTO prefs VALUES ('Coins', 2, NULL, 'many');"));
         }},
        {"a store cut short",
         [](const fs::path& scratch) {
             std::string bytes = HealthyStoreBytes(scratch);
             // The file header survives in the first half but describes a database of twice the
             // length.
             return bytes.substr(0, bytes.size() / 2);
         }},
        {"a store with a scrambled page",
         [](const fs::path& scratch) {
             std::string bytes = HealthyStoreBytes(scratch);
             // Overwrites bytes 4096 to 8191 and leaves the first 4096, with the file header,
             // intact, so the file still looks like a store at its start. The pattern begins 0, 7,
             // 14, since 4096 * 7 = 28672 is a multiple of 256.
             for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
             return bytes;
         }},
    };
    return cases;
}

// GoogleTest finds this by argument lookup and shows the case name in its messages in place of the
// raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class PlatformPreferencesDamaged : public PlatformPreferences, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlatformPreferencesDamaged, IsMovedAsideAndAFreshStoreStarts) {
    // Built before the store is opened here, because some cases open and close the same
    // process-wide store to get their bytes.
    const std::string original = GetParam().bytes(dir.Path() / "scratch.sqlite3");
    ASSERT_FALSE(original.empty());
    WriteBytes(File(), original);

    std::string error;
    ASSERT_TRUE(Preferences::Open(dir.Path(), &error)) << error;
    EXPECT_TRUE(Preferences::IsPersistent());
    // "Key0" is in the healthy store behind the cut and scrambled cases, and "Coins" is in the
    // wrong type case. Neither may appear: a damaged file is set aside whole, not partly rescued.
    EXPECT_FALSE(Preferences::HasKey("Key0"));
    EXPECT_FALSE(Preferences::HasKey("Coins"));

    const auto copies = DamagedCopies(dir.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(copies[0].filename().string(), std::regex(R"(preferences\.sqlite3\.damaged-\d{8}-\d{6})")))
        << copies[0];
    EXPECT_EQ(ReadBytes(copies[0]), original) << "the damaged file must be kept as it was";

    // Exactly one warning, and it must name both the original path and the copy, so that a user
    // can find the old data.
    ASSERT_EQ(Lines().size(), 1u) << ::testing::PrintToString(Lines());
    EXPECT_THAT(Lines()[0], ::testing::HasSubstr(File().string()));
    EXPECT_THAT(Lines()[0], ::testing::HasSubstr(copies[0].string()));

    Preferences::SetInt("Fresh", 1);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    EXPECT_EQ(Preferences::GetInt("Fresh"), 1);
    // Still one copy: the fresh store must be accepted as healthy when it is opened again.
    EXPECT_EQ(DamagedCopies(dir.Path()).size(), 1u);
}

// Test names may hold only letters, digits and underscores, so "garbage bytes" becomes
// "garbage_bytes". The results must also stay distinct from each other.
INSTANTIATE_TEST_SUITE_P(Files, PlatformPreferencesDamaged, ::testing::ValuesIn(DamageCases()), [](const auto& p) {
    std::string name = p.param.name;
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// Formats local time in the pattern the copies' names use: eight digits, a hyphen and six digits,
// 15 characters plus the terminating zero.
std::string Stamp(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST_F(PlatformPreferences, ADamagedCopyNeverReplacesAnEarlierOne) {
    // Copies named for this second and the next ones already exist.
    const std::time_t now = std::time(nullptr);
    std::map<fs::path, std::string> decoys;
    // Occupying this second and the two after it keeps the name taken even if the clock moves on
    // before the store makes its copy.
    for (int s = 0; s < 3; ++s) {
        const fs::path p = dir.Path() / ("preferences.sqlite3.damaged-" + Stamp(now + s));
        decoys[p] = "earlier copy " + std::to_string(s);
        WriteBytes(p, decoys[p]);
    }
    WriteBytes(File(), "damaged once");
    ASSERT_TRUE(Preferences::Open(dir.Path()));
    Preferences::Close();
    WriteBytes(File(), "damaged twice");
    ASSERT_TRUE(Preferences::Open(dir.Path()));

    // Gathered by content, since the names depend on the clock. All five texts must be there,
    // three earlier copies and two damaged files; an overwritten copy would leave one missing. The
    // pattern allows a number after the time, such as "-1", for a name already taken.
    std::multiset<std::string> contents;
    for (const auto& copy : DamagedCopies(dir.Path())) {
        contents.insert(ReadBytes(copy));
        EXPECT_TRUE(std::regex_match(copy.filename().string(),
                                     std::regex(R"(preferences\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)")))
            << copy;
    }
    for (const auto& [path, text] : decoys) EXPECT_EQ(ReadBytes(path), text);
    EXPECT_EQ(contents, (std::multiset<std::string>{"earlier copy 0", "earlier copy 1", "earlier copy 2",
                                                    "damaged once", "damaged twice"}));
}

// Every file under root with its bytes, and every folder.
std::map<fs::path, std::string> Snapshot(const fs::path& root) {
    // Keyed by path, so comparing two snapshots with == shows added, removed and changed files
    // alike.
    std::map<fs::path, std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        out[e.path()] = e.is_directory() ? std::string("<folder>") : ReadBytes(e.path());
    return out;
}

// Folders that cannot hold a store. Each runs in a child without root, so permissions bind.
struct UnusableCase {
    const char* name;
    std::function<fs::path(const fs::path& root)> prepare; // returns the data folder to open
    // "none" is also the default the test passes to GetString, so a case that sets nothing here
    // expects the key to be missing.
    std::string heroInMemory = "none";
};

TEST_F(PlatformPreferences, AnUnusableFolderFallsBackToMemory) {
    const std::vector<UnusableCase> cases = {
        {"a folder that cannot be created",
         [](const fs::path& root) {
             // A regular file stands where a parent folder is needed, so creating "file/data"
             // fails whatever the permissions are.
             WriteBytes(root / "file", "x");
             return root / "file" / "data";
         }},
        {"a read-only folder",
         [](const fs::path& root) {
             fs::create_directories(root / "data");
             fs::permissions(root / "data", fs::perms::owner_write, fs::perm_options::remove);
             return root / "data";
         }},
        {"a read-only folder holding a store",
         [](const fs::path& root) {
             // The store is written and closed while the folder is still writable. Only the write
             // permission is removed after that, so the file stays readable and its value should
             // show up in memory.
             Preferences::Open(root / "data");
             Preferences::SetString("Hero", "kept");
             Preferences::Close();
             fs::permissions(root / "data", fs::perms::owner_write, fs::perm_options::remove);
             return root / "data";
         },
         "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        // The child may run as another user, who must be able to list and enter this folder to
        // reach the data folder in it.
        fs::permissions(root.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        const fs::path data = c.prepare(root.Path());
        // Taken after prepare, so that the set-up itself does not count as a change.
        const auto before = Snapshot(root.Path());

        const auto end = PlatformTests::RunUnprivileged([&] {
            Lines().clear();
            std::string error;
            int failures = 0;
            // A failed GoogleTest check in the child would not be seen by the parent. The child
            // prints each failure to stderr instead and returns their number, so zero means
            // success.
            auto expect = [&](bool ok, const char* what) {
                if (!ok) std::fprintf(stderr, "%s: not true: %s\n", c.name, what), ++failures;
            };
            expect(!Preferences::Open(data, &error), "Open returns false");
            expect(!error.empty(), "an error is given");
            // Open returns false, yet the store counts as open: it works in memory and only
            // persistence is missing.
            expect(Preferences::IsOpen() && !Preferences::IsPersistent(), "open in memory");
            expect(Preferences::FilePath().empty(), "no file path");
            expect(Logged("progress will not be kept") && Logged(data.string()), "a warning names the folder");
            expect(Preferences::GetString("Hero", "none") == c.heroInMemory, "memory holds what the file held");
            Preferences::SetInt("Coins", 9);
            expect(Preferences::GetInt("Coins") == 9, "values are kept in memory");
            // Unlike a flush with no store open, which fails, this one succeeds because memory is
            // the chosen place for the values.
            expect(Preferences::Flush(), "flushing memory succeeds");
            Preferences::Close();
            if (failures) std::fprintf(stderr, "log: %s\n", ::testing::PrintToString(Lines()).c_str());
            return failures;
        });
        EXPECT_TRUE(end.Succeeded()) << end.Describe();
        EXPECT_EQ(Snapshot(root.Path()), before) << "nothing in the folder may change";
    }
}

struct EnvCase {
    const char* xdg;  // nullptr: unset
    const char* home; // nullptr: unset
    const char* expected;
};

void PrintTo(const EnvCase& c, std::ostream* out) {
    *out << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)") << " HOME=" << (c.home ? c.home : "(unset)");
}

class PlatformPreferencesDataDir : public ::testing::TestWithParam<EnvCase> {
protected:
    // Only variables that are set get an entry, so a missing entry tells TearDown to unset the
    // variable, not to set it to an empty text.
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_[name] = v;
    }
    void TearDown() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            if (saved_.count(name))
                ::setenv(name, saved_[name].c_str(), 1);
            else
                ::unsetenv(name);
        }
    }
    // Keeps unset (nullptr) and set but empty ("") apart, since the cases test both.
    static void Put(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    std::map<std::string, std::string> saved_;
};

TEST_P(PlatformPreferencesDataDir, FollowsTheEnvironment) {
    Put("XDG_DATA_HOME", GetParam().xdg);
    Put("HOME", GetParam().home);
    EXPECT_EQ(Preferences::DefaultDataDir(), fs::path(GetParam().expected));
}

// An absolute XDG_DATA_HOME wins: "/data" gives "/data/vorad". Unset, empty or relative, it is
// passed over for HOME, which gives "/home/u/.local/share/vorad". With neither usable, the result
// is a folder under the current directory.
INSTANTIATE_TEST_SUITE_P(Environments, PlatformPreferencesDataDir,
                         ::testing::Values(EnvCase{"/data", "/home/u", "/data/vorad"},
                                           EnvCase{nullptr, "/home/u", "/home/u/.local/share/vorad"},
                                           EnvCase{"", "/home/u", "/home/u/.local/share/vorad"},
                                           EnvCase{"relative/dir", "/home/u", "/home/u/.local/share/vorad"},
                                           EnvCase{nullptr, nullptr, "./vorad-data"}, EnvCase{"", "", "./vorad-data"}));

// A saved text that proves itself whole: it names its counter and ends with a checksum of
// everything before it.
uint32_t Checksum(std::string_view text) {
    uint32_t h = 2166136261u;
    // Reads bytes as unsigned, so values above 127 are not sign-extended before the XOR. The
    // product wraps modulo 2^32, which is well defined for unsigned types, and mixing before each
    // multiplication makes the order of bytes count.
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

std::string ProgressText(int counter) {
    // Seeded with the counter, so text and length follow from it. Lengths between 1 and 20 KiB
    // make the saves differ in size, and kills then fall at different points of a write.
    std::mt19937 random(static_cast<unsigned>(counter));
    const size_t length = std::uniform_int_distribution<size_t>(1024, 20 * 1024)(random);
    // The padding stops 40 characters short of the chosen length to leave room for the end: the
    // closing quote, 12 characters of checksum label, up to 10 digits and the brace, 24 at most.
    std::string body = "{\"counter\":" + std::to_string(counter) + ",\"pad\":\"";
    while (body.size() + 40 < length) body += static_cast<char>('a' + random() % 26);
    body += "\"";
    return body + ",\"checksum\":" + std::to_string(Checksum(body)) + "}";
}

// The counter of a whole text, or nothing. Parsed by hand: std::regex recurses per
// character and overflows the stack on 20 KB under the sanitizers.
std::optional<int> ReadProgress(const std::string& text) {
    const std::string head = "{\"counter\":", mid = ",\"pad\":\"", tail = "\",\"checksum\":";
    // A text cut off at the end loses its closing brace and is rejected here, before any position
    // is worked out.
    if (text.rfind(head, 0) != 0 || text.empty() || text.back() != '}') return std::nullopt;
    size_t at = head.size();
    size_t digits = at;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    if (digits == at || text.compare(digits, mid.size(), mid) != 0) return std::nullopt;
    const int counter = std::stoi(text.substr(at, digits - at));
    // The writer pads with a to z only, so the first other character has to be the quote that
    // begins the tail.
    size_t pad = digits + mid.size();
    while (pad < text.size() && text[pad] >= 'a' && text[pad] <= 'z') ++pad;
    if (text.compare(pad, tail.size(), tail) != 0) return std::nullopt;
    const size_t sumStart = pad + tail.size();
    // Takes what lies between the label and the final brace. The length cannot go below zero: the
    // tail matched and ends in a colon while the text ends in a brace, so at least that brace
    // follows sumStart.
    const std::string sum = text.substr(sumStart, text.size() - 1 - sumStart);
    if (sum.empty() || sum.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // The checksum covers everything up to and including the closing quote of pad.
    const std::string body = text.substr(0, pad + 1);
    // Compared as decimal text, so a sum too large for 32 bits or one with leading zeros is simply
    // unequal and needs no parsing.
    if (std::to_string(Checksum(body)) != sum) return std::nullopt;
    return counter;
}

// Uses no fixture, so it sets and resets the log sink itself. The folder is kept across rounds,
// and each round continues from the counter the one before left on disk.
TEST(PlatformPreferencesCrash, KilledWritersLeaveTheOldOrTheNewValuesNeverAMix) {
    Lines().clear();
    Platform::Log::SetSink(&Capture);
    TempDir dir;
    const fs::path data = dir.Path();
    int last = 0, advanced = 0;
    const auto started = std::chrono::steady_clock::now();

    PlatformTests::RunKillRounds(
        {.rounds = 100, .seed = 20240611},
        [&] {
            PlatformTests::SaveUntilKilled(data, [] {
                // Both keys are set for the same counter in each save. If a flush is written whole
                // or not at all, the file can never hold a text from one save and a counter from
                // another.
                const int next = Preferences::GetInt("Counter") + 1;
                Preferences::SetString("Progress", ProgressText(next));
                Preferences::SetInt("Counter", next);
            });
        },
        [&](int round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_TRUE(Preferences::Open(data));
            const int counter = Preferences::GetInt("Counter");
            // A kill before the first finished save leaves neither key, and then a lone "Counter"
            // would already be half a save.
            if (Preferences::HasKey("Progress")) {
                const std::string progress = Preferences::GetString("Progress");
                const auto saved = ReadProgress(progress);
                ASSERT_TRUE(saved.has_value()) << "incomplete text of " << progress.size() << " bytes";
                EXPECT_EQ(*saved, counter) << "the two keys come from different saves";
            } else {
                EXPECT_FALSE(Preferences::HasKey("Counter"));
            }
            // Equal is allowed, as a writer may be killed before it saves anything; a lower
            // counter means the file went back to an older state.
            EXPECT_GE(counter, last) << "a flushed save was lost";
            advanced += counter > last;
            last = counter;
            // Releases the store before the next round's writer opens the same folder.
            Preferences::Close();
            EXPECT_TRUE(DamagedCopies(data).empty());
        });

    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    RecordProperty("saves", last);
    RecordProperty("roundsThatSaved", advanced);
    // Without this the test could pass with every writer killed too early to save, having tested
    // nothing.
    EXPECT_GE(advanced, 10) << "too few rounds got as far as a save to prove anything";
    // Opening after a kill must be silent too: recovery from an interrupted write is normal and
    // deserves no warning.
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
    EXPECT_LT(seconds, 30.0);
    std::printf("%d saves over 100 kills, %d rounds saved at least once, %.1f s\n", last, advanced, seconds);
    Platform::Log::SetSink(nullptr);
}

} // namespace
