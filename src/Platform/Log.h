/*
 * Joins streamable arguments into one message and filters it by level. The per-level templates all
 * go through Emit, which formats and hands over to Write; Write repeats the level test because it
 * can also be called directly.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace Platform {

// The numeric order is the filter: levels below the threshold are dropped, so Off as threshold
// silences everything.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Process-wide log with a level threshold. Lines go to stderr unless a sink is set
// (tests capture lines through the sink).
class Log {
public:
    using Sink = void (*)(LogLevel, std::string_view);

    static void SetLevel(LogLevel level);
    static LogLevel Level();
    static void SetSink(Sink sink);
    static void Write(LogLevel level, std::string_view message);

    template <class... Args>
    static void Debug(const Args&... args) {
        Emit(LogLevel::Debug, args...);
    }
    template <class... Args>
    static void Info(const Args&... args) {
        Emit(LogLevel::Info, args...);
    }
    template <class... Args>
    static void Warning(const Args&... args) {
        Emit(LogLevel::Warning, args...);
    }
    template <class... Args>
    static void Error(const Args&... args) {
        Emit(LogLevel::Error, args...);
    }

    static bool ParseLevel(std::string_view text, LogLevel& out);

private:
    template <class... Args>
    static void Emit(LogLevel level, const Args&... args) {
        // Tested before the stream is built, so a dropped message costs no formatting, though the
        // caller has already evaluated its arguments.
        if (level < Level()) return;
        std::ostringstream s;
        (s << ... << args);
        Write(level, s.str());
    }
};

} // namespace Platform
