/*
 * Collects the rounds, frame times and final player state of a run and turns them into a console
 * line per round or one JSON document. Frame times come in through AddFrame, and the mean and 99th
 * percentile are worked out only when asked for. ToJson reads whatever has been set so far, so the
 * totals and the player must be set before Write.
 */
#include "Autoplay/AutoplayReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <sys/resource.h>

#include <nlohmann/json.hpp>

namespace Vorad::Autoplay {

namespace {

// To a number of decimals, as the nearest double to that decimal.
double Rounded(double value, double scale) { return std::round(value * scale) / scale; }

// Wording for the console line only; the JSON takes its own names from RoundResult::EndingName.
const char* EndingText(RoundResult::EEnding ending) {
    switch (ending) {
    case RoundResult::EEnding::TimeUp:
        return "time up";
    case RoundResult::EEnding::LastChampion:
        return "last champion";
    case RoundResult::EEnding::ChampionLost:
        return "champion lost";
    }
    return "";
}

} // namespace

void AutoplayReport::AddFrame(double milliseconds) {
    frameMs.push_back(static_cast<float>(milliseconds));
    // The sum is kept in double, so the mean does not lose precision as thousands of small floats
    // add up.
    frameMsSum += milliseconds;
}

double AutoplayReport::FrameMsMean() const {
    return frameMs.empty() ? 0.0 : frameMsSum / static_cast<double>(frameMs.size());
}

double AutoplayReport::FrameMsP99() const {
    if (frameMs.empty()) return 0;
    std::vector<float> sorted = frameMs;
    // Nearest rank, turned into an index from zero: 150 frames give ceil(148.5) = 149, so index
    // 148, the second slowest. One frame gives index 0.
    const size_t index = std::min(sorted.size() - 1, static_cast<size_t>(std::ceil(0.99 * sorted.size())) - 1);
    // Puts only the wanted element in its sorted place, which is cheaper than a full sort. It
    // reorders its input, hence the copy.
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

std::string AutoplayReport::Line(const RoundResult& r) {
    char text[320];
    // The buffer bounds the line: a very long scene name is cut at the end instead of running
    // over.
    std::snprintf(text, sizeof text,
                  "round %d: %s (%s), rank %d of %d, %.1f s, %d champion kills, %d battler kills, %d runes, %d coins, "
                  "%d experience, %s",
                  r.round, r.win ? "win" : "loss", EndingText(r.ending), r.rank, r.champions, r.lengthSeconds,
                  r.championKills, r.battlerKills, r.runes, r.coins, r.experience, r.scene.c_str());
    return text;
}

std::string AutoplayReport::ToJson() const {
    // The ordered kind writes keys in the order they are added here, so moving an assignment
    // changes the output.
    nlohmann::ordered_json report;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const RoundResult& r : rounds) {
        nlohmann::ordered_json round;
        round["round"] = r.round;
        round["result"] = r.win ? "win" : "loss";
        round["ending"] = RoundResult::EndingName(r.ending);
        round["rank"] = r.rank;
        round["champions"] = r.champions;
        // The scale sets the decimals: 100 keeps two, so 212.437 becomes 21243.7, rounds to 21244
        // and is written as 212.44.
        round["lengthSeconds"] = Rounded(r.lengthSeconds, 100);
        round["championKills"] = r.championKills;
        round["battlerKills"] = r.battlerKills;
        round["runes"] = r.runes;
        round["coins"] = r.coins;
        round["experience"] = r.experience;
        round["scene"] = r.scene;
        list.push_back(std::move(round));
    }
    report["rounds"] = std::move(list);
    const auto multipliers = [](const PlayerSummary::Multipliers& m) {
        nlohmann::ordered_json j;
        j["damage"] = Rounded(m.damage, 1000);
        j["health"] = Rounded(m.health, 1000);
        j["armor"] = Rounded(m.armor, 1000);
        j["attackSpeed"] = Rounded(m.attackSpeed, 1000);
        return j;
    };
    nlohmann::ordered_json p;
    p["softCoins"] = player.softCoins;
    p["hardCoins"] = player.hardCoins;
    p["heroID"] = player.heroID;
    p["heroLevel"] = player.heroLevel;
    p["heroExperience"] = player.heroExperience;
    p["improvementPoints"] = player.improvementPoints;
    p["heroUpgrades"] = multipliers(player.heroUpgrades);
    nlohmann::ordered_json battlers = nlohmann::ordered_json::array();
    for (const auto& b : player.battlers) {
        nlohmann::ordered_json j;
        j["id"] = b.id;
        j["upgrades"] = multipliers(b.upgrades);
        battlers.push_back(std::move(j));
    }
    p["battlers"] = std::move(battlers);
    p["daysInGame"] = player.daysInGame;
    p["dailyRewardsClaimed"] = player.dailyRewardsClaimed;
    p["valuableRewardsClaimed"] = player.valuableRewardsClaimed;
    p["featuresAnnounced"] = player.featuresAnnounced;
    p["championUpgradesBought"] = player.championUpgradesBought;
    p["battlerUpgradesBought"] = player.battlerUpgradesBought;
    report["player"] = std::move(p);
    report["wallSeconds"] = Rounded(wallSeconds, 1000);
    report["simulatedSeconds"] = Rounded(simulatedSeconds, 100);
    report["frameMsMean"] = Rounded(FrameMsMean(), 1000);
    report["frameMsP99"] = Rounded(FrameMsP99(), 1000);
    report["peakRssMb"] = Rounded(peakRssMb, 10);
    return report.dump(2) + "\n";
}

bool AutoplayReport::Write(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson();
    // A file that would not open skips the write above and fails this same test.
    if (!out) {
        error = "cannot write the report to '" + path + "'";
        return false;
    }
    return true;
}

double AutoplayReport::CurrentPeakRssMb() {
    rusage usage{};
    // Zero stands for a peak that could not be read.
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    // Linux reports kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace Vorad::Autoplay
