#pragma once

#include <string>

#include "IDValidation/IDPropertyAttribute.h"
#include "IDValidation/ObjectWithIDAttribute.h"
#include "Platform/FieldReader.h"

namespace DataBanks {

// Base of every catalogue entry. Valid ids are greater than 0.
class DataBankItem : public IDValidation::ObjectWithIDAttribute {
public:
    virtual ~DataBankItem() = default;

    int ID() const { return id; }
    // The entry's asset name: its own file's name, or "name" when written inline.
    const std::string& Name() const { return name; }

    virtual void Serialize(Platform::FieldReader& r);

    int id = 0;
    [[no_unique_address]] IDValidation::IDPropertyAttribute idProperty;
    std::string name;
};

} // namespace DataBanks
