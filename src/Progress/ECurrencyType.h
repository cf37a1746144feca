#pragma once

namespace Vorad::Progress {

// Stored as int in the save.
enum class ECurrencyType : int {
    Soft = 0,
    Hard = 1,
};

} // namespace Vorad::Progress
