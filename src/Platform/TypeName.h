#pragma once

#include <string>
#include <typeinfo>

namespace Platform {

// "Vorad::UI::LoadingScreen" -> "LoadingScreen": the simple class name that
// assets are found by.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

} // namespace Platform
