/*
 * Drives the scene manager frame by frame and compares what happens with a journal of lifecycle
 * calls that probe components write. Loads and unloads are requested first and carried out by
 * later frames, so the tests step Frame() and look at the operation, the scene list and the
 * journal in between. TakeJournal() hands over the entries gathered so far and empties the list,
 * which is why setup steps end with it. Two small components give the scene files something to
 * link and something that destroys or moves objects during Awake. The last tests build their own
 * engine to cover boot and shutdown.
 */
#include <gmock/gmock.h>

#include "Platform/AssetError.h"
#include "Platform/AsyncOperation.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace PlatformTests {

// Points at other objects of its scene.
class TestLink : public Component {
public:
    // Both references are optional, so a scene may set either one alone. A path that is set but
    // leads to no object makes the load fail, which the DanglingReference case relies on.
    Ref<GameObject> object;
    Ref<TestProbe> probe;
    void Serialize(FieldReader& r) override { r.Optional("object", object).Optional("probe", probe); }
};
PLATFORM_REGISTER_COMPONENT(TestLink);

// In Awake: destroys target at once, or its own object, or keeps it across loads.
class TestDestroyer : public Component {
public:
    // Ignored when keep is set. With neither field set, the component destroys the object it sits
    // on while that object's Awake is still running.
    Ref<GameObject> target;
    bool keep = false;
    void Serialize(FieldReader& r) override { r.Optional("target", target).Optional("keep", keep); }

protected:
    void Awake() override {
        if (keep)
            DontDestroyOnLoad(gameObject());
        else
            DestroyImmediate(target ? target.Get() : gameObject());
    }
};
PLATFORM_REGISTER_COMPONENT(TestDestroyer);

} // namespace PlatformTests

namespace {

constexpr const char* kArena = "Platform/Scenes/Arena";

class PlatformScenes : public PlatformWorld {
protected:
    SceneManager& Scenes() { return engine.Scenes(); }

    // Loads the arena as the content scene and runs its first-frame steps.
    Scene* LoadArena() {
        // The load needs three frames: progress goes 0, 0.45, 0.9, then done. The limit of ten
        // makes a stuck load fail the test instead of hanging it.
        auto op = Scenes().LoadSceneAsync(kArena);
        for (int i = 0; i < 10 && !op->IsDone(); ++i) Frame();
        EXPECT_TRUE(op->IsDone());
        // Start runs one frame after Awake and OnEnable. Running it here and dropping the journal
        // leaves the caller with just the entries its own actions cause.
        Frame();
        TakeJournal();
        // The base scene holds index 0, so the first content scene is 1. The check above does not
        // stop the test, so callers compare the result with null before they use it.
        return Scenes().GetSceneAt(1);
    }
};

TEST_F(PlatformScenes, AsyncLoadReportsProgressAndHoldsAtNinetyPercentUntilAllowed) {
    auto op = Scenes().LoadSceneAsync(kArena);
    // Must be set before the third frame, which would otherwise activate the scene.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->Progress(), 0.0f);
    EXPECT_TRUE(Scenes().IsBusy());

    Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.45f);
    Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    // However many frames pass, the held load stays at 0.9, and its scene is not counted until
    // activation.
    Frames(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Scenes().SceneCount(), 1);
    EXPECT_THAT(TakeJournal(), IsEmpty()); // built, but no object is awake yet

    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(Scenes().IsBusy());
    ASSERT_EQ(Scenes().SceneCount(), 2);
    Scene* arena = Scenes().GetSceneAt(1);
    EXPECT_EQ(arena->Path(), kArena);
    EXPECT_TRUE(arena->IsLoaded());
    // Loading a scene does not make it the active one; that takes SetActiveScene.
    EXPECT_EQ(Scenes().ActiveScene(), base);
    // Parent before child, and an object gets both Awake and OnEnable before the next object gets
    // its Awake. Start is missing because it waits for the following frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("arena.Awake", "arena.OnEnable", "spawn.Awake", "spawn.OnEnable"));

    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("arena.Start", "spawn.Start"));
}

TEST_F(PlatformScenes, SceneObjectsAreBuiltAsAuthored) {
    Scene* arena = LoadArena();
    ASSERT_NE(arena, nullptr);
    // Arena, Hidden and Gate. Spawn is a child of Arena and does not count as a root.
    EXPECT_EQ(arena->RootCount(), 3);
    GameObject* root = arena->FindRoot("Arena");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveInHierarchy());
    Transform* spawn = root->transform()->Find("Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->gameObject()->GetScene(), arena);
    EXPECT_EQ(spawn->Position(), glm::vec3(1, 0, 2));
    GameObject* hidden = arena->FindRoot("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->ActiveSelf());

    // References inside a scene are paths from its roots.
    auto* link = arena->FindRoot("Gate")->GetComponent<TestLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->object.Get(), spawn->gameObject());
    EXPECT_EQ(link->probe.Get(), root->GetComponent<TestProbe>());
}

