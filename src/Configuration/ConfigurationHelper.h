#pragma once

namespace Vorad::Configuration {

class PerkConfig;

class ConfigurationHelper {
public:
    // The catalogue entry with this id; null for 0, unknown ids or no catalogue.
    static PerkConfig* GetPerk(int perkID);
};

} // namespace Vorad::Configuration
