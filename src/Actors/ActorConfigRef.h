#pragma once

#include <string>

#include "Platform/FieldReader.h"

namespace Vorad::Actors {

class ActorConfig;

// A unit template's statistics entry, written "ChampionBank/1", "BattlerBank/3"
// or "BossBank/1". Reading checks that the entry exists.
struct ActorConfigRef {
    std::string bank;
    int id = 0;

    ActorConfig* Get() const;
    bool Empty() const { return bank.empty(); }
    static bool Parse(const std::string& text, ActorConfigRef& out, std::string& error);
};

} // namespace Vorad::Actors

template <>
struct Platform::JsonRead<Vorad::Actors::ActorConfigRef> {
    static void Read(const nlohmann::json& j, Vorad::Actors::ActorConfigRef& out, ReadContext& ctx,
                     const std::string& at);
};
