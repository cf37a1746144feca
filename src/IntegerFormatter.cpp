#include "IntegerFormatter.h"

#include <charconv>
#include <cmath>

namespace Vorad {

std::string IntegerFormatter::FormatToShort(int value) {
    double x;
    const char* suffix;
    if (value >= 1000000000) {
        x = value / 1e9;
        suffix = "<size=85%>B</size>";
    } else if (value > 999999) {
        x = value / 1e6;
        suffix = "<size=85%>M</size>";
    } else if (value < 1000) {
        return std::to_string(value);
    } else {
        x = value / 1e3;
        suffix = "<size=85%>K</size>";
    }

    // Truncated, never rounded up: a display never shows more than the player
    // has. Done in double precision, where 1150 / 1e3 * 100 falls just below 115
    // and reads 1.14K.
    int decimals;
    if (x < 10) {
        x = std::trunc(x * 100) / 100;
        decimals = 2;
    } else if (x < 100) {
        x = std::trunc(x * 10) / 10;
        decimals = 1;
    } else {
        x = std::trunc(x);
        decimals = 0;
    }

    // to_chars ignores the process locale, so the separator is always a point.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text + suffix;
}

} // namespace Vorad
