#pragma once

// The scene handles that the scene editor draws over circle and outline objects. Nothing reads them while the game
// runs; an object that takes part implements the interface over its own fields.

#include "Engine/Core/Math.h"

#include <vector>

/// How the editor draws a scene handle.
enum class HandlerDrawMode { rectangle = 0, cricle = 1, anomalisti = 2 };

/// A circle: its radius, its normal and its centre, in that slot order, each read and written.
class ISceneHandlerCricle {
public:
    virtual ~ISceneHandlerCricle() = default;
    virtual float cricleRadius() const = 0;
    virtual void cricleRadius(float value) = 0;
    virtual Vector3 cricleNormal() const = 0;
    virtual void cricleNormal(Vector3 value) = 0;
    virtual Vector3 criclePos() const = 0;
    virtual void criclePos(Vector3 value) = 0;
};

/// A circle that the editor shows over a component but never changes: it lies flat (world up) and the editor's writes
/// are ignored. The component gives its radius and centre.
class FixedSceneCircle : public ISceneHandlerCricle {
public:
    float cricleRadius() const final { return CircleRadius(); }
    void cricleRadius(float) final {}
    Vector3 cricleNormal() const final { return kUp; }
    void cricleNormal(Vector3) final {}
    Vector3 criclePos() const final { return CircleCentre(); }
    void criclePos(Vector3) final {}

private:
    virtual float CircleRadius() const = 0;
    virtual Vector3 CircleCentre() const = 0;
};

/// An outline of points.
class ISceneHandlerAnomalisti {
public:
    virtual ~ISceneHandlerAnomalisti() = default;
    virtual std::vector<Vector3> vectexs() const = 0;
    virtual void vectexs(std::vector<Vector3> value) = 0;
};
