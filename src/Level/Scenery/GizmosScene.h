#pragma once

// What the scene editor needs to draw a scene handle: how (`drawMode`), in which colours, and the component whose
// circle or outline it shows, with that handle's values passed through. An editor aid; it has no effect on play.

#include "Engine/Core/Component.h"
#include "Level/Scenery/ISceneHandlerCricle.h"

#include <vector>

template <class T>
class Schema;

class GizmosScene : public Component {
public:
    /// `drawMode`, `wireColor`, `soliderColor` and `handler`: a path to an object, whose first component that is a
    /// scene handle is taken; an object without one is an error.
    static void Describe(Schema<GizmosScene>& schema);

    // The handler's values, when it has a circle: zero (and writes ignored) when it has none.
    float CricleRadius() const;
    void CricleRadius(float value);
    Vector3 CricleNormal() const;
    void CricleNormal(Vector3 value);
    Vector3 CriclePos() const;
    void CriclePos(Vector3 value);
    // The handler's outline, when it has one: empty (and writes ignored) when it has none.
    std::vector<Vector3> Vectexs() const;
    void Vectexs(std::vector<Vector3> value);

    HandlerDrawMode drawMode = HandlerDrawMode::rectangle;
    Color wireColor;
    Color soliderColor;
    Ref<Component> handler;

private:
    ISceneHandlerCricle* Cricle() const;
    ISceneHandlerAnomalisti* Anomalisti() const;
};
