#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad {

// Which axis a looping animation works on; `all` moves or scales every axis.
enum class LoopAxe { none = 0, X = 1, Y = 2, Z = 3, all = 4 };

} // namespace Vorad

namespace Platform {
template <>
struct EnumNames<Vorad::LoopAxe> {
    static constexpr std::pair<const char*, Vorad::LoopAxe> values[] = {{"none", Vorad::LoopAxe::none},
                                                                        {"X", Vorad::LoopAxe::X},
                                                                        {"Y", Vorad::LoopAxe::Y},
                                                                        {"Z", Vorad::LoopAxe::Z},
                                                                        {"all", Vorad::LoopAxe::all}};
};
} // namespace Platform
