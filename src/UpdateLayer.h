/*
 * Defines the update layers as single bits and the helpers that combine them and list them.
 */
#pragma once

#include <cstdint>

namespace Vorad {

// Flags: a registration mask combines them (5 is Update and LateUpdate).
enum class UpdateLayer : uint32_t {
    Update = 1,
    FixedUpdate = 2,
    LateUpdate = 4,
    EndOfFrame = 8,
};

constexpr UpdateLayer operator|(UpdateLayer a, UpdateLayer b) {
    return static_cast<UpdateLayer>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr uint32_t ToMask(UpdateLayer layer) { return static_cast<uint32_t>(layer); }

template <class E>
struct EnumValues;
// UpdateSystem builds its containers from this list, so a new layer has to be added here too or it
// gets none.
template <>
struct EnumValues<UpdateLayer> {
    static constexpr UpdateLayer values[] = {UpdateLayer::Update, UpdateLayer::FixedUpdate, UpdateLayer::LateUpdate,
                                             UpdateLayer::EndOfFrame};
};

} // namespace Vorad
