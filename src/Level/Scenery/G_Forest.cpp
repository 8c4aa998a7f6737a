#include "Level/Scenery/G_Forest.h"

#include "Engine/Core/Schema.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"

void G_Forest::Describe(Schema<G_Forest>& schema) {
    schema.Field("CheckRadius", &G_Forest::CheckRadius);
}

float G_Forest::cricleRadius() const {
    return CheckRadius;
}
void G_Forest::cricleRadius(float) {}
Vector3 G_Forest::cricleNormal() const {
    return kUp;
}
void G_Forest::cricleNormal(Vector3) {}
Vector3 G_Forest::criclePos() const {
    return Owner().Position();
}
void G_Forest::criclePos(Vector3) {}

void G_Forest::OnFirstFrame() {
    G_AI_MapDataMgr::Instance()->AllForestAreas.emplace_back(this);
    // The registry answers for the forest from now on; it has nothing more to do itself.
    SetEnabled(false);
}
