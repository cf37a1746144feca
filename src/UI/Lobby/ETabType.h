/*
 * Defines the lobby tab kinds and the table that pairs each one with its name for reading
 * serialized fields.
 */
#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad::UI {

// The lobby's bottom tabs, left to right.
enum class ETabType : int {
    Store = 0,
    Inventory = 1,
    Home = 2,
    Heroes = 3,
    Army = 4,
};

} // namespace Vorad::UI

namespace Platform {
template <>
struct EnumNames<Vorad::UI::ETabType> {
    // A value added to the enum needs its pair here too, or it has no name.
    static constexpr std::pair<const char*, Vorad::UI::ETabType> values[] = {
        {"Store", Vorad::UI::ETabType::Store},
        {"Inventory", Vorad::UI::ETabType::Inventory},
        {"Home", Vorad::UI::ETabType::Home},
        {"Heroes", Vorad::UI::ETabType::Heroes},
        {"Army", Vorad::UI::ETabType::Army}};
};
} // namespace Platform
