/*
 * Plays sounds and music by id through an audio manager and checks the emitters, vibrations and
 * saved switches that result, then the errors raised for bad sound files and entries. The fixture
 * points the asset root at the test data, puts the update system and the manager on one object and
 * runs a frame before the test body. From there time moves only through world.Frames, and emitters
 * are watched through Platform::Ref, which turns false once its object is gone. The last two tests
 * load clips and JSON entries directly, without a manager.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AudioManager.h"
#include "Platform/Assets.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Haptics.h"
#include "Progress/PlayerProgress.h"
#include "SoundBank.h"
#include "SoundConfig.h"
#include "TestWorld.h"
#include "UpdateSystem.h"

using namespace Vorad;

namespace {

class Sounds : public ::testing::Test {
protected:
    Sounds() : world(false) {
        Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
        auto* services = Platform::GameObject::Create("Services");
        services->AddComponent<UpdateSystem>();
        audio = services->AddComponent<AudioManager>();
        Platform::Haptics::SetBackend([this](Platform::HapticPreset p) { vibrations.push_back(p); });
        world.Frames(1);
    }
    static SoundID Id(int id) { return SoundID::Create<SoundID>(id); }
    TestWorld world;
    AudioManager* audio = nullptr;
    std::vector<Platform::HapticPreset> vibrations;
};

TEST_F(Sounds, WithSoundsOffAHapticSoundStillVibratesAndItsEmitterStillGoes) {
    audio->SetSoundsEnabled(false);
    EXPECT_FALSE(Progress::PlayerProgress::Instance()->IsSoundsEnabled()) << "the switch is saved";
    Platform::Ref<Platform::AudioSource> source(Id(1).Play());
    ASSERT_TRUE(source);
    EXPECT_EQ(vibrations, (std::vector<Platform::HapticPreset>{Platform::HapticPreset::MediumImpact}));
    EXPECT_FALSE(source->IsPlaying()) << "silent while sounds are off";
    world.Frames(25); // 0.42 s
    EXPECT_TRUE(source);
    world.Frames(10); // past the clip's 0.5 s
    EXPECT_FALSE(source) << "removed after the clip length";

    // No clips: vibration, and no emitter.
    EXPECT_EQ(Id(5).Play(), nullptr);
    // The count rose from 1 to 2, so a null return from Play does not mean the sound did nothing.
    EXPECT_EQ(vibrations.size(), 2u);
    // An invalid reference plays and vibrates nothing.
    EXPECT_EQ(Id(0).Play(), nullptr);
    EXPECT_EQ(Id(99).Play(), nullptr);
    EXPECT_EQ(vibrations.size(), 2u);
}

TEST_F(Sounds, SequentialClipsPlayInTurnFromARandomStart) {
    const auto& list = SoundBank::Instance()->GetItem(2)->SoundList();
    std::vector<size_t> order;
    for (int i = 0; i < 7; ++i) {
        auto* source = Id(2).Play();
        ASSERT_NE(source, nullptr);
        // The clip is identified by its address in the bank's list, and its index is recorded. A
        // clip found nowhere would leave order short, which the size check below catches.
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].get() == source->Clip()) order.push_back(k);
    }
    ASSERT_EQ(order.size(), 7u);
    // Only the start is random, so the check begins at the second play. Starting at 1, the seven
    // plays give 1, 2, 0, 1, 2, 0, 1, and the 3 must match the number of clips in the entry.
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], (order[i - 1] + 1) % 3);
}

TEST_F(Sounds, RandomPitchStaysInItsBand) {
    bool varied = false;
    for (int i = 0; i < 40; ++i) {
        auto* s = Id(4).Play();
        ASSERT_NE(s, nullptr);
        EXPECT_GE(s->pitch, 0.9f);
        EXPECT_LE(s->pitch, 1.1f);
        varied = varied || s->pitch != 1.0f;
    }
    EXPECT_TRUE(varied);
    EXPECT_EQ(Id(1).Play()->pitch, 1.0f) << "no random pitch leaves it at 1";
}

TEST_F(Sounds, AnEmitterLastsAsLongAsItsClipPlaysAtItsPitch) {
    // Tock lasts 0.25 s at pitch 1; played lower it takes longer and keeps its tail.
    Platform::Ref<Platform::AudioSource> low, high;
    // No frame runs inside the loop, so both emitters start at the same moment however many draws
    // it takes to find them.
    for (int i = 0; i < 200 && (!low || !high); ++i) {
        Platform::AudioSource* s = Id(4).Play();
        ASSERT_NE(s, nullptr);
        if (!low && s->pitch < 0.92f) low = Platform::Ref<Platform::AudioSource>(s);
        if (!high && s->pitch > 1.08f) high = Platform::Ref<Platform::AudioSource>(s);
    }
    ASSERT_TRUE(low && high);
    // Below pitch 0.92 the clip lasts over 0.25 / 0.92 = 0.272 s, and above 1.08 less than 0.25 /
    // 1.08 = 0.231 s, so 0.267 s separates the two.
    world.Frames(16); // 0.267 s: past the clip's own length and the high one's
    EXPECT_TRUE(low) << "pitch " << low->pitch << " plays for " << 0.25f / low->pitch << " s";
    EXPECT_TRUE(low->IsPlaying());
    EXPECT_FALSE(high);
    // 19 frames make 0.317 s, past the 0.278 s the clip takes at 0.9, the lowest pitch allowed.
    world.Frames(3);
    EXPECT_FALSE(low) << "gone once played out";
}

TEST_F(Sounds, MusicOffAndOnRestartsTheLastMusic) {
    audio->SetMusicEnabled(false);
    audio->SetMusicEnabled(true);
    EXPECT_EQ(audio->CurrentMusicObject(), nullptr) << "no music was ever played";

    audio->PlayCustomMusic(Id(3));
    Platform::Ref<Platform::GameObject> first(audio->CurrentMusicObject());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->GetComponent<Platform::AudioSource>()->IsPlaying());
    world.Frames(120);
    EXPECT_TRUE(first) << "music loops and is never removed by time";

    audio->SetMusicEnabled(false);
    // Switching off removes the emitter at once, with no frame in between.
    EXPECT_FALSE(first);
    EXPECT_EQ(audio->CurrentMusicObject(), nullptr);
    audio->SetMusicEnabled(true);
    ASSERT_NE(audio->CurrentMusicObject(), nullptr);
    EXPECT_TRUE(audio->CurrentMusicObject()->GetComponent<Platform::AudioSource>()->IsPlaying());
    audio->PlayCustomMusic(Id(0));
    EXPECT_NE(audio->CurrentMusicObject(), nullptr) << "an invalid custom music keeps the current one";
}

TEST_F(Sounds, SwitchesComeFromTheSavedRecord) {
    // Written straight to the record and not through a manager, so a new manager can only learn of
    // it from there.
    Progress::PlayerProgress::Instance()->SetMusicEnabled(false);
    auto* other = Platform::GameObject::Create("Other")->AddComponent<AudioManager>();
    world.Frames(1);
    EXPECT_FALSE(other->IsMusicEnabled());
    EXPECT_TRUE(other->IsSoundsEnabled());
}

TEST(SoundFiles, BrokenFilesAreNamed) {
    TestWorld world(false);
    Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
    EXPECT_FLOAT_EQ(Platform::AudioClip::Load("Sounds/Tock")->Length(), 0.25f);
    try {
        Platform::AudioClip::Load("Sounds/NotAWav");
        FAIL();
    } catch (const Platform::AssetError& e) {
        EXPECT_EQ(e.File(), "assets/Sounds/NotAWav.wav");
    }
    EXPECT_THROW(Platform::AudioClip::Load("Sounds/Missing"), Platform::AssetError);
}

TEST(SoundFiles, ABrokenSoundEntryNamesItsFileAndField) {
    TestWorld world(false);
    Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
    struct Case {
        const char* json;
        const char* path;
        const char* message;
    };
    // Paths count from 0, so soundList/1 is the second clip. The NotAWav case expects an empty
    // path because the error belongs to the sound file and not to a field of the entry. A
    // randomPitch of exactly 1 is already refused.
    const Case cases[] = {
        {R"({"id": 7, "soundList": ["Sounds/Tick", "Sounds/Gone"]})", "/items/3/soundList/1",
         "no sound file assets/Sounds/Gone.wav"},
        {R"({"id": 7, "soundList": ["Sounds/NotAWav"]})", "", "not a WAV file"},
        {R"({"id": 7, "soundList": [], "volume": 1.5})", "/items/3/volume", "between 0 and 1"},
        {R"({"id": 7, "soundList": [], "randomPitch": 1})", "/items/3/randomPitch", "below 1"},
        {R"({"id": 7, "soundList": [], "minDistance": 9, "maxDistance": 3})", "/items/3/maxDistance",
         "below minDistance"},
    };
    for (const Case& c : cases) {
        SoundConfig entry;
        Platform::ReadContext ctx{"assets/DataBanks/SoundBank.json"};
        try {
            Platform::JsonRead<SoundConfig>::Read(nlohmann::json::parse(c.json), entry, ctx, "/items/3");
            // ADD_FAILURE lets the remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << c.json << " was taken";
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << c.json;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

} // namespace
