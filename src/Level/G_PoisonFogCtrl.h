#pragma once

// The shrinking safe circle of a battle: a centre and a radius that hold for a while, then ease to a smaller circle
// inside the current one, again and again. A local match runs its own schedule from scene data; a network match
// follows the server's prepare and start messages on the battle clock. The fog's material shows the circle by
// scaling the texture "_BlendTex" about its centre, and learns the radius in world units ("_FogRadius") for its rim;
// an edge wall (`EdgeWall`, a ring of unit radius) is scaled to stand on the circle. The sheet lies on the ground,
// so what stands in the fog draws in front of it: the circle and the material's "_Haze" colour (its alpha how thick)
// are shared with every shader as the global properties "_FogCircle" (centre x, centre z, radius) and "_FogHaze",
// and the lit surfaces outside the circle take that colour, as the ground under the sheet does.
//
// Costs: a few multiplications a frame and a few property writes. The tests are a flat distance each.
//
// Where it bites: the schedule's lists belong together by index (entry k is the k-th shrink) and every index into
// them is kept inside its list, so a schedule shorter than `nShrink` repeats its last entry. After the eighth local
// shrink the level's end-VS phase starts.

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <memory>
#include <string>
#include <vector>

class BattleNetworkCtrl;
class G_LevelMgr;
class Material;
class MeshRenderer;
namespace BattleMsg {
struct PrepareToShrinkRes;
struct StartToShrinkRes;
}  // namespace BattleMsg

class G_PoisonFogCtrl : public Component {
public:
    /// The local shrink after which the end-VS phase starts.
    static constexpr int kEndVSShrink = 8;

    /// `nShrink`, `ShrinkCT`, `ShrinkTime`, `ShrinkRate`, `FogDamge`, `MapRadius`, `waitFogTime`, `TargetTex`,
    /// `EdgeWall`.
    static void Describe(Schema<G_PoisonFogCtrl>& schema);

    G_PoisonFogCtrl();
    ~G_PoisonFogCtrl() override;

    /// Whether the flat distance from the centre to `pos` is at least the radius times `ratio`: 1 is outside the
    /// circle, 0.85 leaves a safety margin.
    bool CheckInFog(Vector3 pos, float ratio) const;
    /// A random point on the ground within half the current radius of the centre.
    Vector3 GetRandomPosInSafeArea() const;
    float FogRadius() const { return CurrentRadius; }
    float NextUsingRadius() const { return mNextRadius; }
    Vector3 NextUsingCenter() const { return mNextCenter; }
    /// Hit points lost per second outside the circle at this stage of the schedule: `FogDamge` at the current
    /// shrink, kept inside the list (the last entry for a later shrink, 0 for an empty list).
    int GetFogDamge() const;
    /// Starts a shrink from the current circle to the given one over `duration` seconds.
    void SetShrink(Vector3 center, float radius, float duration);

    /// The server's next circle, `interval` seconds from now. One that comes during a shrink completes it at once.
    void Net_PrepareToShrink(const BattleMsg::PrepareToShrinkRes& message);
    /// The server started a shrink at its `startTime`; one that arrives late begins part-way. A shrink beyond the
    /// schedule is ignored.
    void Net_StartToShrink(const BattleMsg::StartToShrinkRes& message);

    Ref<BattleNetworkCtrl> BatNT;  // the battle dispatcher, in a network match only

    // Scene data
    int nShrink = 0;
    std::vector<float> ShrinkCT;    // wait before each shrink, seconds
    std::vector<float> ShrinkTime;  // duration of each shrink, seconds
    std::vector<float> ShrinkRate;  // radius after each shrink, as a fraction of MapRadius (local schedule)
    std::vector<int> FogDamge;      // hit points lost per second outside the circle, by shrink index
    float MapRadius = 0;            // the radius before the first shrink
    std::string TargetTex = "_BlendTex";
    Ref<Object> EdgeWall;  // a ring of radius 1 round the fog's object, scaled to the circle; may be absent

    // Read by the fighters, the bots, the HUD's poison timer and the map
    bool isWaitFog = true;  // not started yet
    bool bInShrink = false;
    int CurrentShrink = 0;      // local: shrinks completed; network: the latest shrink started
    float CurrentShrinkCT = 0;  // seconds left before the next shrink
    float TarShrinkTime = 0;
    float CurrentShrinkTime = 0;
    Vector3 FogCenter;
    float CurrentRadius = 150;
    float mNextRadius = 0;
    Vector3 mNextCenter;
    float waitFogTime = 30;      // seconds before the local schedule starts
    float InnerRaduisValue = 1;  // MapRadius / CurrentRadius: the texture's scale

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// Hears the server's schedule through the battle dispatcher.
    void Net_Listen();

    void Wait_Update();
    void Countdown_Update();
    void Shrink_Update();
    void Shrink_End();
    /// Moves the sheet to the centre and sets the texture's scale for the current radius.
    void Circle_Apply();
    void Texture_Update();
    /// Shares the circle and the haze's colour with the shaders of what stands in the fog.
    void Haze_Update();
    /// Scales the edge wall to the current radius; hides it once the circle is too small to stand in.
    void Wall_Update();
    /// The local schedule's next circle, inside the current one.
    void NextTarget();
    void StartLocalShrink();
    void RememberLastCircle();
    /// The battle clock in milliseconds; the frame clock without a level manager.
    double BattleClockMs() const;
    /// The entry of a schedule list for shrink `index`, kept inside the list; 0 for an empty one.
    template <class T>
    static T At(const std::vector<T>& list, int index);

    Ref<MeshRenderer> CurrentMR;
    std::shared_ptr<Material> RelateMat;  // the renderer's own copy
    Vector2 mScale{1};
    Vector2 mOffset{0};
    float mLastRadius = 0;
    Vector3 mLastCenter;
    Ref<G_LevelMgr> pLvMgr;
    bool bLocalCtrl = true;
    bool firstShrink = true;
    int netCurrentShrink = -1;
    double preparingTime = 0;  // battle-clock ms of the latest prepare message
    bool inpreparing = false;
    double shrinkInterval = 0;  // seconds from the prepare message to the shrink
    double theTimeWhenServerStartToShink = 0;
};