TEST_F(PlatformScenes, UnloadingTheContentSceneDestroysItsObjects) {
    Scene* arena = LoadArena();
    ASSERT_NE(arena, nullptr);
    // A Ref turns false once its object is destroyed, so it can be tested after the unload, where
    // a raw pointer would dangle.
    Ref<GameObject> root = arena->FindRoot("Arena");
    Ref<GameObject> hidden = arena->FindRoot("Hidden");
    // Made in the base scene, since that one is still active, so the unload must leave it alone
    // and write nothing for its probe.
    GameObject* survivor = Make("Survivor");
    AddProbe(survivor, "survivor");
    Frame();
    TakeJournal();

    auto op = Scenes().UnloadSceneAsync(1);
    EXPECT_FALSE(op->IsDone());
    // The request destroys nothing by itself; the objects live until the next frame carries it
    // out.
    EXPECT_TRUE(root);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Scenes().SceneCount(), 1);
    EXPECT_FALSE(root);
    EXPECT_FALSE(hidden);
    // Roots last to first; a never-awoken object gets no OnDestroy.
    EXPECT_THAT(TakeJournal(), ElementsAre("arena.OnDisable", "spawn.OnDisable", "arena.OnDestroy", "spawn.OnDestroy"));
    EXPECT_EQ(base->FindRoot("Survivor"), survivor);
}

TEST_F(PlatformScenes, TheBaseSceneIsNeverUnloaded) {
    GameObject* keeper = Make("Keeper");
    AddProbe(keeper, "keeper");
    Frame();
    TakeJournal();
    // Index 0 is the base scene and the others match no loaded scene. Such a request still returns
    // an operation, finished from the start, so a caller waiting on it does not wait forever.
    for (int index : {0, 1, 5, -1}) {
        auto op = Scenes().UnloadSceneAsync(index);
        EXPECT_TRUE(op->IsDone()) << index;
    }
    // Gives an unload that was queued by mistake the time to show up.
    Frames(2);
    EXPECT_EQ(Scenes().SceneCount(), 1);
    EXPECT_EQ(base->FindRoot("Keeper"), keeper);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(PlatformScenes, UnloadingTheSameSceneTwiceIsHarmless) {
    ASSERT_NE(LoadArena(), nullptr);
    auto first = Scenes().UnloadSceneAsync(1);
    // Asked before any frame has run, so the scene is still at index 1 and both requests mean the
    // same one. Both operations must finish, while the objects get their OnDestroy a single time.
    auto second = Scenes().UnloadSceneAsync(1);
    Frame();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(Scenes().SceneCount(), 1);
    EXPECT_THAT(JournalOf("arena.OnDestroy"), ElementsAre("arena.OnDestroy"));
}

TEST_F(PlatformScenes, DontDestroyOnLoadMovesTheObjectToTheBaseScene) {
    Scene* arena = LoadArena();
    ASSERT_NE(arena, nullptr);
    GameObject* spawn = arena->FindRoot("Arena")->transform()->Find("Spawn")->gameObject();
    DontDestroyOnLoad(spawn);
    // A child cannot stay under a parent of another scene, so the move detaches Spawn from Arena
    // and makes it a root.
    EXPECT_EQ(spawn->Parent(), nullptr);
    EXPECT_EQ(spawn->GetScene(), base);
    EXPECT_EQ(base->FindRoot("Spawn"), spawn);
    EXPECT_EQ(spawn->transform()->Position(), glm::vec3(1, 0, 2)); // the world pose stays
    EXPECT_TRUE(spawn->ActiveInHierarchy());
    EXPECT_THAT(TakeJournal(), IsEmpty()); // it stays enabled throughout

    Scenes().UnloadSceneAsync(1);
    Frame();
    // Neither OnDisable nor OnDestroy may reach Spawn when its former scene goes.
    EXPECT_THAT(JournalOf("spawn."), IsEmpty());
    EXPECT_EQ(base->FindRoot("Spawn"), spawn);
    DontDestroyOnLoad(spawn); // already there
    DontDestroyOnLoad(nullptr);
    // Spawn is the one root here: repeating the call adds no second entry, and null is ignored.
    EXPECT_EQ(base->RootCount(), 1);
}

TEST_F(PlatformScenes, ObjectsAreCreatedInTheActiveSceneWhichFallsBackWhenUnloaded) {
    Scene* arena = LoadArena();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(Scenes().SetActiveScene(arena));
    EXPECT_EQ(Make("InArena")->GetScene(), arena);
    // The scene being unloaded is the active one, so the manager has to pick another before new
    // objects can be made.
    Scenes().UnloadSceneAsync(1);
    Frame();
    EXPECT_EQ(Scenes().ActiveScene(), base);
    EXPECT_EQ(Make("InBase")->GetScene(), base);
}

// Singletons: a duplicate removes itself, or the original moves to the base scene.
TEST_F(PlatformScenes, ActivationSurvivesObjectsDestroyedOrMovedInAwake) {
    // Activation walks over objects while their Awake changes the root list, so a walk that trusts
    // the list to stay the same would skip objects or touch destroyed ones.
    auto op = Scenes().LoadSceneAsync("Platform/Scenes/Singletons");
    Frames(3);
    ASSERT_TRUE(op->IsDone());
    Scene* content = Scenes().GetSceneAt(1);
    std::vector<GameObject*> roots;
    content->GetRootObjects(roots);
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->Name(), "Killer");
    GameObject* kept = base->FindRoot("Kept");
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->ActiveInHierarchy());
    // One Awake and one OnEnable show that the move between scenes neither skips the object nor
    // wakes it twice. Start would follow a frame later.
    EXPECT_THAT(TakeJournal(), ElementsAre("kept.Awake", "kept.OnEnable"));
}

