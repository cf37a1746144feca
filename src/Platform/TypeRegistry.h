#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Platform {

// Name-to-factory registry per base type: components by class name, polymorphic
// records by their "$type".
template <class Base>
class TypeRegistry {
public:
    using Factory = std::unique_ptr<Base> (*)();

    template <class T>
    static bool Register(std::string name) {
        Map().insert_or_assign(std::move(name),
                               Entry{[]() -> std::unique_ptr<Base> { return std::make_unique<T>(); }, typeid(T)});
        return true;
    }
    static std::unique_ptr<Base> Create(std::string_view name) {
        auto& map = Map();
        auto it = map.find(name);
        return it == map.end() ? nullptr : it->second.factory();
    }
    // The registered name of an object's dynamic type, or empty.
    static std::string NameOf(const Base& object) {
        const std::type_index t(typeid(object));
        for (auto& [name, entry] : Map())
            if (entry.type == t) return name;
        return {};
    }
    static bool Is(const Base& object, std::string_view name) {
        auto& map = Map();
        auto it = map.find(name);
        return it != map.end() && it->second.type == std::type_index(typeid(object));
    }
    static bool Has(std::string_view name) { return Map().find(name) != Map().end(); }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (auto& [name, factory] : Map()) names.push_back(name);
        return names;
    }

private:
    struct Entry {
        Factory factory;
        std::type_index type;
    };
    // Transparent, so a lookup by string_view builds no key string.
    static std::map<std::string, Entry, std::less<>>& Map() {
        static std::map<std::string, Entry, std::less<>> map;
        return map;
    }
};

} // namespace Platform

#define PLATFORM_CONCAT_INNER(a, b) a##b
#define PLATFORM_CONCAT(a, b) PLATFORM_CONCAT_INNER(a, b)

// Registers Type (its unqualified name, written inside its namespace) under Base.
#define PLATFORM_REGISTER_TYPE(Base, Type)                                                                             \
    static const bool PLATFORM_CONCAT(platformRegistered_, __LINE__) =                                                 \
        ::Platform::TypeRegistry<Base>::template Register<Type>(#Type)

#define PLATFORM_REGISTER_COMPONENT(Type) PLATFORM_REGISTER_TYPE(::Platform::Component, Type)
