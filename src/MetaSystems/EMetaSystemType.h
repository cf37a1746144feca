#pragma once

namespace Vorad::MetaSystems {

// Stored as int in the save.
enum class EMetaSystemType : int {
    DailyRewards = 0,
};

} // namespace Vorad::MetaSystems
