#pragma once

#include <deque>
#include <string>

#include "Platform/Event.h"
#include "Progress/CurrencyData.h"

namespace Vorad::Progress {

void SavePlayerProgress();

// Balances of any currency enumeration, one entry per currency touched, in
// order of first touch. A subclass supplies the change event.
template <class T>
class CurrenciesData {
public:
    virtual ~CurrenciesData() = default;

    // Balance; creates a zero entry (unsaved) on first look-up.
    int GetAmount(T currency) { return GetCurrencyData(currency).Amount; }

    // Any amount is applied as given, zero and negative included.
    void Add(T currency, int amount) {
        GetCurrencyData(currency).Amount += amount;
        if (auto* e = CurrencyChanged()) e->Raise(currency);
        SavePlayerProgress();
    }

    bool Spend(T currency, int amount) {
        CurrencyData<T>& data = GetCurrencyData(currency);
        if (data.Amount < amount) return false;
        data.Amount -= amount;
        if (auto* e = CurrencyChanged()) e->Raise(currency);
        SavePlayerProgress();
        return true;
    }

    CurrencyData<T>& GetCurrencyData(T currency) {
        for (auto& d : currencyDatas)
            if (d.Currency == currency) return d;
        CurrencyData<T> created;
        created.Currency = currency;
        currencyDatas.push_back(created);
        return currencyDatas.back();
    }

    virtual Platform::Event<T>* CurrencyChanged() = 0;

    void WriteSave(Platform::JsonWriter& w) const {
        w.BeginObject();
        w.Key("currencyDatas").BeginArray();
        for (auto& d : currencyDatas) d.WriteSave(w);
        w.EndArray();
        w.EndObject();
    }
    void ReadSave(const nlohmann::json& o, const std::string& path) {
        SaveReader::Read(o, "currencyDatas", currencyDatas, path);
    }

    std::deque<CurrencyData<T>> currencyDatas;

protected:
    CurrenciesData() = default;
    CurrenciesData(const CurrenciesData&) = default;
    CurrenciesData& operator=(const CurrenciesData&) = default;
};

} // namespace Vorad::Progress
