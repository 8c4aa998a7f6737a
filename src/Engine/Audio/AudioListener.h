#pragma once

#include "Engine/Core/Component.h"

template <class T>
class Schema;

/// The ears of the scene: 3D sound is placed and faded as heard from its object, which it follows each frame. Of
/// several live listeners the first to become live is heard; without any, sound is heard from the origin.
class AudioListener : public Component {
public:
    static void Describe(Schema<AudioListener>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
};
