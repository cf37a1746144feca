#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// Strings and integers by key, kept in an SQLite file. Reads come from memory; Set and Delete
// change memory and mark the key, and Flush commits every marked key in one transaction.
// One store per process, used from one thread. A forked child must open its own store.
//
// A store still open when the process exits normally is closed then (and flushed).
// While the store is not open, values live in memory only; the next Open lays them over the
// file's values as pending changes. Close (and every engine reset) flushes and forgets them.
class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.sqlite3";

    // Opens or creates "<dataDir>/preferences.sqlite3", creating dataDir if needed. A file that
    // cannot be read (not a database, damaged, another schema) is moved aside as
    // "preferences.sqlite3.damaged-YYYYMMDD-HHMMSS[-N]" and a fresh store is started, with a warning.
    // When no file can be used, the store lives in memory (holding whatever could still be read),
    // a warning says progress will not be kept, and false is returned with the reason in *error.
    static bool Open(const std::filesystem::path& dataDir, std::string* error = nullptr);
    // Flushes and closes; safe to call when not open.
    static void Close();
    static bool IsOpen();
    // False for the in-memory fallback and when not open.
    static bool IsPersistent();
    // The file in use; empty for the in-memory fallback and when not open.
    static std::filesystem::path FilePath();

    // A key holds either a string or an integer: reading it as the other kind gives the default.
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    // Commits every change since the last flush in one transaction: a process killed at any
    // moment leaves either the old or the new values, never a mix. Returns false (and logs) if
    // the write failed or the store is not open; the changes stay pending. The in-memory
    // fallback has nothing to write and returns true.
    static bool Flush();
    // Keys changed since the last successful flush.
    static size_t PendingChanges();

    // $XDG_DATA_HOME/vorad (when absolute), else $HOME/.local/share/vorad, else ./vorad-data.
    static std::filesystem::path DefaultDataDir();
};

} // namespace Platform
