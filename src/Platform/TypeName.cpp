/*
 * Demangles a runtime type's name, then strips its template arguments and qualifiers.
 */
#include "Platform/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace Platform {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string full = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    // Template arguments are not part of the simple name.
    const size_t angle = full.find('<');
    // Done before the search for the last "::", which would otherwise find one inside the
    // arguments, as in A<B::C>.
    if (angle != std::string::npos) full.resize(angle);
    const size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace Platform
