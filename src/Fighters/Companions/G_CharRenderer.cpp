/*
 * Binds the model template's scene data and fills what the template left empty by searching the
 * model's tree.
 */
#include "Fighters/Companions/G_CharRenderer.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Renderer.h"

void G_CharRenderer::Describe(Schema<G_CharRenderer>& schema) {
    schema.Field("ani", &G_CharRenderer::ani);
    schema.Field("tf_weaponParent", &G_CharRenderer::tf_weaponParent);
    schema.Field("tf_ballonParent", &G_CharRenderer::tf_ballonParent);
    schema.Field("list_renderer", &G_CharRenderer::list_renderer);
}

void G_CharRenderer::FindRenderers() {
    if (list_renderer.empty()) list_renderer = Owner().GetComponentsInTree<Renderer>();
}

Ref<Animator> G_CharRenderer::Ani() {
    if (!ani) {
        // The first animator found is kept in `ani`, so the tree is searched again only while none
        // has been found.
        const auto found = Owner().GetComponentsInTree<Animator>();
        if (!found.empty()) ani = found.front();
    }
    return ani;
}
