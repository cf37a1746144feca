#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Engine;
class IDisplay;
} // namespace Platform

namespace Vorad::Autoplay {

class AutoplayBot;

// Walks the game through the screens worth a picture, one stop after another:
// the daily-rewards pop-up a first start shows, the lobby, its settings pop-up,
// the opponents search, a round in progress, a perk choice and the result. Moves on through the real flow, tapping buttons as a player would, and
// says when a stop has settled so the frame being drawn can be saved.
class ScreenTour {
public:
    // Names of the stops, in order; also the file names of their pictures.
    static const std::vector<std::string>& StopNames();

    // The bot plays the round between stops. Frames between stops run without the
    // engine's display, so the tour spends its time on the pictures.
    explicit ScreenTour(Platform::Engine& engine);
    ~ScreenTour();
    ScreenTour(const ScreenTour&) = delete;
    ScreenTour& operator=(const ScreenTour&) = delete;

    // Runs one engine frame (a tap runs two).
    void Frame(float unscaledDelta);
    // The stop whose picture the frame being drawn shows, empty between stops: the
    // caller's render hook saves the picture then.
    const std::string& ShotWanted() const { return shot; }
    bool Finished() const { return index >= StopNames().size(); }
    // A stop not reached in time: the tour ends there and this says which.
    const std::string& Error() const { return error; }

private:
    bool Reached(size_t stop) const;
    bool BotHeld() const;
    void Leave(size_t stop);

    Platform::Engine& engine;
    Platform::IDisplay* display = nullptr;
    std::unique_ptr<AutoplayBot> bot;
    size_t index = 0;
    bool reached = false;
    int settled = 0, waited = 0;
    std::string shot;
    std::string error;
};

} // namespace Vorad::Autoplay
