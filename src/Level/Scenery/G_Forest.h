#pragma once

// A forest zone: a plain circle in which a fighter counts as standing among trees. It registers itself with the map
// registry at its first frame and then does nothing.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

template <class T>
class Schema;

class G_Forest : public Component, public ISceneHandlerCricle {
public:
    /// `CheckRadius`.
    static void Describe(Schema<G_Forest>& schema);

    float cricleRadius() const override;
    void cricleRadius(float value) override;
    Vector3 cricleNormal() const override;
    void cricleNormal(Vector3 value) override;
    Vector3 criclePos() const override;
    void criclePos(Vector3 value) override;

    float CheckRadius = 0;

private:
    void OnFirstFrame() override;
};
