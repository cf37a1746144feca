#include "Platform/Audio/AudioListener.h"

#include "Platform/Audio/Audio.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(AudioListener);

void AudioListener::OnEnable() {
    EnablePhase(FramePhase::LateUpdate);
    Publish();
}

void AudioListener::OnDisable() { DisablePhase(FramePhase::LateUpdate); }

// After the frame's movement, so 3D voices pan with the camera of this frame.
void AudioListener::OnFramePhase(FramePhase phase, float) {
    if (phase == FramePhase::LateUpdate) Publish();
}

void AudioListener::Publish() { Audio::SetListener(transform()->Position(), transform()->Forward()); }

} // namespace Platform
