#pragma once

// A scene handle that keeps what the scene editor writes into it: a circle (radius, normal, centre) and an outline of
// points. An editor aid; it has no effect on play.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

#include <vector>

template <class T>
class Schema;

class HandlerTest : public Component, public ISceneHandlerCricle, public ISceneHandlerAnomalisti {
public:
    /// `radius`, `normal`, `Pos`, `vectex`.
    static void Describe(Schema<HandlerTest>& schema);

    float cricleRadius() const override { return radius; }
    void cricleRadius(float value) override { radius = value; }
    Vector3 cricleNormal() const override { return normal; }
    void cricleNormal(Vector3 value) override { normal = value; }
    Vector3 criclePos() const override { return Pos; }
    void criclePos(Vector3 value) override { Pos = value; }
    std::vector<Vector3> vectexs() const override { return vectex; }
    void vectexs(std::vector<Vector3> value) override { vectex = std::move(value); }

    float radius = 0;
    Vector3 normal = kUp;
    Vector3 Pos;
    std::vector<Vector3> vectex;
};
