#pragma once

class ComponentRegistry;

/// Registers every widget class that content may name: WidgetRect, Canvas, Image, Label, Mask, Button, Toggle,
/// ToggleGroup, Slider, InputField, HorizontalLayout, VerticalLayout, GridLayout.
void AddWidgetComponents(ComponentRegistry& registry);
