/*
 * Gives engine tests a recorded world to run in. Probes turn lifecycle and frame callbacks into
 * lines of one process-wide journal, while a log sink gathers warnings and errors in a second
 * list, and tests then read both. Building a world empties both lists, so what one test leaves
 * behind does not reach the next.
 */
#include "PlatformTestSupport.h"

#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "TempDir.h"

namespace PlatformTests {

PLATFORM_REGISTER_COMPONENT(TestProbe);

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Note(std::string line) { Journal().push_back(std::move(line)); }

std::vector<std::string> TakeJournal() {
    // Swapping with an empty vector hands the lines over without copying and leaves the shared
    // journal empty.
    std::vector<std::string> out;
    out.swap(Journal());
    return out;
}

std::vector<std::string> JournalOf(std::string_view prefix) {
    std::vector<std::string> out;
    for (auto& line : Journal())
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

std::vector<std::string>& Logged() {
    static std::vector<std::string> lines;
    return lines;
}

bool LoggedContains(std::string_view fragment) {
    return std::any_of(Logged().begin(), Logged().end(),
                       [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
}

namespace {
void CaptureLog(Platform::LogLevel level, std::string_view line) {
    if (level >= Platform::LogLevel::Warning) Logged().emplace_back(line);
}

} // namespace

Platform::EngineOptions TestEngineOptions() {
    // Static, so every call in the process gives the same folder.
    static TempDir dataDir;
    Platform::EngineOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = dataDir.Path();
    return options;
}

void TestProbe::Awake() {
    // The flags are read only here; setting phases or fixed after Awake enables nothing.
    if (phases) {
        EnablePhase(Platform::FramePhase::Update);
        EnablePhase(Platform::FramePhase::LateUpdate);
    }
    if (fixed) EnablePhase(Platform::FramePhase::FixedStep);
    Record("Awake", onAwake);
}

void TestProbe::OnFramePhase(Platform::FramePhase phase, float) {
    switch (phase) {
    case Platform::FramePhase::FixedStep:
        // Fixed steps are counted and passed to the hook but add no journal line, unlike Update.
        ++fixedSteps;
        if (onFixed) onFixed(*this);
        break;
    case Platform::FramePhase::Update:
        ++updates;
        Record("Update", onUpdate);
        break;
    case Platform::FramePhase::LateUpdate:
        Record("LateUpdate", nullptr);
        break;
    case Platform::FramePhase::Count:
        break;
    }
}

void TestProbe::Record(const char* what, const std::function<void(TestProbe&)>& hook) {
    Note(tag + "." + what);
    if (hook) hook(*this);
}

PlatformWorld::PlatformWorld() : engine(TestEngineOptions()) {
    Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets");
    base = engine.Scenes().CreateScene("Base");
    // Cleared after the engine and base scene exist, so lines from their setup are dropped.
    Journal().clear();
    Logged().clear();
    Platform::Log::SetSink(&CaptureLog);
}

// Runs before the engine member is destroyed, so warnings from engine teardown are not captured.
PlatformWorld::~PlatformWorld() { Platform::Log::SetSink(nullptr); }

Platform::GameObject* PlatformWorld::Make(const std::string& name, Platform::GameObject* parent) {
    return Platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
}

TestProbe* PlatformWorld::AddProbe(Platform::GameObject* object, const std::string& tag,
                                   const std::function<void(TestProbe&)>& configure) {
    auto probe = std::make_unique<TestProbe>(tag);
    if (configure) configure(*probe);
    return static_cast<TestProbe*>(object->AddComponent(std::move(probe)));
}

} // namespace PlatformTests
