/*
 * Describes the battle link's messages for shots, rockets and grenades, a request and an answer
 * for each step. A Layout names the fields in wire order and serves both reading and writing, so
 * the two directions can't drift apart. Requests list what was hit as bare int32 values, while the
 * answers carry a HitRecord for each target. A new member needs a place in Layout as well, since
 * the defaulted comparison picks it up by itself but the wire does not.
 */
#pragma once

// Shots, rockets and grenades. The server answers with each target's hit points and armour after the hit.

#include "Net/Wire/BattleRecords.h"
#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

namespace BattleMsg {

// The hits come last, after 12 bytes of fixed fields: the shooter and the two aim values.
struct FireReq {
    static constexpr auto kType = TCPMsgType::FireReq;
    int32_t shooter = 0;
    float aimX = 0, aimZ = 0;
    std::vector<int32_t> hits;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.shooter), a.Field(m.aimX), a.Field(m.aimZ), a.Records(m.hits);
    }
    bool operator==(const FireReq&) const = default;
};

// Before the targets lie 26 bytes: the shooter, five floats and a 16-bit weapon id. A member's
// type sets its width on the wire, so widening weaponId would shift the targets.
struct FireRes {
    static constexpr auto kType = TCPMsgType::FireRes;
    int32_t shooter = 0;
    float originX = 0, originZ = 0, dirX = 0, dirZ = 0, range = 0;
    int16_t weaponId = 0;
    std::vector<HitRecord> targets;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.shooter), a.Field(m.originX), a.Field(m.originZ), a.Field(m.dirX), a.Field(m.dirZ);
        a.Field(m.range), a.Field(m.weaponId), a.Records(m.targets);
    }
    bool operator==(const FireRes&) const = default;
};

// Sixteen bytes without a list. The answer begins with these same four fields in the same order.
struct RocketLaunchReq {
    static constexpr auto kType = TCPMsgType::RocketLaunchReq;
    int32_t shooter = 0;
    float endX = 0, endZ = 0;
    int32_t bulletIndex = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.shooter), a.Field(m.endX), a.Field(m.endZ), a.Field(m.bulletIndex);
    }
    bool operator==(const RocketLaunchReq&) const = default;
};

// The end point comes before the start point, the reverse of ThrowGrenadeReq. All four are floats,
// so a swap would compile and decode without an error. The whole message takes 35 bytes: six
// fields of four bytes, the eight-byte time, two for the weapon and one for the count.
struct RocketLaunchRes {
    static constexpr auto kType = TCPMsgType::RocketLaunchRes;
    int32_t shooter = 0;
    float endX = 0, endZ = 0;
    int32_t bulletIndex = 0;
    float startX = 0, startZ = 0;
    double serverTime = 0;
    int16_t weaponId = 0;
    uint8_t bulletCount = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.shooter), a.Field(m.endX), a.Field(m.endZ), a.Field(m.bulletIndex), a.Field(m.startX);
        a.Field(m.startZ), a.Field(m.serverTime), a.Field(m.weaponId), a.Field(m.bulletCount);
    }
    bool operator==(const RocketLaunchRes&) const = default;
};

// The shooter comes before the bullet index here, while ExplosionRes puts its index before the
// owner. Both are int32, so the compiler can't catch a mix-up.
struct RocketExplosionReq {
    static constexpr auto kType = TCPMsgType::RocketExplosionReq;
    int32_t shooter = 0;
    int32_t bulletIndex = 0;
    float x = 0, z = 0;
    std::vector<int32_t> hits;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.shooter), a.Field(m.bulletIndex), a.Field(m.x), a.Field(m.z), a.Records(m.hits);
    }
    bool operator==(const RocketExplosionReq&) const = default;
};

/// A rocket's or a grenade's blast: the two answers share their layout.
template <TCPMsgType Type>
struct ExplosionRes {
    // The template argument changes only the message type. The rocket's and the grenade's answers
    // are still distinct C++ types, so a handler for one does not accept the other.
    static constexpr auto kType = Type;
    int32_t index = 0;
    int32_t owner = 0;
    float x = 0, z = 0;
    // Keeps its place in the layout although its value has no use here: without it itemId would be
    // read four bytes too early.
    float unread = 0;
    int16_t itemId = 0;
    std::vector<HitRecord> targets;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.index), a.Field(m.owner), a.Field(m.x), a.Field(m.z), a.Field(m.unread), a.Field(m.itemId);
        a.Records(m.targets);
    }
    bool operator==(const ExplosionRes&) const = default;
};
using RocketExplosionRes = ExplosionRes<TCPMsgType::RocketExplosionRes>;
using GrenadeExplosionRes = ExplosionRes<TCPMsgType::GrenadeExplosionRes>;

// Twenty-eight bytes: three int32 values, then the start and the end point. itemId has 32 bits
// here but 16 in ExplosionRes, so the two can't share one declaration.
struct ThrowGrenadeReq {
    static constexpr auto kType = TCPMsgType::ThrowGrenadeReq;
    int32_t thrower = 0;
    int32_t itemId = 0;
    int32_t index = 0;
    float startX = 0, startZ = 0, endX = 0, endZ = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.thrower), a.Field(m.itemId), a.Field(m.index);
        a.Field(m.startX), a.Field(m.startZ), a.Field(m.endX), a.Field(m.endZ);
    }
    bool operator==(const ThrowGrenadeReq&) const = default;
};

// Repeats the whole request and adds the server time, 28 + 8 = 36 bytes. A change to
// ThrowGrenadeReq therefore changes this answer too.
struct ThrowGrenadeRes {
    static constexpr auto kType = TCPMsgType::ThrowGrenadeRes;
    ThrowGrenadeReq grenade;
    double serverTime = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.grenade), a.Field(m.serverTime);
    }
    bool operator==(const ThrowGrenadeRes&) const = default;
};

// Names the item as well as the grenade's index, so its fixed part is 20 bytes against 16 in
// RocketExplosionReq. The hits follow to the end.
struct GrenadeExplosionReq {
    static constexpr auto kType = TCPMsgType::GrenadeExplosionReq;
    int32_t thrower = 0;
    int32_t itemId = 0;
    int32_t index = 0;
    float x = 0, z = 0;
    std::vector<int32_t> hits;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.thrower), a.Field(m.itemId), a.Field(m.index), a.Field(m.x), a.Field(m.z), a.Records(m.hits);
    }
    bool operator==(const GrenadeExplosionReq&) const = default;
};

}  // namespace BattleMsg
