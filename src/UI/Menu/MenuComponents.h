/*
 * Declares the registration of the menu's components; the registry is only forward-declared here.
 */
#pragma once

class ComponentRegistry;

void AddMenuComponents(ComponentRegistry& registry);
