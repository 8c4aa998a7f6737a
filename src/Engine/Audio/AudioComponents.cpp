/*
 * Adds both sound component classes to the registry that the caller passes in.
 */
#include "Engine/Audio/AudioComponents.h"

#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/ComponentRegistry.h"

void AddAudioComponents(ComponentRegistry& registry) {
    registry.Add<AudioSource, AudioListener>();
}
