#pragma once

// A shotgun's spread: five pellets along a fan, plus one for each fighter the shot hit that no pellet of the fan met,
// so that every fighter hit sees a pellet end at or next to it. Only seen; the hits are resolved by the shooter. Five
// line tests when it starts, then one move per pellet a frame.

#include "Data/Tables/ItemRecords.h"
#include "Engine/Core/Component.h"

#include <vector>

class G_CharacterState;
template <class T>
class Schema;

class G_Bullet_FlyMulti : public Component {
public:
    struct BulletChildInfo {
        Ref<Object> bullet;
        Vector3 end{0};
        /// Shows the hit effect on arrival.
        bool exp = false;
    };

    /// "obj_bulletChild": the pellet, a child of the spread's object.
    static void Describe(Schema<G_Bullet_FlyMulti>& schema);

    /// `dis` and `angle` are the weapon's range and fan; `targets` the fighters that the shot hit.
    void Init(Ref<G_CharacterState> shooter, const TAVO_Data::BulletInfo& info, float dis, float angle,
              std::vector<Ref<G_CharacterState>> targets);

    Ref<Object> obj_bulletChild;
    std::vector<BulletChildInfo> list_bulletChild;
    TAVO_Data::BulletInfo bInfo;
    float flySpeed = 10;
    bool isDes = false;
    bool isInit = false;

private:
    void OnFrame() override;
    void AddPellet(Vector3 start, Vector3 end, bool exp);
};
