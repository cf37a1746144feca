#pragma once

#include <memory>
#include <string>

#include "Platform/Assets.h"
#include "Platform/ProcessStatics.h"
#include "Platform/TypeName.h"

namespace Vorad {

// A settings asset of which exactly one exists, loaded on first use from
// "Parameters/" + the class name. Empty (and tried again next time) when the
// asset is missing; a broken asset throws, naming the file and field.
template <class T>
class StaticScriptableObject {
public:
    virtual ~StaticScriptableObject() = default;

    static T* Instance() {
        if (!instance) instance = Load();
        return instance.get();
    }
    // Tests and tools may put settings in place of the asset.
    static void SetInstance(std::shared_ptr<T> value) {
        RegisterReset();
        instance = std::move(value);
    }

    // Reads the asset afresh, throwing on anything broken (asset checks).
    static void CheckAsset(const std::string& path) {
        auto value = std::make_shared<T>();
        Platform::ReadContext ctx{Platform::Assets::Label(path)};
        Platform::JsonRead<T>::Read(*Platform::Assets::Json(path), *value, ctx, "");
    }

private:
    // Once per process, whichever comes first: settings put in place by a test
    // must not outlive its engine either.
    static void RegisterReset() {
        static const bool reset = [] {
            Platform::ProcessStatics::OnReset([] { instance.reset(); });
            return true;
        }();
        (void)reset;
    }

    static std::shared_ptr<T> Load() {
        RegisterReset();
        const std::string path = "Parameters/" + Platform::SimpleTypeName<T>();
        if (!Platform::Assets::Exists(path)) return nullptr;
        auto json = Platform::Assets::Json(path);
        auto value = std::make_shared<T>();
        Platform::ReadContext ctx{Platform::Assets::Label(path)};
        Platform::JsonRead<T>::Read(*json, *value, ctx, "");
        return value;
    }

    static inline std::shared_ptr<T> instance;
};

} // namespace Vorad
