/*
 * Describes the settings by including the schema of NavBakeOptions.
 */
#include "Engine/Navigation/NavMeshSettings.h"

#include "Engine/Core/Schema.h"

void NavMeshSettings::Describe(Schema<NavMeshSettings>& schema) {
    schema.Include<NavBakeOptions>();
}
