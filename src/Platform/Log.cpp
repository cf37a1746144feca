/*
 * Keeps the threshold and the sink in two plain globals without a lock, and sends each accepted
 * message to exactly one place: the sink if set, otherwise stderr. A null sink brings stderr back.
 */
#include "Platform/Log.h"

#include <cstdio>

namespace Platform {

namespace {
LogLevel g_level = LogLevel::Info;
Log::Sink g_sink = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    case LogLevel::Off:
        break;
    }
    return "";
}
} // namespace

void Log::SetLevel(LogLevel level) { g_level = level; }
LogLevel Log::Level() { return g_level; }
void Log::SetSink(Sink sink) { g_sink = sink; }

void Log::Write(LogLevel level, std::string_view message) {
    // Off needs its own test: with the threshold also at Off, 4 < 4 is false and the message would
    // pass.
    if (level < g_level || level == LogLevel::Off) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
}

// Matches the whole lower-case name, so "Warning" fails; on failure out keeps its value.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> names[] = {{"debug", LogLevel::Debug},
                                                                      {"info", LogLevel::Info},
                                                                      {"warning", LogLevel::Warning},
                                                                      {"error", LogLevel::Error},
                                                                      {"off", LogLevel::Off}};
    for (auto& [name, level] : names) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

} // namespace Platform
