#pragma once

// Records that several battle messages repeat. Positions are x and z on the ground plane.

#include <cstdint>
#include <string>
#include <vector>

namespace BattleMsg {

/// An item lying in the scene; 16 bytes.
struct ItemRecord {
    int32_t sceneId = 0;
    int16_t itemId = 0;
    int16_t count = 0;
    float x = 0, z = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.sceneId), a.Field(m.itemId), a.Field(m.count), a.Field(m.x), a.Field(m.z);
    }
    bool operator==(const ItemRecord&) const = default;
};

/// One fighter hit by a shot or an explosion, with what it has left; 10 bytes.
struct HitRecord {
    int32_t netId = 0;
    int32_t hp = 0;
    int16_t armor = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId), a.Field(m.hp), a.Field(m.armor);
    }
    bool operator==(const HitRecord&) const = default;
};

/// Another fighter's motion in half floats; 16 bytes. Shared with the datagram channel.
struct PosRecord {
    int32_t netId = 0;
    float speed = 0, aimX = 0, aimZ = 0, x = 0, z = 0;
    int16_t hp = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId);
        a.Half(m.speed), a.Half(m.aimX), a.Half(m.aimZ), a.Half(m.x), a.Half(m.z);
        a.Field(m.hp);
    }
    bool operator==(const PosRecord&) const = default;
};

/// An item left where a fighter fell; 8 bytes.
struct DropRecord {
    int32_t sceneId = 0;
    int16_t itemId = 0;
    int16_t count = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.sceneId), a.Field(m.itemId), a.Field(m.count);
    }
    bool operator==(const DropRecord&) const = default;
};

/// A player of the waiting room's roster.
struct RosterPlayer {
    int32_t netId = 0;
    float x = 0, z = 0;
    int32_t charId = 0;
    std::string name;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.netId), a.Field(m.x), a.Field(m.z), a.Field(m.charId), a.Text32(m.name);
    }
    bool operator==(const RosterPlayer&) const = default;
};

}  // namespace BattleMsg
