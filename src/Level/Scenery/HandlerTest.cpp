/*
 * Names the handle's four fields for the scene data; the header's accessors read and write these
 * same fields.
 */
#include "Level/Scenery/HandlerTest.h"

#include "Engine/Core/Schema.h"

void HandlerTest::Describe(Schema<HandlerTest>& schema) {
    schema.Field("radius", &HandlerTest::radius);
    schema.Field("normal", &HandlerTest::normal);
    schema.Field("Pos", &HandlerTest::Pos);
    schema.Field("vectex", &HandlerTest::vectex);
}
