#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DataBanks/DataBankItem.h"
#include "Platform/Assets.h"
#include "Platform/FieldReader.h"
#include "Platform/ProcessStatics.h"
#include "Platform/TypeName.h"
#include "Platform/TypeRegistry.h"

namespace DataBanks {

// Base of every catalogue: an array of entries loaded on first use from
// "DataBanks/" + the bank's class name. An entry is written inline, or as the
// name of its own asset file; "$type" picks a registered subclass of TItem.
template <class TBank, class TItem>
class DataBank {
public:
    virtual ~DataBank() = default;

    static TBank* Instance() {
        if (!instance) instance = Load();
        return instance.get();
    }
    // Tests and tools may put a bank in place of the asset.
    static void SetInstance(std::shared_ptr<TBank> bank) {
        RegisterReset();
        instance = std::move(bank);
    }

    const std::vector<std::shared_ptr<TItem>>& Items() const { return items; }

    // First entry in array order with this id; linear on every call.
    TItem* GetItem(int id) const {
        for (auto& item : items)
            if (item && item->ID() == id) return item.get();
        return nullptr;
    }

    virtual void Serialize(Platform::FieldReader& r) {
        r.Consume("items");
        const nlohmann::json* list = r.Has("items") ? &r.Node()["items"] : nullptr;
        if (!list) r.Fail("missing field 'items'");
        if (!list->is_array()) r.FailAt(r.ChildPath("items"), "expected array");
        items.clear();
        for (size_t i = 0; i < list->size(); ++i)
            items.push_back(ReadItem((*list)[i], r, r.ChildPath("items") + "/" + std::to_string(i)));
    }

    std::vector<std::shared_ptr<TItem>> items;

    // Reads the asset afresh, throwing on anything broken (asset checks).
    static void CheckAsset(const std::string& path) {
        auto bank = std::make_shared<TBank>();
        Platform::ReadContext ctx{Platform::Assets::Label(path)};
        Platform::JsonRead<TBank>::Read(*Platform::Assets::Json(path), *bank, ctx, "");
    }

private:
    static std::shared_ptr<TItem> ReadItem(const nlohmann::json& j, Platform::FieldReader& r, const std::string& at) {
        if (j.is_string()) {
            // An entry that is an asset of its own.
            const std::string path = j.get<std::string>();
            if (!Platform::Assets::Exists(path)) r.FailAt(at, "no asset named '" + path + "'");
            auto json = Platform::Assets::Json(path);
            Platform::ReadContext ctx{Platform::Assets::Label(path)};
            auto item = Make(*json, ctx, "");
            if (item->name.empty()) item->name = path.substr(path.rfind('/') + 1);
            return item;
        }
        auto item = Make(j, r.Context(), at);
        if (item->name.empty()) item->name = "[" + std::to_string(item->id) + "]";
        return item;
    }

    static std::shared_ptr<TItem> Make(const nlohmann::json& j, Platform::ReadContext& ctx, const std::string& at) {
        if (!j.is_object()) throw Platform::AssetError(ctx.file, at, "expected object");
        std::shared_ptr<TItem> item;
        if (auto t = j.find("$type"); t != j.end()) {
            const std::string type = t->is_string() ? t->get<std::string>() : std::string();
            std::unique_ptr<TItem> made = Platform::TypeRegistry<TItem>::Create(type);
            if (!made) throw Platform::AssetError(ctx.file, at + "/$type", "unknown type '" + type + "'");
            item = std::move(made);
        } else {
            item = std::make_shared<TItem>();
        }
        Platform::FieldReader fr(j, ctx, at);
        item->Serialize(fr);
        fr.Finish();
        return item;
    }

    // Once per process, whichever comes first: a bank put in place by a test
    // must not outlive its engine either.
    static void RegisterReset() {
        static const bool reset = [] {
            Platform::ProcessStatics::OnReset([] { instance.reset(); });
            return true;
        }();
        (void)reset;
    }

    static std::shared_ptr<TBank> Load() {
        const std::string path = "DataBanks/" + Platform::SimpleTypeName<TBank>();
        RegisterReset();
        if (!Platform::Assets::Exists(path)) return nullptr;
        auto json = Platform::Assets::Json(path);
        auto bank = std::make_shared<TBank>();
        Platform::ReadContext ctx{Platform::Assets::Label(path)};
        Platform::JsonRead<TBank>::Read(*json, *bank, ctx, "");
        return bank;
    }

    static inline std::shared_ptr<TBank> instance;
};

} // namespace DataBanks
