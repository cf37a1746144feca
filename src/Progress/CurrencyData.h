/*
 * Pairs a currency with its balance and converts the pair to and from a JSON object.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Platform/JsonWriter.h"
#include "Progress/SaveReader.h"

namespace Vorad::Progress {

// One balance of one currency; the enumeration is saved as int.
template <class T>
class CurrencyData {
public:
    void WriteSave(Platform::JsonWriter& w) const {
        w.BeginObject();
        w.Key("Currency").Value(static_cast<int>(Currency));
        w.Key("Amount").Value(Amount);
        w.EndObject();
    }
    void ReadSave(const nlohmann::json& o, const std::string& path) {
        // Starts from the current value so that an absent key leaves the currency as it was. The
        // cast back accepts any int, including numbers the enumeration does not name.
        int currency = static_cast<int>(Currency);
        SaveReader::Read(o, "Currency", currency, path);
        Currency = static_cast<T>(currency);
        SaveReader::Read(o, "Amount", Amount, path);
    }
    friend bool operator==(const CurrencyData&, const CurrencyData&) = default;

    T Currency{};
    int Amount = 0;
};

} // namespace Vorad::Progress
