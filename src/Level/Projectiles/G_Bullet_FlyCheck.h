#pragma once

// A rocket: flies level and straight at its table speed, tests for obstacles and fighters around it every frame, and
// reports its explosion to the shooter once (G_CharacterState::SetBulletExp), where it touches something or at its
// end. A rocket's flight object (its bullet's efxFly) carries this component. One sphere query a frame. A rocket
// whose shooter is gone removes itself where it stops.

#include "Data/Tables/ItemRecords.h"
#include "Engine/Core/Component.h"

class G_CharacterState;
class G_LevelCheak;
template <class T>
class Schema;

class G_Bullet_FlyCheck : public Component {
public:
    static void Describe(Schema<G_Bullet_FlyCheck>& schema);

    /// Starts the flight towards `end`, at the object's own height; `timeGo` seconds of it have passed already.
    void Init(Ref<G_CharacterState> shooter, int index, const TAVO_Data::BulletInfo& info, Vector3 end, float timeGo);

    Ref<G_CharacterState> MState;
    int bIndex = 0;
    TAVO_Data::BulletInfo bInfo;
    Vector3 dir{0};
    Vector3 flyPos{0};
    bool isInit = false;
    bool isHit = false;

private:
    void OnFrame() override;
    void Report(Vector3 point);

    Ref<G_LevelCheak> cheak_;
};
