// The poison fog: after the calm, each shrink is announced with its circle and the wait, then started; the next is
// announced when it ends. Every second the fog hurts each fighter outside the circle by its latest shrink's
// damage; a fog death has no killer.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RandomSource.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMsPerSecond = 1000;
constexpr double kFogDamageEveryMs = 1000;

}  // namespace

void BattleRoom::StartFog() {
    const FogSchedule& fog = context_.fog;
    fog_ = {};
    // Both circles start as the whole map, so CircleNow gives the full radius until the first
    // shrink starts.
    fog_.lastX = fog_.nextX = fog.centreX;
    fog_.lastZ = fog_.nextZ = fog.centreZ;
    fog_.lastRadius = fog_.nextRadius = fog.mapRadius;
    fog_.nextEventMs = battleStartMs_ + context_.options.fogCalmSeconds * kMsPerSecond;
    fog_.nextDamageMs = battleStartMs_ + kFogDamageEveryMs;
}

void BattleRoom::CircleNow(float& x, float& z, float& radius) const {
    // Without a shrink under way the last circle holds. A shrink of no length jumps straight to
    // the next circle, which also avoids dividing by zero below.
    if (!fog_.shrinking || fog_.shrinkLengthMs <= 0) {
        x = fog_.shrinking ? fog_.nextX : fog_.lastX;
        z = fog_.shrinking ? fog_.nextZ : fog_.lastZ;
        radius = fog_.shrinking ? fog_.nextRadius : fog_.lastRadius;
        return;
    }
    const float t = static_cast<float>(std::clamp((NowMs() - fog_.shrinkStartMs) / fog_.shrinkLengthMs, 0.0, 1.0));
    x = fog_.lastX + (fog_.nextX - fog_.lastX) * t;
    z = fog_.lastZ + (fog_.nextZ - fog_.lastZ) * t;
    // A quarter of the way from radius 100 to 60, t is 0.25 and the radius is 90; the centre moves
    // by the same share.
    radius = fog_.lastRadius + (fog_.nextRadius - fog_.lastRadius) * t;
}

bool BattleRoom::FogIsSmall() const {
    // With five shrinks this turns true when the one with index 3 starts, as latest changes in
    // StartShrink and not at the announcement.
    return fog_.latest >= context_.fog.Count() - 2;
}

void BattleRoom::PrepareShrink(int index) {
    const FogSchedule& fog = context_.fog;
    // An index past the end of waits or rates uses their last entry.
    const float wait = fog.waits[static_cast<size_t>(std::min<int>(index, static_cast<int>(fog.waits.size()) - 1))] *
                       static_cast<float>(context_.options.fogTimeScale);
    const float rate = fog.rates[static_cast<size_t>(std::min<int>(index, static_cast<int>(fog.rates.size()) - 1))];
    // The next circle lies inside the current one.
    const float radius = fog.mapRadius * rate;
    // The rate is a share of the map's radius, not of the current circle's. With a map of 100, a
    // current radius of 50 and a rate of 0.3, the new radius is 30 and the centre may move by up
    // to 20, so the circle just touches the old edge at most. If the new radius isn't smaller, the
    // centre stays put.
    const float room = std::max(fog_.lastRadius - radius, 0.0f);
    const Vector2 u = context_.random.InsideUnitCircle();
    fog_.nextX = fog_.lastX + u.x * room;
    fog_.nextZ = fog_.lastZ + u.y * room;
    fog_.nextRadius = radius;
    fog_.prepared = index;
    fog_.nextEventMs = NowMs() + wait * kMsPerSecond;
    SendAll(BattleMsg::PrepareToShrinkRes{wait, radius, fog_.nextX, fog_.nextZ});
}

void BattleRoom::StartShrink() {
    const FogSchedule& fog = context_.fog;
    fog_.latest = fog_.prepared;
    fog_.shrinking = true;
    fog_.shrinkStartMs = NowMs();
    // Unlike waits and rates, lengths is read without a clamp, so it needs an entry for each
    // shrink that gets announced.
    fog_.shrinkLengthMs = fog.lengths[static_cast<size_t>(fog_.latest)] * context_.options.fogTimeScale * kMsPerSecond;
    fog_.nextEventMs = fog_.shrinkStartMs + fog_.shrinkLengthMs;
    // True for one shrink at most, while endPhase_ stays set from then on and raises the result of
    // DamageFactor.
    const bool opensEndPhase = fog_.latest == fog.endPhaseShrink && !endPhase_;
    endPhase_ = endPhase_ || opensEndPhase;
    SendAll(BattleMsg::StartToShrinkRes{fog_.shrinkStartMs, static_cast<uint8_t>(opensEndPhase ? 1 : 0)});
    if (opensEndPhase) Log::Info("Room {}: the end phase begins", id_);
}

void BattleRoom::StepFog() {
    // One call makes at most one step: announce, start or finish. It runs before the damage so
    // that the damage uses the updated circle.
    if (fog_.nextEventMs != kNever && NowMs() >= fog_.nextEventMs) {
        if (fog_.shrinking) {
            // The shrink is over: the circle is the next one, and the shrink after it is announced.
            fog_.shrinking = false;
            fog_.lastX = fog_.nextX;
            fog_.lastZ = fog_.nextZ;
            fog_.lastRadius = fog_.nextRadius;
            // PrepareShrink sets a new time if a shrink remains. After the last one kNever stands
            // and no more events come, but the damage goes on.
            fog_.nextEventMs = kNever;
            if (fog_.latest + 1 < context_.fog.Count()) PrepareShrink(fog_.latest + 1);
        } else if (fog_.prepared > fog_.latest) {
            StartShrink();
        } else {
            PrepareShrink(fog_.latest + 1);
        }
    }
    if (NowMs() >= fog_.nextDamageMs) {
        // Counts on from the due time, not from now, so late calls don't stretch the rhythm: a
        // tick due at 1000 and handled at 1030 is followed by one at 2000.
        fog_.nextDamageMs += kFogDamageEveryMs;
        FogDamage();
    }
}

void BattleRoom::FogDamage() {
    float x = 0, z = 0, radius = 0;
    CircleNow(x, z, radius);
    const int damage = context_.fog.damage[static_cast<size_t>(std::clamp(fog_.latest, 0, context_.fog.Count() - 1))];
    for (auto& [id, fighter] : fighters_) {
        if (!fighter.Hittable() || fighter.kind == RoomFighter::Kind::boss) continue;
        // A fighter exactly on the edge counts as outside.
        if (std::hypot(fighter.x - x, fighter.z - z) < radius) continue;
        // Fog takes health directly and leaves the armour alone, unlike Hurt.
        fighter.hp = std::max(fighter.hp - damage, 0);
        if (damage > 0) fighter.regen.ToFight();
        if (fighter.kind == RoomFighter::Kind::human) {
            SendFast(fighter, EncodeFrame(BattleMsg::InPosionRes{fighter.hp}),
                     DatagramMsg::EncodeDatagram(DatagramMsg::InPosionRes{fighter.hp}));
        }
        // Comes after the message, so a human is sent the health of 0 before the death is handled.
        if (fighter.hp <= 0) Kill(fighter, nullptr, 0, 0);
    }
}
