/*
 * Turns the program's arguments into a filled CommandLine, or into one message about the first
 * thing wrong with them. Parse walks the arguments once from left to right, and options with a
 * value take the argument that follows. The number helpers refuse text that is not a number as a
 * whole. An error ends the walk at once, so the options may be partly filled when false comes
 * back. Rules that tie options together wait until the walk is over.
 */
#include "Startup/CommandLine.h"

#include <charconv>
#include <cmath>

#include "Platform/DeviceClock.h"
#include "Platform/Log.h"

namespace Vorad::Startup {

namespace {
// Accepts the text only when from_chars uses all of it: "12" passes, while "12x", "+5" and a
// number too large for T fail. For an unsigned T a minus sign is refused as well, which is how
// --seed keeps out negative numbers.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool ParseSeconds(const std::string& text, float& out) {
    // from_chars for floats is not in every standard library we build with.
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the end comparison refuses "2s". Empty
    // text needs its own test, because there the end would match with nothing read. strtod also
    // reads "inf" and "nan" as numbers, hence isfinite.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0) return false;
    out = static_cast<float>(v);
    return true;
}
} // namespace

// Repeats defaults that are set in CommandLine.h, such as seed 1 and rounds 1, so the two must
// change together.
std::string CommandLine::Help() {
    return "Usage: vorad [options]\n"
           "\n"
           "Vorad, an arena battle game for portrait screens.\n"
           "\n"
           "Options:\n"
           "  --help               show this help and exit\n"
           "  --version            print the version and exit\n"
           "  --headless           no window or audio; simulated clock; fixed 1/60 s frames, as fast as possible\n"
           "  --frames N           stop after N frames (default: run until closed or interrupted)\n"
           "  --seed S             seed of the random generator; one seed repeats a run exactly (default 1)\n"
           "  --start-date DATE    start of the simulated clock in headless runs, YYYY-MM-DD[THH:MM[:SS]]\n"
           "  --data-dir DIR       keep saved progress in DIR instead of the user's data folder\n"
           "  --assets DIR         read game data from DIR instead of the shipped assets folder\n"
           "  --check-assets       load every game data file, report what is broken, and exit\n"
           "  --log-level LEVEL    debug, info, warning, error or off (default info)\n"
           "  --fullscreen         start the window in fullscreen (F11 toggles)\n"
           "  --screenshot FILE    write a PNG of the window to FILE (with --at)\n"
           "  --at SECONDS         when to take the screenshot, in seconds of game time (default 0)\n"
           "  --tour DIR           walk lobby, settings, search, battle, perk choice, result; a PNG of each in DIR\n"
           "  --autoplay           a bot plays the player's side: starts rounds, steers, picks perks, tries again\n"
           "  --rounds N           with --autoplay: rounds to play back to back, then exit (default 1)\n"
           "  --report FILE        with --autoplay: write the rounds and the run's timings to FILE as JSON\n";
}

// Expects the arguments without the program's name, which would be refused as an unknown option.
// Values are written as they are met, so "--seed 1 --seed 2" ends with 2.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i past the value so that the loop doesn't read it as an option. A next argument
        // that starts with two dashes counts as a missing value, as in "--report --autoplay". A
        // single dash gets through, so "--frames -5" fails in the number check instead.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = a + " needs a value (see --help)";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        // Doesn't end the walk: a bad option later on still makes Parse fail.
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--check-assets") {
            out.checkAssets = true;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--rounds") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.rounds) || out.rounds < 1) {
                error = "--rounds needs a whole number of rounds, at least 1, not '" + v + "'";
                return false;
            }
            // The default is 1 too, so the number alone can't tell the check after the loop that
            // the option was given.
            out.roundsGiven = true;
        } else if (a == "--report") {
            if (!value(out.report)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // Zero is accepted, but -1, which stands for no limit, can't be asked for by hand.
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames needs a whole number of frames, not '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.seed)) {
                error = "--seed needs a whole non-negative number, not '" + v + "'";
                return false;
            }
            out.seedGiven = true;
        } else if (a == "--start-date") {
            if (!value(v)) return false;
            int64_t seconds = 0;
            if (!Platform::DeviceClock::Parse(v, seconds)) {
                error = "--start-date needs a date like 2026-12-30 or 2026-12-30T08:00, not '" + v + "'";
                return false;
            }
            out.startDate = seconds;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (a == "--log-level") {
            if (!value(out.logLevel)) return false;
            Platform::LogLevel level;
            // The level found is dropped: the call only tests the word, and the options keep the
            // text.
            if (!Platform::Log::ParseLevel(out.logLevel, level)) {
                error = "--log-level needs debug, info, warning, error or off, not '" + out.logLevel + "'";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--tour") {
            if (!value(out.tour)) return false;
        } else if (a == "--at") {
            if (!value(v)) return false;
            if (!ParseSeconds(v, out.screenshotAt)) {
                error = "--at needs a number of seconds, not '" + v + "'";
                return false;
            }
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    // Checked after the loop so that --autoplay may come before or after the options that need it.
    // When both are given without it, the message names --rounds. An empty report path counts as
    // not given.
    if (!out.autoplay && (out.roundsGiven || !out.report.empty())) {
        error =
            std::string(out.roundsGiven ? "--rounds" : "--report") + " is about the bot's rounds and needs --autoplay";
        return false;
    }
    return true;
}

} // namespace Vorad::Startup
