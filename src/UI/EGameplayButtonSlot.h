#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Vorad::UI {

// Named places in the battle screen's skill button row.
enum class EGameplayButtonSlot { Slot1 = 0 };

} // namespace Vorad::UI

namespace Platform {
template <>
struct EnumNames<Vorad::UI::EGameplayButtonSlot> {
    static constexpr std::pair<const char*, Vorad::UI::EGameplayButtonSlot> values[] = {
        {"Slot1", Vorad::UI::EGameplayButtonSlot::Slot1}};
};
} // namespace Platform
