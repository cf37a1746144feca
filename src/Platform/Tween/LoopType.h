#pragma once

namespace Platform {

// How a tween's loops follow each other: from the start again, back and forth,
// or each loop continuing from where the last one ended.
enum class LoopType { Restart, Yoyo, Incremental };

} // namespace Platform
