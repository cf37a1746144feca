/*
 * Reads the fields common to catalogue entries; only the name is optional.
 */
#include "DataBanks/DataBankItem.h"

namespace DataBanks {

void DataBankItem::Serialize(Platform::FieldReader& r) {
    r("id", id);
    r.Optional("name", name);
}

} // namespace DataBanks
