#pragma once

#include <functional>
#include <string>

namespace Platform {

// Opens an address in the device's browser. The display backend installs the real
// opener; without one (headless runs) the request is only logged. The last
// request is kept either way, so tests can see what would have opened.
class Browser {
public:
    // Returns false when the address could not be opened.
    using Backend = std::function<bool(const std::string& url)>;

    // Empty addresses are refused with a log line.
    static bool OpenURL(const std::string& url);
    static const std::string& LastRequestedURL();
    static void SetBackend(Backend backend);
};

} // namespace Platform
