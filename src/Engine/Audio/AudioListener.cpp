/*
 * Adds itself to the runtime's audio device when enabled and removes itself when disabled.
 */
#include "Engine/Audio/AudioListener.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Schema.h"

void AudioListener::Describe(Schema<AudioListener>&) {}

void AudioListener::OnEnable() {
    AudioDevice::Instance().Add(*this);
}

void AudioListener::OnDisable() {
    AudioDevice::Instance().Remove(*this);
}
