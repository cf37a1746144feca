/*
 * Feeds rounds, frame times and a player summary into the autoplay report and reads back what
 * comes out: the JSON text, the frame figures, the console line and the message of a failed write.
 * SampleRound supplies the same facts to the JSON and the console test, so a change there has to
 * be carried into both sets of expected values. The last test leaves the report alone and runs
 * argument lists through the command-line parser, which accepts a round count and a report path
 * only together with autoplay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Autoplay/AutoplayReport.h"
#include "Startup/CommandLine.h"

using Vorad::Autoplay::AutoplayReport;
using Vorad::Autoplay::PlayerSummary;
using Vorad::Autoplay::RoundResult;

namespace {

RoundResult SampleRound() {
    RoundResult r;
    r.round = 2;
    r.win = true;
    r.ending = RoundResult::EEnding::LastChampion;
    r.rank = 1;
    r.champions = 6;
    r.scene = "Scenes/Gorge";
    // More decimals than either form keeps, so both roundings show: 212.42 in the JSON, 212.4 in
    // the console line.
    r.lengthSeconds = 212.4166;
    r.championKills = 3;
    r.battlerKills = 17;
    r.runes = 2;
    r.coins = 41;
    r.experience = 130;
    return r;
}

} // namespace

TEST(AutoplayReport, JsonHoldsEveryRoundsFactsAndTheTimings) {
    AutoplayReport report;
    report.AddRound(SampleRound());
    // A copy that differs in four fields, enough to reach the loss and timeUp names in the JSON.
    RoundResult lost = SampleRound();
    lost.round = 3;
    lost.win = false;
    lost.ending = RoundResult::EEnding::TimeUp;
    lost.rank = 4;
    report.AddRound(lost);
    // With two frames the mean is (2 + 4) / 2 = 3 and the 99th percentile falls on the slower one,
    // 4.
    report.AddFrame(2);
    report.AddFrame(4);
    report.SetWallSeconds(1.23456);
    report.SetSimulatedSeconds(301.5);
    report.SetPeakRssMb(88.04);
    PlayerSummary player;
    player.softCoins = 340;
    player.heroID = 3;
    player.heroLevel = 4;
    player.improvementPoints = 1;
    // Widened to double, 1.1f is about 1.10000002; the strict comparison below passes only if the
    // report writes it as 1.1.
    player.heroUpgrades.damage = 1.1f;
    player.battlers.push_back({2, {1.2f, 1, 1, 1}});
    player.championUpgradesBought = 3;
    report.SetPlayer(player);

    const nlohmann::json json = nlohmann::json::parse(report.ToJson());
    ASSERT_EQ(json["rounds"].size(), 2u);
    const auto& first = json["rounds"][0];
    EXPECT_EQ(first["round"], 2);
    EXPECT_EQ(first["result"], "win");
    EXPECT_EQ(first["ending"], "lastChampion");
    EXPECT_EQ(first["rank"], 1);
    EXPECT_EQ(first["champions"], 6);
    EXPECT_DOUBLE_EQ(first["lengthSeconds"].get<double>(), 212.42);
    EXPECT_EQ(first["championKills"], 3);
    EXPECT_EQ(first["battlerKills"], 17);
    EXPECT_EQ(first["runes"], 2);
    EXPECT_EQ(first["coins"], 41);
    EXPECT_EQ(first["experience"], 130);
    EXPECT_EQ(first["scene"], "Scenes/Gorge");
    EXPECT_EQ(json["rounds"][1]["result"], "loss");
    EXPECT_EQ(json["rounds"][1]["ending"], "timeUp");
    EXPECT_DOUBLE_EQ(json["wallSeconds"].get<double>(), 1.235);
    EXPECT_DOUBLE_EQ(json["simulatedSeconds"].get<double>(), 301.5);
    EXPECT_DOUBLE_EQ(json["frameMsMean"].get<double>(), 3);
    EXPECT_DOUBLE_EQ(json["frameMsP99"].get<double>(), 4);
    EXPECT_DOUBLE_EQ(json["peakRssMb"].get<double>(), 88.0);
    const auto& p = json["player"];
    EXPECT_EQ(p["softCoins"], 340);
    EXPECT_EQ(p["heroLevel"], 4);
    EXPECT_EQ(p["improvementPoints"], 1);
    EXPECT_DOUBLE_EQ(p["heroUpgrades"]["damage"].get<double>(), 1.1);
    EXPECT_DOUBLE_EQ(p["battlers"][0]["upgrades"]["health"].get<double>(), 1.2);
    EXPECT_EQ(p["championUpgradesBought"], 3);
}

TEST(AutoplayReport, ARunWithoutRoundsStillWritesAWholeReport) {
    AutoplayReport report;
    const nlohmann::json json = nlohmann::json::parse(report.ToJson());
    EXPECT_TRUE(json["rounds"].is_array());
    EXPECT_TRUE(json["rounds"].empty());
    // Without frames the mean would be 0 / 0, and nlohmann writes NaN as null, so the report has
    // to give a plain 0.
    EXPECT_EQ(json["frameMsMean"], 0);
    EXPECT_EQ(json["frameMsP99"], 0);
}

TEST(AutoplayReport, P99IsTheFrameTimeNinetyNineInAHundredStayWithin) {
    AutoplayReport report;
    // In shuffled order: the figure must not depend on when the slow frames came.
    for (int i = 0; i < 200; ++i) report.AddFrame(static_cast<double>((i * 37) % 200 + 1));
    // 37 and 200 share no factor, so the frames are the values 1 to 200, once each. The 99th
    // percentile is the 198th smallest (0.99 * 200) and the mean is 201 / 2.
    EXPECT_DOUBLE_EQ(report.FrameMsP99(), 198);
    EXPECT_DOUBLE_EQ(report.FrameMsMean(), 100.5);
}

TEST(AutoplayReport, TheConsoleLineSaysHowTheRoundWent) {
    EXPECT_EQ(AutoplayReport::Line(SampleRound()),
              "round 2: win (last champion), rank 1 of 6, 212.4 s, 3 champion kills, 17 battler kills, 2 runes, "
              "41 coins, 130 experience, Scenes/Gorge");
}

TEST(AutoplayReport, AnUnwritableFileIsAMessageNotACrash) {
    AutoplayReport report;
    std::string error;
    // The folder does not exist, so the write fails; the caller learns of it from the false result
    // and from an error that names the path.
    EXPECT_FALSE(report.Write("/nonexistent-folder/report.json", error));
    EXPECT_NE(error.find("/nonexistent-folder/report.json"), std::string::npos);
}

TEST(AutoplayOptions, RoundsAndReportBelongToTheBot) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        // Compared only for accepted rows; the 0 in a refused row is filler. The first row pins
        // the default of one round.
        int rounds;
    };
    const Case cases[] = {
        {{"--headless", "--autoplay"}, true, 1},
        {{"--headless", "--autoplay", "--rounds", "3", "--report", "r.json"}, true, 3},
        {{"--headless", "--rounds", "3"}, false, 0},
        {{"--headless", "--report", "r.json"}, false, 0},
        {{"--autoplay", "--rounds", "0"}, false, 0},
        {{"--autoplay", "--rounds", "two"}, false, 0},
        {{"--autoplay", "--report"}, false, 0},
    };
    for (const Case& c : cases) {
        Vorad::Startup::CommandLine options;
        std::string error;
        const bool ok = Vorad::Startup::CommandLine::Parse(c.args, options, error);
        std::string line;
        // The rows have no names, so the joined arguments identify the failing one.
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(ok, c.ok) << line << error;
        if (ok) {
            EXPECT_EQ(options.rounds, c.rounds) << line;
        } else {
            EXPECT_FALSE(error.empty()) << line;
        }
    }
}
