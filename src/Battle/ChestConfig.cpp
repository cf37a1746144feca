/*
 * Reads chest kinds from JSON, either from a named asset or from an object written inline, and
 * rejects a record with no template, an unknown currency or an unusable payout range. Load keeps
 * one shared record per path, while each inline object gets a record of its own outside the cache.
 * Both ways end in Serialize, which holds the checks.
 */
#include "Battle/ChestConfig.h"

#include <map>

#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/ProcessStatics.h"

namespace Vorad {

namespace {
std::map<std::string, std::shared_ptr<const ChestConfig>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ChestConfig>> cache;
    // Runs once, on the first call, and hooks the clearing of the map to a process reset. Records
    // already handed out outlive that through their shared_ptr.
    static const bool reset = [] {
        Platform::ProcessStatics::OnReset([] { Cache().clear(); });
        return true;
    }();
    (void)reset;
    return cache;
}

std::shared_ptr<const ChestConfig> ReadAsset(const std::string& path) {
    auto config = std::make_shared<ChestConfig>();
    Platform::ReadContext ctx{Platform::Assets::Label(path)};
    Platform::JsonRead<ChestConfig>::Read(*Platform::Assets::Json(path), *config, ctx, "");
    return config;
}
} // namespace

PLATFORM_ASSET_CHECK("Chests/Configs/", &ChestConfig::CheckAsset);

std::shared_ptr<const ChestConfig> ChestConfig::Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    if (!Platform::Assets::Exists(path))
        throw Platform::AssetError(Platform::Assets::Label(path), "", "no chest config asset named '" + path + "'");
    // A broken asset throws here, before the emplace, so a failed read is not cached.
    auto config = ReadAsset(path);
    cache.emplace(path, config);
    return config;
}

void ChestConfig::CheckAsset(const std::string& path) { (void)ReadAsset(path); }

void ChestConfig::Serialize(Platform::FieldReader& r) {
    r("prefab", prefab)("currencyType", currencyType)("rewardCount", rewardCount);
    if (prefab.Empty()) r.FailAt(r.ChildPath("prefab"), "a chest kind needs a chest template");
    if (currencyType != Progress::ECurrencyType::Soft && currencyType != Progress::ECurrencyType::Hard)
        r.FailAt(r.ChildPath("currencyType"), "unknown currency");
    // The floating number shows at least 1, so a chest paying nothing would lie.
    if (rewardCount.min < 1) r.FailAt(r.ChildPath("rewardCount") + "/min", "a chest pays at least 1");
    // Equal bounds pass and pay a fixed amount; 5 to 3 fails at max.
    if (rewardCount.max < rewardCount.min) r.FailAt(r.ChildPath("rewardCount") + "/max", "must not be below min");
}

} // namespace Vorad

void Platform::JsonRead<std::shared_ptr<const Vorad::ChestConfig>>::Read(const nlohmann::json& j,
                                                                         std::shared_ptr<const Vorad::ChestConfig>& out,
                                                                         ReadContext& ctx, const std::string& at) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (j.is_string()) {
        const std::string path = j.get<std::string>();
        // Load would report the missing asset under that asset's label; checking first blames the
        // file and field that hold the wrong name.
        if (!Assets::Exists(path)) throw AssetError(ctx.file, at, "no chest config asset named '" + path + "'");
        out = Vorad::ChestConfig::Load(path);
        return;
    }
    auto config = std::make_shared<Vorad::ChestConfig>();
    JsonRead<Vorad::ChestConfig>::Read(j, *config, ctx, at);
    out = std::move(config);
}
