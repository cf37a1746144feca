#pragma once

#include <string>

namespace Vorad {

// Short amounts for currency and reward displays: 1234 -> "1.23<size=85%>K</size>".
class IntegerFormatter {
public:
    // Below 1000 (negatives included) the plain number; otherwise thousands,
    // millions or billions truncated (never rounded up) to three significant
    // digits, without trailing zeros, always with a decimal point.
    static std::string FormatToShort(int value);
};

} // namespace Vorad
