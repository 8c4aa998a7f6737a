#pragma once

// Hides the head display of a fighter that the local player can't see, or that rides in the plane. The battle's picture
// hides a fighter behind a wall by where its body stands, and one indoors under the roof of a house that the local
// player stands outside, but its display floats above it, over walls, roofs and ground that may be in sight, and would
// give it away. The display's renderers are switched off while a roof covers the fighter's body as the camera sees it,
// or a low ray from the view light to the fighter meets scenery that blocks sight (the render control's answer, which
// its scene pass shares); the game's own showing and hiding of its parts is left alone.
//
// Costs a distance for each building and one ray a frame for each other fighter on the ground. Where it bites:
// walls don't hide while the local player is in the air or the area mask is fading in, as the picture does then;
// roofs hide whenever they stand whole.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

class G_CharacterState;
class G_LevelMgr;
template <class T>
class Schema;

class G_HeadDisplaySight : public Component {
public:
    static void Describe(Schema<G_HeadDisplaySight>& schema);

    /// Whether the scenery between `eye` and `target` blocks sight, at the height of a crate; what the picture lets
    /// the eye pass, such as a tree's trunk, doesn't.
    static bool SightBlocked(Vector3 eye, Vector3 target);

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
    bool ShouldShow() const;
    bool UnderRoof() const;
    void Show(bool show);

    Ref<G_CharacterState> fighter_;
    Ref<G_LevelMgr> level_;
    bool shown_ = true;
};
