#pragma once

// What a model template tells the fighter about itself: its animator, its hand and balloon anchors and the renderers
// that the visibility rules switch. Costs nothing per frame.

#include "Engine/Core/Component.h"

#include <vector>

class Animator;
class Renderer;

template <class T>
class Schema;

class G_CharRenderer : public Component {
public:
    static void Describe(Schema<G_CharRenderer>& schema);

    /// The model's animator, looked up under the model on first use; none when it has none.
    Ref<Animator> Ani();
    /// Fills an empty `list_renderer` with every renderer of the model; the model calls it once it is made.
    void FindRenderers();

    // Scene data
    Ref<Animator> ani;
    /// Where the held weapon sits.
    Ref<Object> tf_weaponParent;
    /// Where the parachute balloon hangs; may be absent.
    Ref<Object> tf_ballonParent;
    /// Every renderer of the model; all of them when the list is left empty.
    std::vector<Ref<Renderer>> list_renderer;
};
