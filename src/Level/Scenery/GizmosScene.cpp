/*
 * Finds the component behind a scene handle and passes the editor's reads and writes on to it.
 * Loading turns the object named in the scene data into one of its components, kept in `handler`
 * as a plain component. Each accessor then casts that component to the circle or outline interface
 * it needs, so a handler may offer one, both or none, and a missing interface gives an empty value
 * instead of an error.
 */
#include "Level/Scenery/GizmosScene.h"

#include "Engine/Core/Schema.h"

namespace {

// The interfaces don't derive from Component, so only a dynamic cast can tell whether a component
// also implements one of them.
bool IsSceneHandle(Component& component) {
    return dynamic_cast<ISceneHandlerCricle*>(&component) || dynamic_cast<ISceneHandlerAnomalisti*>(&component);
}

void ReadHandler(GizmosScene& gizmos, const FieldSource& source) {
    // Cleared first, so a failed or empty read leaves no handler from an earlier one. A path that
    // gives no object ends quietly with none; only an object without a handle is reported.
    gizmos.handler = nullptr;
    const auto object = source.As<Ref<Object>>();
    if (!object) return;
    for (const auto& component : object->Components()) {
        if (IsSceneHandle(*component)) {
            // The first match in component order wins, so on an object with two handles their
            // order decides which one is shown.
            gizmos.handler = component.get();
            return;
        }
    }
    source.node.Fail(source.node.Text() + " has no scene handle");
}

}  // namespace

void GizmosScene::Describe(Schema<GizmosScene>& schema) {
    schema.Field("drawMode", &GizmosScene::drawMode);
    schema.Field("wireColor", &GizmosScene::wireColor);
    schema.Field("soliderColor", &GizmosScene::soliderColor);
    schema.Custom("handler", &ReadHandler);
}

ISceneHandlerCricle* GizmosScene::Cricle() const {
    // Casting a null pointer gives null, so an unset or vanished handler takes the same path as
    // one without a circle.
    return dynamic_cast<ISceneHandlerCricle*>(handler.Get());
}

ISceneHandlerAnomalisti* GizmosScene::Anomalisti() const {
    return dynamic_cast<ISceneHandlerAnomalisti*>(handler.Get());
}

float GizmosScene::CricleRadius() const {
    const ISceneHandlerCricle* circle = Cricle();
    return circle ? circle->cricleRadius() : 0;
}

void GizmosScene::CricleRadius(float value) {
    if (ISceneHandlerCricle* circle = Cricle()) circle->cricleRadius(value);
}

Vector3 GizmosScene::CricleNormal() const {
    const ISceneHandlerCricle* circle = Cricle();
    return circle ? circle->cricleNormal() : Vector3();
}

void GizmosScene::CricleNormal(Vector3 value) {
    if (ISceneHandlerCricle* circle = Cricle()) circle->cricleNormal(value);
}

Vector3 GizmosScene::CriclePos() const {
    const ISceneHandlerCricle* circle = Cricle();
    return circle ? circle->criclePos() : Vector3();
}

void GizmosScene::CriclePos(Vector3 value) {
    if (ISceneHandlerCricle* circle = Cricle()) circle->criclePos(value);
}

std::vector<Vector3> GizmosScene::Vectexs() const {
    const ISceneHandlerAnomalisti* outline = Anomalisti();
    return outline ? outline->vectexs() : std::vector<Vector3>();
}

void GizmosScene::Vectexs(std::vector<Vector3> value) {
    if (ISceneHandlerAnomalisti* outline = Anomalisti()) outline->vectexs(std::move(value));
}
