#pragma once

#include <string>
#include <vector>

#include "Platform/AssetError.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

// Knows how to load every kind of shipped asset, so that all of them can be
// checked up front (the asset test, `vorad --check-assets`).
class AssetChecks {
public:
    using Check = void (*)(const std::string& name);

    // pattern: an exact asset name, or a folder ending in '/'.
    static bool Register(std::string pattern, Check check);
    // Loads every asset under the root; broken ones land in errors, ones that
    // no check knows in unknown.
    static void CheckAll(std::vector<AssetError>& errors, std::vector<std::string>& unknown);
};

} // namespace Platform

#define PLATFORM_ASSET_CHECK(pattern, check)                                                                           \
    static const bool PLATFORM_CONCAT(platformAssetCheck_, __LINE__) = ::Platform::AssetChecks::Register(pattern, check)
