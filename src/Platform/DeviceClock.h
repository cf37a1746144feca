#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// A calendar moment of the local clock.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// The device's local date and time: real, or simulated from unscaled game time
// (headless runs), which starts at a settable moment and advances with frames.
class DeviceClock {
public:
    static void UseReal();
    // startLocalSeconds: seconds since 1970-01-01 00:00 of the local calendar.
    static void UseSimulated(int64_t startLocalSeconds);
    static bool IsSimulated();
    // Engine use: moves the simulated clock on by the frame's unscaled delta.
    static void Advance();

    // Milliseconds since 1970-01-01 00:00 of the local calendar (not UTC).
    static int64_t LocalMilliseconds();
    static LocalDateTime LocalNow();

    static LocalDateTime FromMilliseconds(int64_t localMilliseconds);
    static int64_t ToMilliseconds(const LocalDateTime& t);
    // Days since 1970-01-01 of a proleptic Gregorian date.
    static int64_t DaysFromCivil(int year, int month, int day);
    // Parses "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM[:SS]"; false when malformed.
    static bool Parse(const std::string& text, int64_t& localSeconds);

    static std::string ApplicationVersion();
};

} // namespace Platform
