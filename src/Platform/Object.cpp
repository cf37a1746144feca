/*
 * Gives each object a rising, unrepeated id and an anchor that empties when the object dies.
 */
#include "Platform/Object.h"

namespace Platform {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : anchor_(std::make_shared<detail::Anchor>()), instanceId_(g_nextInstanceId++) {
    anchor_->target = this;
}

Object::~Object() { anchor_->target = nullptr; }

} // namespace Platform