// The second load does not begin until the first is done: frames 1 to 3 serve the arena, frames 4
// to 6 the tiny scene. The count of 3 includes the base scene.
TEST_F(PlatformScenes, LoadsRunOneAfterAnother) {
    auto first = Scenes().LoadSceneAsync(kArena);
    auto second = Scenes().LoadSceneAsync("Platform/Scenes/Tiny");
    Frames(3);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FLOAT_EQ(second->Progress(), 0.0f);
    Frames(3);
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(Scenes().SceneCount(), 3);
}

struct BrokenSceneCase {
    const char* name;
    const char* scene;
    const char* pointer;
    const char* message;
};
// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct. It has to stay in the same namespace as the struct.
void PrintTo(const BrokenSceneCase& c, std::ostream* os) { *os << c.name; }

class PlatformScenesBroken : public PlatformWorld, public ::testing::WithParamInterface<BrokenSceneCase> {};

// A broken scene stops the frame with an error naming the place, and does not
// poison the frames after it.
TEST_P(PlatformScenesBroken, LoadFailsWithTheFileAndThePlace) {
    const BrokenSceneCase& c = GetParam();
    auto op = engine.Scenes().LoadSceneAsync(c.scene);
    bool thrown = false;
    // Three frames are the length of a whole load, so an error from any of its steps is seen. The
    // loop ends at the first throw.
    for (int i = 0; i < 3 && !thrown; ++i) {
        try {
            Frame();
        } catch (const AssetError& e) {
            thrown = true;
            EXPECT_EQ(e.File(), "assets/" + std::string(c.scene) + ".json");
            EXPECT_EQ(e.JsonPath(), c.pointer);
            EXPECT_THAT(e.Message(), HasSubstr(c.message));
        }
    }
    EXPECT_TRUE(thrown);
    // A failed load does not count as done, so code that waits must also handle the exception from
    // the frame.
    EXPECT_FALSE(op->IsDone());
    // The failed load must have left the queue; if it were tried again, these frames would throw
    // too.
    EXPECT_NO_THROW(Frames(3));
    EXPECT_FALSE(engine.Scenes().IsBusy());
    EXPECT_EQ(engine.Scenes().SceneCount(), 1);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

// Pointers count from zero: /objects/1/components/0 is the first component of the second object.
// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformScenesBroken,
    ::testing::Values(BrokenSceneCase{"UnknownComponent", "Platform/Scenes/Broken", "/objects/1/components/0/$type",
                                      "NoSuchComponent"},
                      BrokenSceneCase{"DanglingReference", "Platform/Scenes/DanglingLink",
                                      "/objects/0/components/0/object", "no object at 'Arena/Nowhere'"},
                      BrokenSceneCase{"Missing", "Platform/Scenes/NoSuchScene", "", "asset not found"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(PlatformScenesBoot, BootLoadsTheBaseSceneAtOnce) {
    Journal().clear();
    Engine engine(TestEngineOptions());
    Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
    // Unlike LoadSceneAsync, Boot finishes inside the call: the scene is there and its objects are
    // awake before any frame has run. The assets root must be set by then.
    engine.Boot("Platform/Scenes/Base");
    ASSERT_EQ(engine.Scenes().SceneCount(), 1);
    EXPECT_EQ(engine.Scenes().ActiveScene(), engine.Scenes().GetSceneAt(0));
    EXPECT_THAT(TakeJournal(), ElementsAre("systems.Awake", "systems.OnEnable"));
    engine.RunFrames(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("systems.Start"));
}

TEST(PlatformScenesBoot, EngineShutdownDestroysEveryScene) {
    Journal().clear();
    {
        Engine engine(TestEngineOptions());
        Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
        engine.Boot("Platform/Scenes/Base");
        engine.Scenes().LoadSceneAsync(kArena);
        // Three frames load the arena and the fourth runs its Start, so both scenes are fully up
        // when the block ends and the engine is destroyed.
        engine.RunFrames(4);
        TakeJournal();
    }
    // The journal outlives the engine, so calls made during its destruction can still be read
    // here.
    EXPECT_THAT(JournalOf("systems.OnDestroy"), ElementsAre("systems.OnDestroy"));
    EXPECT_THAT(JournalOf("arena.OnDestroy"), ElementsAre("arena.OnDestroy"));
    EXPECT_EQ(SceneManager::Instance(), nullptr);
}

} // namespace
