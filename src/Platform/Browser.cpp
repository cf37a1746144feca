/*
 * Passes an address to the installed backend function and keeps that backend and the last address
 * as process-wide state.
 */
#include "Platform/Browser.h"

#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"

namespace Platform {

namespace {
Browser::Backend g_backend;
std::string g_last;
// Initialising this constant registers the reset; its value is not used.
const bool registered = [] {
    ProcessStatics::OnReset([] {
        g_backend = nullptr;
        g_last.clear();
    });
    return true;
}();
} // namespace

bool Browser::OpenURL(const std::string& url) {
    if (url.empty()) {
        Log::Warning("Browser: no address to open");
        return false;
    }
    // Stored before the backend runs, so a failed attempt is remembered too.
    g_last = url;
    if (!g_backend) {
        Log::Info("Browser: would open ", url);
        return true;
    }
    if (g_backend(url)) return true;
    Log::Warning("Browser: could not open ", url);
    return false;
}

const std::string& Browser::LastRequestedURL() { return g_last; }

void Browser::SetBackend(Backend backend) { g_backend = std::move(backend); }

} // namespace Platform
