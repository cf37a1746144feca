#pragma once

namespace IDValidation {

// Marks the field that holds a catalogue id (for editing tools; no run-time
// behaviour). Used as a zero-size tag member next to the field.
struct IDPropertyAttribute {};

} // namespace IDValidation
