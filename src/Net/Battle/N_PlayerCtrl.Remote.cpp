#include "Net/Battle/N_PlayerCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"

void N_PlayerCtrl::OtherPlrMove() {
    G_CharacterState& fighter = MState();
    // The plane carries a fighter and the dead lie where they fell; before the server has said where a fighter is,
    // it stays where it was made.
    if (!posKnown_ || !fighter.IsMoveState()) return;
    const auto now = static_cast<float>(Time::Now());
    const float dt = moveDelay < 0 ? 0 : now - moveDelay;
    moveDelay = now;

    Object& body = Owner();
    const Vector3 position = body.Position();
    const Vector3 offset = (PlrInfo.Pos - Flat(position)) * PlrInfo.Speed * dt;
    // Where the fighter would be by now if it kept going as the server last saw it.
    const Vector3 target = Flat(PlrInfo.Pos + offset);
    if (PlrInfo.Speed > 0) {
        const float step = PlrInfo.Speed * Time::Delta();
        const float distance = FlatDistance(position, target);
        const Vector3 flat = MoveTowards(Flat(position), target, distance >= kCatchUpDistance ? 2 * step : step);
        body.SetPosition(Vector3(flat.x, position.y, flat.z));
    } else {
        body.SetPosition(Vector3(PlrInfo.Pos.x, position.y, PlrInfo.Pos.z));
    }
    fighter.CurrentDir = Normalized(offset);
    if (!IsZero(PlrInfo.AimDir)) fighter.CurrentAim = Normalized(PlrInfo.AimDir);
}
