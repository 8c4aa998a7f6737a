#pragma once

// A tracer: a bullet that is only seen. It flies to a point (pos) or chases an object (chart), then, if asked, shows
// its bullet's hit effect and sound there, and releases its object. A line weapon's flight object carries it.

#include "Data/Tables/ItemRecords.h"
#include "Engine/Core/Component.h"

template <class T>
class Schema;

class G_Bullet_Fly : public Component {
public:
    enum class FlyMode { wait = 0, pos = 1, chart = 2 };

    static void Describe(Schema<G_Bullet_Fly>& schema);

    /// Chases `target`, aiming `high` above it.
    void Init(Ref<Object> target, const TAVO_Data::BulletInfo& info, float high, float speed, bool exp);
    /// Flies to a point, facing it.
    void Init(Vector3 position, const TAVO_Data::BulletInfo& info, float speed, bool exp);
    /// Sets the row, speed and flag and marks the bullet ready, leaving its mode and target as they are.
    void InitReal(const TAVO_Data::BulletInfo& info, float speed, bool exp);
    /// The bullet's hit sound and effect at a point, as a tracer or pellet shows them when it arrives.
    static void ShowHit(const TAVO_Data::BulletInfo& info, Vector3 point);

    FlyMode mode = FlyMode::wait;
    TAVO_Data::BulletInfo bInfo;
    Vector3 flyPos{0};
    Ref<Object> flyTf;
    float flyHigh = 0;
    float flySpeed = 10;
    bool showExp = false;
    bool isInit = false;

private:
    void OnFrame() override;
    void Arrive();
    Routine ReleaseDelay();
};
