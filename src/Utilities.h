#pragma once

#include <algorithm>
#include <vector>

namespace Vorad {

// Every value of an enumeration; specialise with a `values` array:
//   template <> struct EnumValues<EFoo> { static constexpr EFoo values[] = {...}; };
template <class E>
struct EnumValues;

class Utilities {
public:
    // All values of the enumeration, ascending.
    template <class E>
    static std::vector<E> GetEnumValues() {
        std::vector<E> out(std::begin(EnumValues<E>::values), std::end(EnumValues<E>::values));
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace Vorad
