#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "Autoplay/AutoplayBot.h"
#include "Autoplay/AutoplayReport.h"

namespace Platform {
class Engine;
}

namespace Vorad::Autoplay {

// Runs the bot over the engine's frames, one round after another, and keeps the
// report: each round's facts and the run's timings.
class AutoplayRunner {
public:
    // Game time allowed beyond the round's length for search, loading and the
    // result screen before the run counts as stuck.
    static constexpr double StallSlackSeconds = 180;

    AutoplayRunner(Platform::Engine& engine, int rounds, uint64_t seed);

    // The bot's touches, then one engine frame, timed.
    void Frame(float unscaledDelta);
    // Fixed-step frames until the rounds are played, the run is stuck, quit is
    // asked or maxFrames have run (negative: no limit). True when all rounds were played.
    bool RunHeadless(int maxFrames = -1, const std::function<bool()>& interrupted = {});

    bool Finished() const { return bot.IsFinished(); }
    // No round ended for far longer than a round lasts; Error() says where it stood.
    bool Stalled() const { return !error.empty(); }
    const std::string& Error() const { return error; }

    // Brings the timings up to date.
    AutoplayReport& Finish();
    AutoplayReport& Report() { return report; }
    AutoplayBot& Bot() { return bot; }

    // Called as each round ends (the report has it already).
    std::function<void(const RoundResult&)> RoundFinished;

private:
    void CheckStall();

    Platform::Engine& engine;
    AutoplayBot bot;
    AutoplayReport report;
    std::chrono::steady_clock::time_point started;
    double lastProgress = 0;
    size_t roundsSeen = 0;
    std::string error;
};

} // namespace Vorad::Autoplay
