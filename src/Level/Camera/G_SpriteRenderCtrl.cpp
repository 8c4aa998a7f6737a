/*
 * Switches on both shadow settings at creation, if the object has a sprite.
 */
#include "Level/Camera/G_SpriteRenderCtrl.h"

#include "Engine/Render/SpriteRenderer.h"

void G_SpriteRenderCtrl::OnCreate() {
    if (const Ref<SpriteRenderer> sprite = GetComponent<SpriteRenderer>()) {
        sprite->SetCastShadows(true);
        sprite->SetReceiveShadows(true);
    }
}
