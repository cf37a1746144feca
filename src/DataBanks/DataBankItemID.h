#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/FieldReader.h"

namespace DataBanks {

// A reference to a catalogue entry by id (0 is none), embedded by value in
// records and assets. The resolved entry is cached until the id changes.
template <class TBank, class TItem>
class DataBankItemID {
public:
    DataBankItemID() = default;
    explicit DataBankItemID(int value) : id(value) {}
    virtual ~DataBankItemID() = default;

    int ID() const { return id; }
    bool IsValid() const { return id > 0; }
    static TBank* DataBank() { return TBank::Instance(); }

    TItem* Item() const {
        if (auto cached = item.lock(); cached && cached->ID() == id) return cached.get();
        item.reset();
        TBank* bank = DataBank();
        if (!bank) return nullptr;
        for (auto& entry : bank->Items()) {
            if (entry && entry->ID() == id) {
                item = entry;
                return entry.get();
            }
        }
        return nullptr;
    }

    // For editing tools: "None" first, then "{name} [{id}]" sorted by name.
    static std::vector<std::pair<std::string, int>> AvailableItemIDsForSelection() {
        std::vector<std::pair<std::string, int>> out{{"None", 0}};
        TBank* bank = DataBank();
        if (!bank) return out;
        std::vector<TItem*> sorted;
        for (auto& i : bank->Items())
            if (i) sorted.push_back(i.get());
        std::stable_sort(sorted.begin(), sorted.end(), [](TItem* a, TItem* b) { return a->Name() < b->Name(); });
        for (TItem* i : sorted) out.emplace_back(i->Name() + " [" + std::to_string(i->ID()) + "]", i->ID());
        return out;
    }

    template <class TID>
    static TID Create(int value) {
        TID result;
        result.id = value;
        return result;
    }

    // Stored as the bare id.
    friend struct Platform::JsonRead<DataBankItemID>;

    int id = 0;

private:
    // Weak, so a reloaded catalogue never leaves it dangling.
    mutable std::weak_ptr<TItem> item;
};

} // namespace DataBanks

namespace Platform {
template <class TID>
requires requires(TID t) {
    t.id;
    t.IsValid();
    TID::DataBank();
}
struct JsonRead<TID> {
    static void Read(const nlohmann::json& j, TID& out, ReadContext& ctx, const std::string& path) {
        // Either the bare id or {"id": n}.
        if (j.is_object()) {
            auto it = j.find("id");
            if (it == j.end()) throw AssetError(ctx.file, path, "missing field 'id'");
            JsonRead<int>::Read(*it, out.id, ctx, path + "/id");
            return;
        }
        JsonRead<int>::Read(j, out.id, ctx, path);
    }
};
} // namespace Platform
