/*
 * Drives the whole game through start-up, lobby, battle and custom scenes, and checks what is
 * loaded, shown and heard on the way. Loads take many frames, so the tests request one, run the
 * world until a condition holds, and only then check the result. Most first wait for InLobby,
 * because start-up itself runs inside those frames. A start scene stays loaded throughout, with
 * one content scene beside it that each load replaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioManager.h"
#include "EventBus.h"
#include "GameController.h"
#include "LobbyQueue.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/GameObject.h"
#include "Platform/Time.h"
#include "Platform/UI/Slider.h"
#include "Scenes/SceneLoader.h"
#include "Startup/EnterPoint.h"
#include "TestWorld.h"
#include "UI/LoadingScreen.h"
#include "UI/LobbyScreen.h"
#include "UI/UIController.h"

using namespace Vorad;

namespace {

class SceneFlow : public ::testing::Test {
protected:
    UI::UIController* Ui() const { return UI::UIController::Instance(); }
    // A shown lobby screen is not enough: the loading screen may still cover it, so it has to be
    // gone too.
    bool InLobby() const {
        auto* lobby = Ui()->GetScreen<UI::LobbyScreen>();
        return lobby && lobby->IsShown() && !Ui()->GetScreen<UI::LoadingScreen>();
    }
    // Gives "" while there is no content scene, so wait conditions can call it in the middle of a
    // load.
    std::string Content() const { return world.ContentScene() ? world.ContentScene()->Path() : ""; }
    TestWorld world;
};

TEST_F(SceneFlow, StartUpRunsInOrderAndLandsInTheLobby) {
    // Both counters subscribe before the first RunUntil; later they would miss the events of
    // start-up.
    int initialized = 0;
    EventBus::GameInitialized.Subscribe([&] { ++initialized; });
    int activated = 0;
    EventBus::LobbyScreenActivated.Subscribe([&] { ++activated; });

    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    // The exact list is compared, so a new, dropped or reordered start-up step needs a change here
    // as well.
    EXPECT_EQ(Startup::EnterPoint::StartupLog(),
              (std::vector<std::string>{"frame rate", "localization", "loading screen", "player progress", "game clock",
                                        "lobby screen queue", "daily rewards", "meta systems", "game initialized"}));
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(Content(), "Scenes/Lobby");
    EXPECT_TRUE(GameController::Instance()->IsLobby());
    ASSERT_TRUE(SettleLobbyQueue(world));
    EXPECT_TRUE(Ui()->IsLobbyScreenActive());
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 60);

    // More frames after arrival would expose a start-up that runs a second time.
    world.Frames(120);
    EXPECT_EQ(initialized, 1) << "start-up runs once";
    EXPECT_EQ(Platform::SceneManager::Instance()->GetSceneAt(0)->FindRoot("EnterPoint"), nullptr)
        << "the start object removes itself";
}

TEST_F(SceneFlow, RoundTripBetweenLobbyAndBattleRebuildsTheLobby) {
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    ASSERT_TRUE(SettleLobbyQueue(world));
    // A Ref turns false when its object is destroyed, where a raw pointer would dangle. That is
    // how the test can see below that the old screen is gone.
    Platform::Ref<UI::LobbyScreen> firstLobby(Ui()->GetScreen<UI::LobbyScreen>());
    int deactivated = 0;
    EventBus::LobbyScreenDeactivated.Subscribe([&] { ++deactivated; });

    // The lobby hands the rivals over once it has hidden.
    firstLobby->StartGame({"Ash", "Birch"});
    // Waits for the chosen battle scene to be the content and for the loading screen to go. The
    // emptiness check keeps two empty strings from counting as an arrival.
    EXPECT_TRUE(world.RunUntil([&] {
        return !Content().empty() && Content() == GameController::Instance()->LastGameplayScene() &&
               !Ui()->GetScreen<UI::LoadingScreen>();
    }));
    EXPECT_FALSE(GameController::Instance()->IsLobby());
    // The start scene and the battle; the lobby scene has been unloaded.
    EXPECT_EQ(Platform::SceneManager::Instance()->SceneCount(), 2);
    EXPECT_FALSE(firstLobby) << "the hidden lobby screen is destroyed";
    EXPECT_EQ(deactivated, 1);

    GameController::Instance()->LeaveLevel();
    EXPECT_TRUE(world.RunUntil([&] { return InLobby(); }));
    EXPECT_EQ(Content(), "Scenes/Lobby");
    EXPECT_EQ(Platform::SceneManager::Instance()->SceneCount(), 2);
    EXPECT_TRUE(Ui()->IsLobbyScreenActive());
}

TEST_F(SceneFlow, EachSceneHasItsMusicLoopAndTheSwitchActsAtOnce) {
    auto* audio = AudioManager::Instance();
    // The one track playing now, by its catalogue name, or "" when silent.
    auto playing = [&]() -> std::string {
        // Counts the music objects under the audio manager by name, so an old track left beside
        // the current one is noticed even though CurrentMusicObject would not return it.
        int tracks = 0;
        for (int i = 0; i < audio->transform()->ChildCount(); ++i) {
            const std::string& name = audio->transform()->GetChild(i)->gameObject()->Name();
            tracks += name == "MenuMusic" || name == "BattleMusic";
        }
        EXPECT_LE(tracks, 1) << "one music at a time";
        Platform::GameObject* music = audio->CurrentMusicObject();
        auto* source = music ? music->GetComponent<Platform::AudioSource>() : nullptr;
        // A track counts only while it is really playing and set to loop; a stopped or one-shot
        // source gives "".
        return source && source->IsPlaying() && source->loop ? music->Name() : "";
    };
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    EXPECT_EQ(playing(), "MenuMusic");

    Ui()->GetScreen<UI::LobbyScreen>()->StartGame({"Ash"});
    ASSERT_TRUE(world.RunUntil(
        [&] { return !GameController::Instance()->IsLobby() && !Ui()->GetScreen<UI::LoadingScreen>(); }));
    EXPECT_EQ(playing(), "BattleMusic");
    audio->SetMusicEnabled(false);
    EXPECT_EQ(playing(), "");
    // Switching music off removes the current track altogether instead of muting it.
    EXPECT_EQ(audio->CurrentMusicObject(), nullptr);
    audio->SetMusicEnabled(true);
    EXPECT_EQ(playing(), "BattleMusic") << "back on, the round's track starts again";

    // Music goes off in battle and comes back on in the lobby. The track heard then must belong to
    // the scene the player is in now, not to the one where it was switched off.
    audio->SetMusicEnabled(false);
    GameController::Instance()->LeaveLevel();
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    EXPECT_EQ(playing(), "") << "switched off, leaving the round stays silent";
    audio->SetMusicEnabled(true);
    EXPECT_EQ(playing(), "MenuMusic");
}

TEST_F(SceneFlow, ReturningToTheLobbyRebuildsAnActiveLobbyScreen) {
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    Platform::Ref<UI::LobbyScreen> old(Ui()->GetScreen<UI::LobbyScreen>());
    GameController::Instance()->LoadLobbyScene();
    // InLobby still holds for the old screen right after the request, so the wait also demands
    // that the old one has been destroyed.
    ASSERT_TRUE(world.RunUntil([&] { return !old && InLobby(); }));
    std::vector<UI::LobbyScreen*> lobbies;
    Ui()->gameObject()->GetComponentsInChildren(lobbies, true);
    // Exactly one lobby screen may be left in the UI tree: the new one replaces the old and is not
    // stacked beside it.
    EXPECT_EQ(lobbies.size(), 1u);
}

TEST_F(SceneFlow, ACustomSceneSwitchesOpenScreensOffAndTheLobbySwitchesThemOn) {
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    ASSERT_TRUE(SettleLobbyQueue(world));
    Platform::Ref<UI::LobbyScreen> lobby(Ui()->GetScreen<UI::LobbyScreen>());
    std::vector<std::string> order;
    auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
    // Records whether the lobby object is still active when the callback runs. "on" proves that
    // the caller's callback comes before the open screens are switched off.
    parameters->LoadingScreenShown = [&] { order.push_back(lobby->gameObject()->ActiveSelf() ? "on" : "off"); };
    GameController::Instance()->LoadCustomScene(Scenes::SceneReference{"Scenes/OpenField"}, parameters);
    // The lobby flag drops as soon as the load is requested, before another frame runs.
    EXPECT_FALSE(GameController::Instance()->IsLobby());
    ASSERT_TRUE(
        world.RunUntil([&] { return Content() == "Scenes/OpenField" && !Ui()->GetScreen<UI::LoadingScreen>(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"on"})) << "the caller's callback runs first";
    // Unlike a battle round, a custom scene keeps the lobby screen alive and only deactivates its
    // object.
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->gameObject()->ActiveSelf());
    EXPECT_FALSE(Ui()->IsLobbyScreenActive());

    GameController::Instance()->LoadLobbyScene();
    ASSERT_TRUE(world.RunUntil([&] { return Content() == "Scenes/Lobby" && InLobby(); }));
    // The same instance comes back, so here the lobby is reused and not rebuilt.
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(lobby->gameObject()->ActiveSelf());
    EXPECT_TRUE(Ui()->IsLobbyScreenActive());
}

TEST_F(SceneFlow, LoaderCallbacksRunInOrderAndProgressIsClamped) {
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    std::vector<std::string> order;
    std::vector<float> progress;
    auto token = Scenes::SceneLoader::ProgressChanged.Subscribe([&](float p) { progress.push_back(p); });

    auto parameters = std::make_shared<Scenes::LoadSceneParameters>();
    // Runs while the lobby is still the content scene: the cover is up before anything is swapped
    // underneath.
    parameters->LoadingScreenShown = [&] {
        order.push_back("shown:" + Content());
        EXPECT_TRUE(Ui()->GetScreen<UI::LoadingScreen>()->IsShown());
    };
    // Runs when the new scene is loaded and already active but the loading screen still covers it,
    // so callers can prepare the scene unseen.
    parameters->SceneLoaded = [&] {
        order.push_back("loaded:" + Content());
        EXPECT_EQ(Platform::SceneManager::Instance()->ActiveScene(), world.ContentScene());
        auto* loading = Ui()->GetScreen<UI::LoadingScreen>();
        // A failed ASSERT returns only from this callback, which is enough to keep the lines below
        // from using a null pointer.
        ASSERT_NE(loading, nullptr) << "still covered";
        ASSERT_NE(loading->ProgressBar(), nullptr);
        EXPECT_FLOAT_EQ(loading->ProgressBar()->Value(), 1.0f) << "the bar shows the load's end";
    };
    parameters->LoadingScreenHidden = [&] { order.push_back("hidden"); };
    Scenes::SceneLoader::LoadScene(Scenes::SceneReference{"Scenes/OpenField"}, parameters);
    // The third entry is "hidden", the last stage, so three entries mean that the whole sequence
    // has run.
    ASSERT_TRUE(world.RunUntil([&] { return order.size() == 3; }));

    EXPECT_EQ(order, (std::vector<std::string>{"shown:Scenes/Lobby", "loaded:Scenes/OpenField", "hidden"}));
    ASSERT_FALSE(progress.empty());
    for (size_t i = 0; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], 0.0f);
        EXPECT_LE(progress[i], 1.0f);
        if (i > 0) {
            // Progress may pause but must never step back.
            EXPECT_GE(progress[i], progress[i - 1]);
        }
    }
    EXPECT_FLOAT_EQ(progress.back(), 1.0f) << "0.9 of the engine is shown as full";
    // The handler refers to the local progress vector, so it has to be removed before that goes
    // out of scope.
    Scenes::SceneLoader::ProgressChanged.Unsubscribe(token);
}

TEST_F(SceneFlow, LoadingWorksWithoutProgressListenersAndWithEmptyCallbacks) {
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    // The loading screen itself listens; drop every listener to be sure.
    Scenes::SceneLoader::ProgressChanged.Clear();
    // None of the callbacks is set in these parameters, and the loader has to get through every
    // stage without them.
    Scenes::SceneLoader::LoadScene(Scenes::SceneReference{"Scenes/OpenField"},
                                   std::make_shared<Scenes::LoadSceneParameters>());
    EXPECT_TRUE(
        world.RunUntil([&] { return Content() == "Scenes/OpenField" && !Ui()->GetScreen<UI::LoadingScreen>(); }));
}

TEST_F(SceneFlow, EveryRoundPicksABattleSceneAgain) {
    ASSERT_TRUE(world.RunUntil([&] { return InLobby(); }));
    for (int round = 0; round < 3; ++round) {
        // The first round starts from the lobby and the next two from a battle, so both ways into
        // a round are covered.
        GameController::Instance()->RestartLevel({"Ash"});
        ASSERT_TRUE(world.RunUntil([&] {
            return world.ContentScene() && world.ContentScene()->Path() != "Scenes/Lobby" &&
                   !Ui()->GetScreen<UI::LoadingScreen>();
        }));
        EXPECT_EQ(Content(), GameController::Instance()->LastGameplayScene());
        EXPECT_EQ(Platform::SceneManager::Instance()->SceneCount(), 2) << "one content scene at a time";
    }
}

} // namespace
