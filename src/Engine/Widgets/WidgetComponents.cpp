/*
 * Registers the widget component classes in one call, and keeps no state of its own.
 */
#include "Engine/Widgets/WidgetComponents.h"

#include "Engine/Core/ComponentRegistry.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Canvas.h"
#include "Engine/Widgets/GridLayout.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/LinearLayout.h"
#include "Engine/Widgets/Mask.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Toggle.h"
#include "Engine/Widgets/ToggleGroup.h"
#include "Engine/Widgets/WidgetRect.h"

void AddWidgetComponents(ComponentRegistry& registry) {
    // The classes are template arguments, so a new widget needs both its header above and a place
    // in this list.
    registry.Add<WidgetRect, Canvas, Image, Label, Mask, Button, Toggle, ToggleGroup, Slider, InputField,
                 HorizontalLayout, VerticalLayout, GridLayout>();
}
