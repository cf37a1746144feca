#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vorad::Startup {

// Options of the vorad executable.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = -1; // -1: until quit
    uint64_t seed = 1;
    bool seedGiven = false;
    std::string assetsDir;
    std::string dataDir;
    std::string logLevel;
    std::optional<int64_t> startDate; // simulated local clock start, seconds since 1970
    std::string screenshot;
    float screenshotAt = 0;
    std::string tour; // folder for the screen tour's pictures
    bool fullscreen = false;
    bool checkAssets = false;
    bool autoplay = false;
    int rounds = 1;
    bool roundsGiven = false;
    std::string report;

    // Fills the options; on a bad option returns false with a message naming it.
    static bool Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error);
    static std::string Help();
};

} // namespace Vorad::Startup
