// Cost of one save through the preference store: a 4 KB text set and committed to disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include <unistd.h>

#include "Platform/Preferences.h"

namespace {

namespace fs = std::filesystem;

// Measures the preference store on a real folder: one benchmark changes and flushes a single large
// value, the other opens a store already filled with keys. This class gives each run its own
// folder, named by process id and a random number, and removes it at the end. Both benchmarks
// declare it before opening the store and close the store before it goes out of scope.
class ScratchDir {
public:
    ScratchDir()
        : path_(fs::temp_directory_path() /
                ("vorad-prefs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

void BM_PreferencesSave4KB(benchmark::State& state) {
    ScratchDir dir;
    if (!Platform::Preferences::Open(dir.Path())) {
        state.SkipWithError("cannot open a preference store in the temp folder");
        return;
    }
    std::string text(4096, 'p');
    size_t i = 0;
    for (auto _ : state) {
        // Flips one character between p and q, moving along the text and wrapping after 4096
        // saves. The length stays the same, so each save writes equally much.
        text[i++ % text.size()] ^= 1; // a different save each time
        Platform::Preferences::SetString("Progress", text);
        if (!Platform::Preferences::Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    Platform::Preferences::Close();
}
BENCHMARK(BM_PreferencesSave4KB)->Unit(benchmark::kMicrosecond);

// Start-up cost: opening and checking a store of n keys.
void BM_PreferencesOpen(benchmark::State& state) {
    ScratchDir dir;
    Platform::Preferences::Open(dir.Path());
    for (int k = 0; k < state.range(0); ++k)
        Platform::Preferences::SetString("Key" + std::to_string(k), std::string(64, 'v'));
    // Closing here ends the filling phase, so every timed pass begins with a closed store.
    Platform::Preferences::Close();
    for (auto _ : state) {
        Platform::Preferences::Open(dir.Path());
        benchmark::DoNotOptimize(Platform::Preferences::HasKey("Key0"));
        Platform::Preferences::Close();
    }
}
BENCHMARK(BM_PreferencesOpen)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
