/*
 * Drives the bot and the engine together, frame by frame, and gathers the report as it goes. Each
 * Frame lets the bot touch first, runs the engine, records the time and then checks for a stall.
 * Rounds reach the report through the bot's callback, while the totals are filled in by Finish.
 */
#include "Autoplay/AutoplayRunner.h"

#include "GameParameters.h"
#include "Global.h"
#include "Platform/Engine.h"
#include "Platform/Time.h"

namespace Vorad::Autoplay {

namespace {
double RoundSeconds() {
    const GameParameters* parameters = Global::GameParameters();
    // Without loaded parameters a round counts as 300 s, which also feeds the stall limit.
    return parameters ? static_cast<double>(parameters->roundDuration) : 300.0;
}
} // namespace

AutoplayRunner::AutoplayRunner(Platform::Engine& e, int rounds, uint64_t seed)
    : engine(e), bot(rounds, seed), started(std::chrono::steady_clock::now()) {
    // One frame time per frame of every round, with room for the screens between.
    report.ReserveFrames(static_cast<size_t>(bot.RoundsWanted()) * static_cast<size_t>((RoundSeconds() + 60) * 60));
    lastProgress = Platform::Time::TimeSinceStart();
    // The callback holds this, so the runner must stay at one address while the bot lives.
    bot.RoundFinished = [this](const RoundResult& round) {
        report.AddRound(round);
        if (RoundFinished) RoundFinished(round);
    };
}

void AutoplayRunner::Frame(float unscaledDelta) {
    const auto start = std::chrono::steady_clock::now();
    bot.BeforeFrame();
    engine.Frame(unscaledDelta);
    report.AddFrame(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    CheckStall();
}

bool AutoplayRunner::RunHeadless(int maxFrames, const std::function<bool()>& interrupted) {
    const float step = engine.Options().headlessStep > 0 ? engine.Options().headlessStep : 1.0f / 60.0f;
    // The stop conditions are tested before each frame, so a limit of 0 runs none.
    for (int frames = 0; maxFrames < 0 || frames < maxFrames; ++frames) {
        if (Finished() || Stalled() || engine.QuitRequested() || (interrupted && interrupted())) break;
        Frame(step);
    }
    Finish();
    return Finished();
}

void AutoplayRunner::CheckStall() {
    const double now = Platform::Time::TimeSinceStart();
    if (bot.Results().size() != roundsSeen) {
        roundsSeen = bot.Results().size();
        lastProgress = now;
        // A newly ended round restarts the wait from now.
        return;
    }
    if (Finished() || Stalled()) return;
    const double limit = RoundSeconds() + StallSlackSeconds;
    // With 300 s rounds the limit is 300 + 180 = 480 s. Setting the error is what makes Stalled()
    // true.
    if (now - lastProgress > limit)
        error = "no round ended within " + std::to_string(static_cast<int>(limit)) +
                " s of game time; the bot was in " + AutoplayBot::StageName(bot.Stage());
}

AutoplayReport& AutoplayRunner::Finish() {
    report.SetWallSeconds(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    report.SetSimulatedSeconds(Platform::Time::TimeSinceStart());
    report.SetPeakRssMb(AutoplayReport::CurrentPeakRssMb());
    PlayerSummary player = PlayerSummary::Read();
    // The purchase counts come from the bot, so they are filled in after the summary is read.
    player.championUpgradesBought = bot.ChampionUpgradesBought();
    player.battlerUpgradesBought = bot.BattlerUpgradesBought();
    report.SetPlayer(player);
    return report;
}

} // namespace Vorad::Autoplay
