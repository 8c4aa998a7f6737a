/*
 * Exposes the mask's setting to the schema under its field name.
 */
#include "Engine/Widgets/Mask.h"

#include "Engine/Core/Schema.h"

void Mask::Describe(Schema<Mask>& schema) {
    schema.Field("showMaskGraphic", &Mask::showMaskGraphic);
}
