#pragma once

#include <string>
#include <vector>

#include "Autoplay/PlayerSummary.h"
#include "Autoplay/RoundResult.h"

namespace Vorad::Autoplay {

// What an autoplay run produced: the rounds, and the run's timings. Everything
// but the timings repeats exactly for the same seed and options.
class AutoplayReport {
public:
    void AddRound(const RoundResult& round) { rounds.push_back(round); }
    const std::vector<RoundResult>& Rounds() const { return rounds; }

    // Wall time of one engine frame.
    void AddFrame(double milliseconds);
    void SetWallSeconds(double seconds) { wallSeconds = seconds; }
    void SetSimulatedSeconds(double seconds) { simulatedSeconds = seconds; }
    void SetPeakRssMb(double megabytes) { peakRssMb = megabytes; }
    // The player's wallet, hero and upgrades when the run ended.
    void SetPlayer(const PlayerSummary& summary) { player = summary; }
    const PlayerSummary& Player() const { return player; }

    double WallSeconds() const { return wallSeconds; }
    double SimulatedSeconds() const { return simulatedSeconds; }
    double FrameMsMean() const;
    // The frame time 99 % of frames stay within.
    double FrameMsP99() const;
    double PeakRssMb() const { return peakRssMb; }
    size_t FrameCount() const { return frameMs.size(); }
    void ReserveFrames(size_t count) { frameMs.reserve(count); }

    // "round 2: win (last champion), rank 1 of 6, 212.4 s, ..." for the console.
    static std::string Line(const RoundResult& round);
    // One object: "rounds" (one object per round), "player" and the timings.
    std::string ToJson() const;
    // False with a message naming the file when it cannot be written.
    bool Write(const std::string& path, std::string& error) const;

    // The peak resident memory of this process so far.
    static double CurrentPeakRssMb();

private:
    std::vector<RoundResult> rounds;
    PlayerSummary player;
    std::vector<float> frameMs;
    double frameMsSum = 0;
    double wallSeconds = 0;
    double simulatedSeconds = 0;
    double peakRssMb = 0;
};

} // namespace Vorad::Autoplay
