#include "Level/Scenery/G_Forest.h"

#include "Engine/Core/Schema.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"

void G_Forest::Describe(Schema<G_Forest>& schema) {
    schema.Field("CheckRadius", &G_Forest::CheckRadius);
}

float G_Forest::CircleRadius() const {
    return CheckRadius;
}

Vector3 G_Forest::CircleCentre() const {
    return Owner().Position();
}

void G_Forest::OnFirstFrame() {
    G_AI_MapDataMgr::Instance()->AllForestAreas.emplace_back(this);
    // The registry answers for the forest from now on; it has nothing more to do itself.
    SetEnabled(false);
}
