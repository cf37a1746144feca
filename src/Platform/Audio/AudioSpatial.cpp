#include "Platform/Audio/AudioSpatial.h"

#include <algorithm>
#include <cmath>

namespace Platform {

float AudioSpatial::LinearRollOff(float distance, float minDistance, float maxDistance) {
    if (!std::isfinite(distance) || distance <= minDistance) return 1.0f;
    if (distance >= maxDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

AudioSpatial::Mix AudioSpatial::For(const IAudioBackend::Voice& voice, const glm::vec3& listenerPosition,
                                    const glm::vec3& listenerForward) {
    const float blend = std::clamp(voice.spatialBlend, 0.0f, 1.0f);
    Mix mix;
    if (blend <= 0.0f) return mix;
    const glm::vec3 toVoice = voice.position - listenerPosition;
    const float rollOff = LinearRollOff(glm::length(toVoice), voice.minDistance, voice.maxDistance);
    mix.gain = 1.0f + (rollOff - 1.0f) * blend;

    // Left and right are judged on the ground plane: the camera looks down at the
    // arena, and height says nothing about which ear a sound belongs to.
    glm::vec3 forward(listenerForward.x, 0.0f, listenerForward.z);
    const glm::vec3 flat(toVoice.x, 0.0f, toVoice.z);
    const float forwardLength = glm::length(forward), flatLength = glm::length(flat);
    if (forwardLength < 1e-5f || flatLength < 1e-5f) return mix;
    forward /= forwardLength;
    // Forward +Z with up +Y has its right at +X.
    const glm::vec3 right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
    mix.pan = std::clamp(glm::dot(flat / flatLength, right), -1.0f, 1.0f) * blend;
    return mix;
}

} // namespace Platform
