/*
 * Binds the settings of a navigation bake to their names in scene data, plain numbers as fields
 * and the two layer masks through readers of their own.
 */
#include "Engine/Navigation/NavBakeOptions.h"

#include "Engine/Core/Schema.h"

void NavBakeOptions::Describe(Schema<NavBakeOptions>& schema) {
    schema.Field("agentRadius", &NavBakeOptions::agentRadius);
    schema.Field("agentHeight", &NavBakeOptions::agentHeight);
    schema.Field("agentClimb", &NavBakeOptions::agentClimb);
    schema.Field("maxSlope", &NavBakeOptions::maxSlope);
    schema.Field("cellSize", &NavBakeOptions::cellSize);
    schema.Field("cellHeight", &NavBakeOptions::cellHeight);
    schema.Field("tileSize", &NavBakeOptions::tileSize);
    // A mask needs ReadLayerMask to turn the source into layer bits, so it can't be bound as a
    // plain field.
    schema.Custom("groundLayers", [](NavBakeOptions& options, const FieldSource& source) {
        options.groundLayers = ReadLayerMask(source);
    });
    schema.Custom("obstacleLayers", [](NavBakeOptions& options, const FieldSource& source) {
        options.obstacleLayers = ReadLayerMask(source);
    });
}
