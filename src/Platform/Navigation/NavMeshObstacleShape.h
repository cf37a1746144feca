/*
 * Defines the obstacle shapes and pairs each with its text name for reading; a new shape needs an
 * entry in both places.
 */
#pragma once

#include <utility>

#include "Platform/FieldReader.h"

namespace Platform {

enum class NavMeshObstacleShape : int {
    Box = 0,
    Cylinder = 1,
};

} // namespace Platform

template <>
struct Platform::EnumNames<Platform::NavMeshObstacleShape> {
    static constexpr std::pair<const char*, Platform::NavMeshObstacleShape> values[] = {
        {"Box", Platform::NavMeshObstacleShape::Box},
        {"Cylinder", Platform::NavMeshObstacleShape::Cylinder},
    };
};
