#pragma once

namespace IDValidation {

// Marks a type whose objects carry a catalogue id (for editing tools; no run-time
// behaviour).
struct ObjectWithIDAttribute {};

} // namespace IDValidation
