/*
 * Moves the renderer's material to the geometry queue, if the object has a renderer.
 */
#include "Level/Camera/G_SetMatQueue.h"

#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"

void G_SetMatQueue::OnFirstFrame() {
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) {
        renderer->GetMaterial().SetRenderQueue(Material::kGeometryQueue);
    }
}
