#pragma once

class ComponentRegistry;

/// Map areas, forests, buildings, see-through objects, grass and the editor's scene handles.
void AddSceneryComponents(ComponentRegistry& registry);
