/*
 * Checks sound placement at two levels: first the pure arithmetic that turns distance and
 * direction into gain and pan, then a real mixer opened on a silent driver. The mixer tests share
 * a fixture that opens three channels and loads one short clip, and they describe each play
 * request as a Voice value passed to Start. Start answers with an id, or 0 when nothing was
 * started, and later calls use that id to stop, move or query the voice.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "Platform/Assets.h"
#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSpatial.h"
#include "Platform/Backends/SdlMixerAudio.h"
#include "Platform/Log.h"
#include "TestWorld.h"

using Platform::AudioSpatial;
using Voice = Platform::IAudioBackend::Voice;

namespace {

// Gain is 1 up to the near distance, 0 from the far one, and a straight line between. With 5 and
// 25, a distance of 22.5 gives (25 - 22.5) / 20 = 0.125.
TEST(AudioSpatial, LinearRollOffBetweenTheDistances) {
    struct Case {
        float distance, expected;
    };
    const Case cases[] = {{0, 1}, {4, 1}, {5, 1}, {15, 0.5f}, {22.5f, 0.125f}, {25, 0}, {300, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AudioSpatial::LinearRollOff(c.distance, 5, 25), c.expected) << c.distance;
}

// The blend mixes the flat result (gain 1, pan 0) with the fully placed one. At distance 10 of 20
// the roll-off is 0.5, so a blend of 0.5 gives a gain of 0.5 * 1 + 0.5 * 0.5 = 0.75 and halves the
// pan from 1 to 0.5.
TEST(AudioSpatial, BlendAndPanFollowTheListener) {
    struct Case {
        glm::vec3 voiceAt;
        float blend;
        glm::vec3 listenerForward;
        float gain, pan;
    };
    const glm::vec3 ahead(0, 0, 1), back(0, 0, -1), lookingDown(0, -0.8f, 0.6f);
    const Case cases[] = {
        {{10, 0, 0}, 0, ahead, 1, 0},                                        // flat: neither rolls off nor pans
        {{10, 0, 0}, 1, ahead, 0.5f, 1},                                     // halfway out, on the right
        {{-10, 0, 0}, 1, ahead, 0.5f, -1},                                   // on the left
        {{10, 0, 0}, 1, back, 0.5f, -1},                                     // turned round, right becomes left
        {{0, 0, 10}, 1, lookingDown, 0.5f, 0},                               // dead ahead of a tilted camera
        {{0, 0, 30}, 0.5f, ahead, 0.5f, 0},                                  // out of reach, half placed: half as loud
        {{10, 0, 0}, 0.5f, ahead, 0.75f, 0.5f}, {{0, 0, 0}, 1, ahead, 1, 0}, // on the listener: full and centred
    };
    for (const Case& c : cases) {
        Voice v;
        v.position = c.voiceAt;
        v.spatialBlend = c.blend;
        // With no near zone and a reach of 20, the roll-off is simply 1 - distance / 20, which
        // keeps the expected gains easy to work out.
        v.minDistance = 0;
        v.maxDistance = 20;
        const AudioSpatial::Mix mix = AudioSpatial::For(v, {0, 0, 0}, c.listenerForward);
        EXPECT_NEAR(mix.gain, c.gain, 1e-5f) << c.voiceAt.x << "," << c.voiceAt.z << " blend " << c.blend;
        EXPECT_NEAR(mix.pan, c.pan, 1e-5f) << c.voiceAt.x << "," << c.voiceAt.z << " blend " << c.blend;
    }
}

std::vector<std::string>& Warnings() {
    // Kept in a static because the log sink is a lambda without captures and has no other place to
    // write to.
    static std::vector<std::string> lines;
    return lines;
}

// The mixer on SDL's dummy driver: it mixes in real time with nobody listening.
class MixerAudio : public ::testing::Test {
protected:
    MixerAudio() : world(false) {
        // Must come before the mixer opens, since SDL picks its driver then. The final 0 keeps a
        // value already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
        std::string error;
        mixer = Platform::SdlMixerAudio::Open(error, 3);
        // A failure here does not stop the test body, which is why each test begins by asserting
        // that the mixer exists.
        if (!mixer) ADD_FAILURE() << error;
        tock = Platform::AudioClip::Load("Sounds/Tock");
    }
    // The sink outlives a single test, so it is removed even though only one test installs it.
    ~MixerAudio() override { Platform::Log::SetSink(nullptr); }
    // Looping is the default so that a voice holds its channel for the whole test instead of
    // ending by itself midway.
    Voice VoiceOf(const Platform::AudioClip* clip, bool loop = true) const {
        Voice v;
        v.clip = clip;
        v.loop = loop;
        return v;
    }

    // Members are destroyed in reverse order, so the clip and the mixer go before the world.
    TestWorld world;
    std::unique_ptr<Platform::SdlMixerAudio> mixer;
    std::shared_ptr<const Platform::AudioClip> tock;
};

TEST_F(MixerAudio, PitchPlaysAResampledCopyMadeOncePerStep) {
    ASSERT_TRUE(mixer);
    const Mix_Chunk* plain = mixer->ChunkFor(*tock, 1.0f);
    ASSERT_NE(plain, nullptr);
    const Mix_Chunk* faster = mixer->ChunkFor(*tock, 1.5f);
    const Mix_Chunk* slower = mixer->ChunkFor(*tock, 0.8f);
    ASSERT_NE(faster, plain);
    // Playing 1.5 times faster needs 1 / 1.5 of the data. Lengths are in bytes, and the tolerance
    // of 8 leaves room for rounding to whole samples.
    EXPECT_NEAR(static_cast<double>(faster->alen), plain->alen / 1.5, 8.0) << "faster is shorter";
    EXPECT_NEAR(static_cast<double>(slower->alen), plain->alen / 0.8, 8.0) << "slower is longer";
    EXPECT_EQ(mixer->CachedChunkCount(), 3u);
    // Within a step it is the same copy: repeated plays allocate nothing new.
    for (float pitch : {1.5f, 1.503f, 1.497f, 0.8f, 1.0f, 1.004f}) mixer->ChunkFor(*tock, pitch);
    EXPECT_EQ(mixer->ChunkFor(*tock, 1.503f), faster);
    EXPECT_EQ(mixer->CachedChunkCount(), 3u);
}

TEST_F(MixerAudio, VoicesTakeFreeChannelsAndMusicKeepsItsOwn) {
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->Start(VoiceOf(nullptr)), 0u) << "no clip, no voice";
    // Three channels: one for music, two for sounds.
    const uint64_t a = mixer->Start(VoiceOf(tock.get()));
    const uint64_t b = mixer->Start(VoiceOf(tock.get()));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Both sound channels are taken by looping voices. The new sound is refused; neither a playing
    // voice nor the free music channel is given up for it.
    EXPECT_EQ(mixer->Start(VoiceOf(tock.get())), 0u) << "a sound over the limit is dropped";
    Voice music = VoiceOf(tock.get());
    music.music = true;
    const uint64_t m = mixer->Start(music);
    EXPECT_NE(m, 0u) << "the burst never takes the music's channel";
    EXPECT_TRUE(mixer->IsPlaying(a));

    mixer->Stop(a);
    EXPECT_FALSE(mixer->IsPlaying(a));
    const uint64_t c = mixer->Start(VoiceOf(tock.get()));
    EXPECT_NE(c, 0u) << "a stopped voice frees its channel";
    // The new voice may sit on the channel that the stopped one had, so an id has to identify the
    // voice and not just the channel.
    EXPECT_FALSE(mixer->IsPlaying(a)) << "an old id does not read the new voice";
    EXPECT_TRUE(mixer->IsPlaying(c));

    // 3D voices move and follow the listener without trouble; pausing holds them.
    Voice placed = VoiceOf(tock.get());
    placed.spatialBlend = 1;
    placed.position = {5, 0, 0};
    mixer->Update(b, placed);
    mixer->SetListener({1, 2, 3}, {0, 0, -1});
    mixer->SetPaused(true);
    // A paused voice still counts as playing, so a caller that polls does not take a pause for the
    // end of the sound.
    EXPECT_TRUE(mixer->IsPlaying(b));
    mixer->SetPaused(false);
    mixer->Tick(0.016f);
    EXPECT_TRUE(mixer->IsPlaying(m));
}

TEST_F(MixerAudio, AClipTheMixerCannotReadIsNamedOnceAndStaysSilent) {
    ASSERT_TRUE(mixer);
    Platform::Log::SetSink([](Platform::LogLevel level, std::string_view line) {
        if (level == Platform::LogLevel::Warning) Warnings().emplace_back(line);
    });
    auto compressed = Platform::AudioClip::Load("Sounds/Compressed");
    EXPECT_EQ(mixer->Start(VoiceOf(compressed.get())), 0u);
    // The second attempt fails like the first but must not log again; otherwise a sound requested
    // often would flood the log.
    EXPECT_EQ(mixer->Start(VoiceOf(compressed.get())), 0u);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("Sounds/Compressed"), std::string::npos) << Warnings()[0];
    EXPECT_NE(mixer->Start(VoiceOf(tock.get())), 0u) << "other clips still play";
}

} // namespace
