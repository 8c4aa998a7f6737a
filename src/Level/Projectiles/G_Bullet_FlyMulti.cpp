/*
 * Works out where each pellet ends when the shot starts, then only moves copies of a template
 * pellet to those points. Init probes the fan by turning its own object, fills the pellet list
 * through AddPellet and sets isInit last. OnFrame flies the pellets, removes each on arrival and
 * releases the whole object on a later frame, once the list is empty.
 */
#include "Level/Projectiles/G_Bullet_FlyMulti.h"

#include "Data/Address/Data_Address.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Hits/G_LevelCheak.h"
#include "Level/Projectiles/G_Bullet_Fly.h"

#include <algorithm>

namespace {

constexpr int kFanPellets = 5;
constexpr int kMiddlePellet = kFanPellets / 2;
/// A listed fighter that no pellet of the fan met gets one that ends this far short of the range.
constexpr float kTargetPelletShort = 1;
constexpr float kArriveDistance = 0.1f;

}  // namespace

void G_Bullet_FlyMulti::Describe(Schema<G_Bullet_FlyMulti>& schema) {
    schema.Field("obj_bulletChild", &G_Bullet_FlyMulti::obj_bulletChild);
}

void G_Bullet_FlyMulti::Init(Ref<G_CharacterState> shooter, const TAVO_Data::BulletInfo& info, float dis, float angle,
                             std::vector<Ref<G_CharacterState>> targets) {
    bInfo = info;
    flySpeed = bInfo.flySpeed;
    Object& self = Owner();
    const Quaternion startRotation = self.LocalRotation();
    const float startYaw = Yaw(self.Rotation());
    const Vector3 start = self.Position();
    if (obj_bulletChild) obj_bulletChild->SetActive(false);

    G_LevelCheak& cheak = G_LevelCheak::Instance();
    std::vector<std::pair<Vector3, bool>> pellets;
    for (int i = 0; i < kFanPellets; ++i) {
        // With an angle of 40 the step is 40 / 4 = 10, so i from 0 to 4 gives yaws of -20, -10, 0,
        // 10 and 20 from the start. The object itself is turned to read Forward, which is why its
        // rotation is put back after the loop.
        self.SetLocalRotation(Euler(0, startYaw + angle / (kFanPellets - 1) * (i - kMiddlePellet), 0));
        const Vector3 forward = self.Forward();
        const CheakInfo hit =
            shooter ? cheak.Cheak_LineOne(shooter, forward, dis) : cheak.Cheak_LineOne(start, forward, dis);
        if (hit.type == HitType::wall) {
            pellets.emplace_back(hit.point, true);
        } else if (hit.type == HitType::no) {
            pellets.emplace_back(start + forward * dis, false);
        } else if (const auto listed = std::find(targets.begin(), targets.end(), hit.state); listed != targets.end()) {
            // The fighter leaves this call's own copy of the list, so the loop below gives it no
            // second pellet. A later pellet of the fan that meets it again adds nothing, so the
            // fan may show fewer than five.
            pellets.emplace_back(hit.point, true);
            targets.erase(listed);
        }
    }
    self.SetLocalRotation(startRotation);

    for (const Ref<G_CharacterState>& target : targets) {
        if (!target) continue;
        const Vector3 toTarget = Normalized(WithY(target->Owner().Position(), start.y) - start);
        pellets.emplace_back(start + toTarget * (dis - kTargetPelletShort), true);
    }
    for (const auto& [end, exp] : pellets) AddPellet(start, end, exp);
    isDes = false;
    isInit = true;
}

void G_Bullet_FlyMulti::AddPellet(Vector3 start, Vector3 end, bool exp) {
    // Without a template the list stays empty, and the next OnFrame releases the spread.
    if (!obj_bulletChild) return;
    Ref<Object> pellet = obj_bulletChild->Clone();
    pellet->SetPosition(start);
    pellet->SetRotation(Quaternion());
    pellet->SetActive(true);
    pellet->SetParent(Owner(), Object::Keep::worldPose);
    pellet->LookAt(end);
    list_bulletChild.push_back({pellet, end, exp});
}

void G_Bullet_FlyMulti::OnFrame() {
    if (!isInit || isDes) return;
    if (list_bulletChild.empty()) {
        isDes = true;
        TAVO_Data::Data_Address::DestroyObj(Owner());
        return;
    }
    const float step = flySpeed * Time::Delta();
    // The index moves on only past a pellet that stays, since erasing shifts the next one into the
    // same place. The child reference is dead after an erase, so the hit is shown and the object
    // destroyed before it.
    for (size_t i = 0; i < list_bulletChild.size();) {
        BulletChildInfo& child = list_bulletChild[i];
        if (!child.bullet) {
            list_bulletChild.erase(list_bulletChild.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const Vector3 next = MoveTowards(child.bullet->Position(), child.end, step);
        child.bullet->SetPosition(next);
        if (Distance(next, child.end) > kArriveDistance) {
            ++i;
            continue;
        }
        if (child.exp) G_Bullet_Fly::ShowHit(bInfo, next);
        child.bullet->Destroy();
        list_bulletChild.erase(list_bulletChild.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
