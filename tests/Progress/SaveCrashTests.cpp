/*
 * Kills a saving child process again and again and checks after each kill what the store holds.
 * The child derives the fields of the record from one running number and stores that number as a
 * separate counter, so the parent can recompute what the record must contain. All rounds share one
 * data directory, so the number carries on from round to round.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/CrashHarness.h"
#include "Platform/Preferences.h"
#include "Progress/PlayerProgress.h"
#include "TempDir.h"

using Vorad::Progress::ECurrencyType;
using Vorad::Progress::PlayerProgress;

namespace {

// A child keeps saving the real record until it is killed; after every kill the
// store must hold a whole record that matches the counter committed with it.
TEST(ProgressCrash, AKilledSaveLeavesACompleteRecord) {
    TempDir dir;
    const auto data = dir.Path();
    int last = 0, advanced = 0;
    PlatformTests::RunKillRounds(
        {.rounds = 100, .seed = 7},
        [&] {
            PlatformTests::SaveUntilKilled(data, [] {
                PlayerProgress* p = PlayerProgress::Instance();
                // Continues from the loaded experience. For 10, the record gets 30 coins, a name
                // of 11 characters and an entry for battler 10.
                const int next = p->experience + 1;
                p->experience = next;
                p->currenciesData.GetCurrencyData(ECurrencyType::Soft).Amount = next * 3;
                // Varying lengths, so a torn write could not pass as whole.
                p->playerName = std::string(static_cast<size_t>(1 + next % 2000), 'x');
                if (next % 5 == 0) p->battlersData.GetBattlerData(next % 50);
                // Set before Save, so that the counter is committed together with the record it
                // describes.
                Platform::Preferences::SetInt("Counter", next);
                p->Save();
            });
        },
        [&](int round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_TRUE(Platform::Preferences::Open(data));
            const int counter = Platform::Preferences::GetInt("Counter");
            const std::string text = Platform::Preferences::GetString(PlayerProgress::PrefsKey);
            // No record means that no save was completed yet, so the counter must be missing too
            // and read as 0.
            if (text.empty()) {
                EXPECT_EQ(counter, 0);
            } else {
                std::unique_ptr<PlayerProgress> p;
                ASSERT_NO_THROW(p = PlayerProgress::FromJson(text)) << "a torn record of " << text.size() << " bytes";
                EXPECT_EQ(p->Experience(), counter) << "the record and its counter come from different saves";
                EXPECT_EQ(p->CurrenciesData().GetAmount(ECurrencyType::Soft), counter * 3);
                EXPECT_EQ(p->PlayerName().size(), static_cast<size_t>(1 + counter % 2000));
                EXPECT_EQ(p->ToJson(), text) << "the stored text is exactly what a save writes";
            }
            // Equality is allowed, because a kill may come before the round's first save is
            // committed.
            EXPECT_GE(counter, last) << "a committed save was lost";
            advanced += counter > last;
            last = counter;
            Platform::Preferences::Close();
        });
    // Without this the test would also pass if the child never managed to save.
    EXPECT_GE(advanced, 10) << "too few rounds got as far as a save to prove anything";
    std::printf("%d saves over 100 kills, %d rounds saved\n", last, advanced);
}

} // namespace
