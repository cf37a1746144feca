#pragma once

#include "Platform/FieldReader.h"

namespace Vorad::Actors {

// Base of the kind-specific parameter records of an actor configuration, stored
// polymorphically by "$type"; an actor treats a record of another type as absent.
class AdditionalActorConfigParameters {
public:
    virtual ~AdditionalActorConfigParameters() = default;
    virtual void Serialize(Platform::FieldReader&) {}

protected:
    AdditionalActorConfigParameters() = default;
};

} // namespace Vorad::Actors
