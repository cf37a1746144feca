/*
 * Forwards haptic presets to an installed callback while a global switch is on, with a reset hook
 * that restores both defaults.
 */
#include "Platform/Haptics.h"

#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {
bool g_enabled = true;
Haptics::Backend g_backend;
const bool registered = [] {
    ProcessStatics::OnReset([] {
        g_enabled = true;
        g_backend = nullptr;
    });
    return true;
}();
} // namespace

void Haptics::SetEnabled(bool value) { g_enabled = value; }
bool Haptics::IsEnabled() { return g_enabled; }

void Haptics::Play(HapticPreset preset) {
    // Calling an empty std::function would throw, so without a backend nothing happens.
    if (g_enabled && g_backend) g_backend(preset);
}

void Haptics::SetBackend(Backend backend) { g_backend = std::move(backend); }

} // namespace Platform
