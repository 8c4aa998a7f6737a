#pragma once

// A forest zone: a plain circle in which a fighter counts as standing among trees. It registers itself with the map
// registry at its first frame and then does nothing.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

template <class T>
class Schema;

class G_Forest : public Component, public FixedSceneCircle {
public:
    /// `CheckRadius`.
    static void Describe(Schema<G_Forest>& schema);

    float CheckRadius = 0;

private:
    float CircleRadius() const override;
    Vector3 CircleCentre() const override;
    void OnFirstFrame() override;
};
