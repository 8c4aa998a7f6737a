#pragma once

// A thrown bomb on a height arc from the thrower to a point on the ground. It flies on the frame clock and reports
// its landing to the thrower once (G_CharacterState::SetBombExp); what becomes of it then is the thrower's affair.
// A bomb whose thrower is gone removes itself when it lands.
// The flight object of a throwable (its table's efxFly) carries this component; its "curve" gives the height factor
// over the flight's normalised time, of which key 1 is moved for each throw.

#include "Data/Tables/ItemRecords.h"
#include "Engine/Animation/Curve.h"
#include "Engine/Core/Component.h"

class G_CharacterState;
template <class T>
class Schema;

class G_Bomb_Fly : public Component {
public:
    /// "curve" (at least two keys), "flyYStart", "flySpeed".
    static void Describe(Schema<G_Bomb_Fly>& schema);

    /// Starts the flight towards `target` on the ground; `timeGo` seconds of it have passed already.
    void Init(Ref<G_CharacterState> thrower, int bombIndex, const TAVO_Data::BombInfo& info, Vector3 target,
              float timeGo);

    Ref<G_CharacterState> MState;
    int bombIndex = 0;
    TAVO_Data::BombInfo bInfo;
    /// Ground positions (y 0).
    Vector3 flyNow{0};
    Vector3 flyPos{0};
    float flyYStart = 1.5f;
    /// Ground speed.
    float flySpeed = 10;
    bool isInit = false;
    bool isHit = false;
    /// Frame-clock seconds at which the flight began.
    double startTime = 0;
    float flyTimeAll = 0;
    Curve curve;

private:
    void OnFrame() override;
    void Place();
    void ArcCurve(float distance);
};
