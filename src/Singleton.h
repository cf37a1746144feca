#pragma once

#include <memory>

#include "Platform/ProcessStatics.h"

namespace Vorad {

// A plain service created on first use and kept for the process.
template <class T>
class Singleton {
public:
    static T* Instance() {
        if (!instance) {
            static const bool reset = [] {
                Platform::ProcessStatics::OnReset([] { instance.reset(); });
                return true;
            }();
            (void)reset;
            instance = std::make_unique<T>();
        }
        return instance.get();
    }

protected:
    Singleton() = default;
    virtual ~Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};

} // namespace Vorad
