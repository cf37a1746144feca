/*
 * Tells local time from the system clock or a simulated one, and converts between milliseconds,
 * calendar fields and text. Milliseconds count from 1970-01-01 with the UTC offset already added.
 * UseSimulated sets the start, after which simulated time moves only through Advance.
 */
#include "Platform/DeviceClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "Platform/Time.h"

#ifndef VORAD_VERSION
#define VORAD_VERSION "0.0.0"
#endif

namespace Platform {

namespace {
bool g_simulated = false;
int64_t g_simStartMs = 0;
double g_simElapsed = 0;
double g_lastUnscaled = 0;
} // namespace

void DeviceClock::UseReal() { g_simulated = false; }

void DeviceClock::UseSimulated(int64_t startLocalSeconds) {
    g_simulated = true;
    g_simStartMs = startLocalSeconds * 1000;
    g_simElapsed = 0;
    // Engine time that passed before this call must not count as simulated time.
    g_lastUnscaled = Time::UnscaledTime();
}

bool DeviceClock::IsSimulated() { return g_simulated; }

void DeviceClock::Advance() {
    const double now = Time::UnscaledTime();
    g_simElapsed += now - g_lastUnscaled;
    g_lastUnscaled = now;
}

int64_t DeviceClock::LocalMilliseconds() {
    // The small addition keeps rounding errors from losing a millisecond: 249.9999999 counts as
    // 250.
    if (g_simulated) return g_simStartMs + static_cast<int64_t>(std::floor(g_simElapsed * 1000.0 + 1e-6));
    using namespace std::chrono;
    const auto now = system_clock::now();
    const int64_t utcMs = duration_cast<milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is in seconds east of UTC, so two hours ahead adds 7200000 ms.
    return (utcMs + static_cast<int64_t>(local.tm_gmtoff) * 1000);
}

LocalDateTime DeviceClock::LocalNow() { return FromMilliseconds(LocalMilliseconds()); }

// Years are counted from March, which puts the leap day last. For 1970-01-01, y is 1969, era 4 and
// doe 135080; 4 * 146097 + 135080 - 719468 = 0.
int64_t DeviceClock::DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted to round down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (month + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDateTime DeviceClock::FromMilliseconds(int64_t ms) {
    // Rounds down before 1970 as well: -1 ms is day -1 with 86399999 ms left, thus 23:59:59.999.
    int64_t days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    int64_t rem = ms - days * 86400000;
    LocalDateTime t;
    t.hour = static_cast<int>(rem / 3600000);
    rem %= 3600000;
    t.minute = static_cast<int>(rem / 60000);
    rem %= 60000;
    t.second = static_cast<int>(rem / 1000);
    t.millisecond = static_cast<int>(rem % 1000);
    // civil_from_days
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    // Takes out the leap days so that dividing by 365 gives the year within the 400-year era.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March, so 10 and 11 are January and February and belong to the next calendar
    // year.
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}

// Fields are not range-checked; a day past the month's end runs into the next month, which Parse
// relies on.
int64_t DeviceClock::ToMilliseconds(const LocalDateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400000 + static_cast<int64_t>(t.hour) * 3600000 +
           static_cast<int64_t>(t.minute) * 60000 + static_cast<int64_t>(t.second) * 1000 + t.millisecond;
}

namespace {
// Exactly count digits from at: no sign, no blanks.
bool ReadDigits(const std::string& text, size_t at, size_t count, int& out) {
    // The caller must have checked that the text is long enough.
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
} // namespace

bool DeviceClock::Parse(const std::string& text, int64_t& localSeconds) {
    // The exact layout, so that "2024-01-05T10:30xyz" or "2024-1-5" is no date.
    const size_t n = text.size();
    // The lengths are those of a date, a date with hours and minutes, and one with seconds too.
    if (n != 10 && n != 16 && n != 19) return false;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, 0, 4, y) || text[4] != '-' || !ReadDigits(text, 5, 2, mo) || text[7] != '-' ||
        !ReadDigits(text, 8, 2, d))
        return false;
    if (n >= 16 && (text[10] != 'T' || !ReadDigits(text, 11, 2, h) || text[13] != ':' || !ReadDigits(text, 14, 2, mi)))
        return false;
    if (n == 19 && (text[16] != ':' || !ReadDigits(text, 17, 2, s))) return false;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    LocalDateTime t{y, mo, d, h, mi, s, 0};
    // Reject dates such as February 30th.
    const LocalDateTime back = FromMilliseconds(ToMilliseconds(t));
    // 2023-02-30 comes back as March 2nd and is refused.
    if (back.day != d || back.month != mo) return false;
    // Written only on success, so a refused text leaves the caller's value alone.
    localSeconds = ToMilliseconds(t) / 1000;
    return true;
}

std::string DeviceClock::ApplicationVersion() { return VORAD_VERSION; }

} // namespace Platform
