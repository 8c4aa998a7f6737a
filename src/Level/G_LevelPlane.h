#pragma once

// The drop plane: flies one of the scene's roads at a fixed height and speed, carrying the fighters that are still
// aboard, and removes itself at the road's end. Its visible parts move to layer 12 once the owner has jumped and is
// well below it, so that the scene's cameras can leave them out.
//
// Costs: one move a frame. Where it bites: it starts only through SetCreateTime (once), which the level manager calls
// with the time that has already passed since take-off; until then it stands where the scene put it.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <vector>

class G_LevelMgr;

class G_LevelPlane : public Component {
public:
    /// Every road is flown level at this height, whatever the heights of its ends.
    static constexpr float kFlyHeight = 120;
    /// The layer of the visible parts once the owner has left the plane.
    static constexpr int kLeftPlaneLayer = 12;

    /// One road across the island.
    struct RoadInfo {
        Vector3 start;
        Vector3 end;
        static void Describe(Schema<RoadInfo>& schema);
    };

    /// `list_road`, `speed`, `pLvMgr`, `MeshBody`.
    static void Describe(Schema<G_LevelPlane>& schema);

    G_LevelPlane();
    ~G_LevelPlane() override;

    /// Starts the flight on road `road` (the last road for an index beyond the list) as if it had left `t` seconds
    /// ago. Once only.
    void SetCreateTime(float t, int road);
    int RoadCount() const { return static_cast<int>(list_road.size()); }

    std::vector<RoadInfo> list_road;
    Vector3 startPos;
    Vector3 endPos;
    bool fly = true;                    // still flying
    float speed = 5;                    // units per second
    bool isInit = false;                // started
    Ref<G_LevelMgr> pLvMgr;             // set by the local plane's start, by scene data in a network match
    std::vector<Ref<Object>> MeshBody;  // the visible parts

private:
    void OnFrame() override;
    void MeshBody_Update();

    bool bodyHidden_ = false;
};
