/*
 * Runs a circle that closes in steps: a first wait, then countdowns and shrinks in turn, with
 * centre and radius interpolated from a remembered circle to a target. A local match draws its
 * targets at random and times them itself; a network match takes targets and starts from two
 * server messages. Both fill the same state, which the frame update carries to the object's
 * position, the wall, the texture and the global shader values. The target must be set before a
 * scheduled shrink starts, because the start records just the old circle and the duration.
 */
#include "Level/G_PoisonFogCtrl.h"

#include "Data/Match/Data_Game.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Wire/BattleFlowMessages.h"

#include <optional>

namespace {

constexpr double kMsPerSecond = 1000;
/// The texture's scale is the map's radius over the circle's; a circle that has closed is drawn this small.
constexpr float kSmallestDrawnRadius = 0.5f;
/// The radius in world units, which the fog's shader draws its rim by.
constexpr const char* kRadiusProperty = "_FogRadius";
/// Safe points for the bots lie within this share of the radius.
constexpr float kSafeAreaShare = 0.5f;
/// The fog's material's colour for what stands in the fog, and the global properties that hand it to the shaders.
constexpr const char* kHazeProperty = "_Haze";
constexpr const char* kHazeGlobal = "_FogHaze";
constexpr const char* kCircleGlobal = "_FogCircle";

/// The texture's offset that keeps its centre in place at this scale.
Vector2 CentredOffset(Vector2 scale) {
    // Scale 3 gives offset -1, so the texture's middle stays put: 0.5 * 3 - 1 = 0.5. Scale 1 gives
    // no offset.
    return (scale - Vector2(1)) * -0.5f;
}

}  // namespace

void G_PoisonFogCtrl::Describe(Schema<G_PoisonFogCtrl>& schema) {
    schema.Field("nShrink", &G_PoisonFogCtrl::nShrink);
    schema.Field("ShrinkCT", &G_PoisonFogCtrl::ShrinkCT);
    schema.Field("ShrinkTime", &G_PoisonFogCtrl::ShrinkTime);
    schema.Field("ShrinkRate", &G_PoisonFogCtrl::ShrinkRate);
    schema.Field("FogDamge", &G_PoisonFogCtrl::FogDamge);
    schema.Field("MapRadius", &G_PoisonFogCtrl::MapRadius);
    schema.Field("waitFogTime", &G_PoisonFogCtrl::waitFogTime);
    schema.Field("TargetTex", &G_PoisonFogCtrl::TargetTex);
    schema.Field("EdgeWall", &G_PoisonFogCtrl::EdgeWall);
}

G_PoisonFogCtrl::G_PoisonFogCtrl() = default;
G_PoisonFogCtrl::~G_PoisonFogCtrl() = default;

// Reads a schedule list that may be shorter than the number of shrinks: an index past the end
// repeats the last entry, a negative one takes the first, and an empty list gives zero.
template <class T>
T G_PoisonFogCtrl::At(const std::vector<T>& list, int index) {
    if (list.empty()) return T{};
    return list[Clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

// Tests

bool G_PoisonFogCtrl::CheckInFog(Vector3 pos, float ratio) const {
    // The rim itself counts as fog, so with a radius of 0 every position is inside it. A ratio
    // below 1 tests against a smaller circle, which reports a fighter near the rim early.
    return FlatDistance(FogCenter, pos) >= CurrentRadius * ratio;
}

Vector3 G_PoisonFogCtrl::GetRandomPosInSafeArea() const {
    const Vector2 u = Random::InsideUnitCircle();
    return Flat(FogCenter) + OnGround(u) * (CurrentRadius * kSafeAreaShare);
}

// CurrentShrink counts finished shrinks in a local match and can reach nShrink, one past the last
// step; the cap keeps the last step's damage in force.
int G_PoisonFogCtrl::GetFogDamge() const {
    return At(FogDamge, std::min(CurrentShrink, nShrink - 1));
}

// Begins from the circle as it stands now, so a call in the middle of another shrink bends its
// course without a jump. A duration of 0 ends on the next shrink update.
void G_PoisonFogCtrl::SetShrink(Vector3 center, float radius, float duration) {
    bInShrink = true;
    CurrentShrinkTime = 0;
    RememberLastCircle();
    mNextCenter = center;
    mNextRadius = radius;
    TarShrinkTime = duration;
}

// Set-up

void G_PoisonFogCtrl::OnCreate() {
    isWaitFog = true;
    CurrentShrink = 0;
    CurrentShrinkCT = At(ShrinkCT, 0);
}

void G_PoisonFogCtrl::OnFirstFrame() {
    if (const Ref<Object> level = Scene::FindWithTag("LevelMgr")) pLvMgr = level->GetComponent<G_LevelMgr>();
    if (pLvMgr) pLvMgr->RelatePoisionFogCtrl = this;
    bLocalCtrl = !TAVO_Data::Data_Game::Instance().IsNet;
    if (!bLocalCtrl) Net_Listen();
    CurrentMR = GetComponent<MeshRenderer>();
    if (CurrentMR) {
        CurrentMR->GetMaterial();
        RelateMat = CurrentMR->SharedMaterial();
        mScale = RelateMat->GetTextureScale(TargetTex);
        mOffset = CentredOffset(mScale);
    }
    CurrentRadius = MapRadius;
    FogCenter = Owner().Position();
    Wall_Update();
    if (RelateMat) RelateMat->SetFloat(kRadiusProperty, CurrentRadius);
    Haze_Update();
    // Turning off comes last: Haze_Update above publishes the global values, and OnDisable is what
    // clears them again.
    if (pLvMgr && pLvMgr->scene == G_LevelMgr::SceneType::learn) SetEnabled(false);
}

// Global shader values don't belong to this object's material, so they would outlast the fog and
// keep tinting whatever is drawn later.
void G_PoisonFogCtrl::OnDisable() {
    Material::ClearGlobal(kCircleGlobal);
    Material::ClearGlobal(kHazeGlobal);
}

void G_PoisonFogCtrl::OnDestroy() {
    OnDisable();
}

// Every frame

void G_PoisonFogCtrl::OnFrame() {
    if (isWaitFog) {
        Wait_Update();
    } else {
        if (bInShrink) {
            Shrink_Update();
            // Also runs in the frame that ends the shrink, after Shrink_End has set the exact
            // target, so the sheet and the wall don't stop one step short.
            Circle_Apply();
        } else if (CurrentShrink < nShrink) {
            Countdown_Update();
        }
        Texture_Update();
    }
    Haze_Update();
}

void G_PoisonFogCtrl::Wait_Update() {
    // A network fog waits for the server's first prepare message.
    if (!bLocalCtrl) return;
    waitFogTime -= Time::Delta();
    if (waitFogTime > 0) return;
    // The first target is drawn here, before any countdown, so the coming circle is known
    // throughout the first countdown.
    NextTarget();
    isWaitFog = false;
}

void G_PoisonFogCtrl::Countdown_Update() {
    if (!bLocalCtrl) {
        // Worked out afresh from the battle clock, so frame time can't make it drift: an interval
        // of 30 with the message 12000 ms old leaves 18 s. Reaching zero starts nothing here; the
        // server's start message does that.
        CurrentShrinkCT = static_cast<float>(shrinkInterval - (BattleClockMs() - preparingTime) / kMsPerSecond);
        return;
    }
    CurrentShrinkCT -= Time::Delta();
    if (CurrentShrinkCT > 0) return;
    // Entry 0 was loaded at creation, so the countdown that follows shrink 0 is entry 1. It is
    // loaded now but stands still until the shrink is over, as the two never run in the same
    // frame.
    CurrentShrinkCT = At(ShrinkCT, CurrentShrink + 1);
    StartLocalShrink();
}

void G_PoisonFogCtrl::Shrink_Update() {
    CurrentShrinkTime += Time::Delta();
    // Tested before the division below, so a duration of 0 ends the shrink and never divides.
    // Otherwise 3 s of 12 give t = 0.25, and a radius going from 100 to 60 stands at 90.
    if (CurrentShrinkTime >= TarShrinkTime) {
        Shrink_End();
        return;
    }
    const float t = CurrentShrinkTime / TarShrinkTime;
    FogCenter = Lerp(mLastCenter, mNextCenter, t);
    CurrentRadius = Lerp(mLastRadius, mNextRadius, t);
}

void G_PoisonFogCtrl::Shrink_End() {
    // Only the local schedule counts its steps here; in a network match the start message sets the
    // step and announces the end phase.
    if (bLocalCtrl) {
        CurrentShrink += 1;
        if (CurrentShrink == kEndVSShrink && pLvMgr) pLvMgr->Net_ToEndVS();
    }
    bInShrink = false;
    // Set exactly, since the last interpolated step falls short of the target. NextTarget below
    // measures from these two values, so they must be final before it runs.
    FogCenter = mNextCenter;
    CurrentRadius = mNextRadius;
    // The next circle shows on the map during the wait that follows; a network fog learns it from the server.
    if (bLocalCtrl) NextTarget();
}

void G_PoisonFogCtrl::Circle_Apply() {
    // A map radius of 200 and a circle of 50 give a scale of 4. The floor of 0.5 caps it at 400
    // and avoids dividing by zero once the circle has closed.
    InnerRaduisValue = MapRadius / std::max(CurrentRadius, kSmallestDrawnRadius);
    Owner().SetPosition(FogCenter);
    Wall_Update();
}

// The wall's width follows the radius while its height scale stays 1. Below the smallest drawn
// radius it is switched off, and a circle that grows again brings it back.
void G_PoisonFogCtrl::Wall_Update() {
    if (!EdgeWall) return;
    const bool standing = CurrentRadius >= kSmallestDrawnRadius;
    if (EdgeWall->IsActive() != standing) EdgeWall->SetActive(standing);
    if (standing) EdgeWall->SetLocalScale(Vector3(CurrentRadius, 1, CurrentRadius));
}

void G_PoisonFogCtrl::Texture_Update() {
    if (!RelateMat) return;
    const float v = InnerRaduisValue;
    mScale = Vector2(v);
    mOffset = CentredOffset(mScale);
    RelateMat->SetTextureScale(TargetTex, mScale);
    RelateMat->SetTextureOffset(TargetTex, mOffset);
    RelateMat->SetFloat(kRadiusProperty, CurrentRadius);
}

void G_PoisonFogCtrl::Haze_Update() {
    if (!RelateMat || !RelateMat->HasProperty(kHazeProperty)) return;
    const Color haze = RelateMat->GetColor(kHazeProperty);
    Material::SetGlobalVector(kHazeGlobal, Vector4(haze.r, haze.g, haze.b, haze.a));
    // Shaders read the centre's x and z from the first two components and the radius from the
    // third.
    Material::SetGlobalVector(kCircleGlobal, Vector4(FogCenter.x, FogCenter.z, CurrentRadius, 0));
}

// The local schedule

void G_PoisonFogCtrl::NextTarget() {
    const int rates = static_cast<int>(ShrinkRate.size());
    if (CurrentShrink >= rates) CurrentShrink = std::max(rates - 1, 0);
    const float radius = MapRadius * At(ShrinkRate, CurrentShrink);
    // The centre may move by at most the loss in radius, which keeps the new circle inside the old
    // one: from 100 to 60 it moves up to 40, and 40 + 60 = 100. Without a loss the centre stays.
    const float d = CurrentRadius - radius;
    mNextRadius = radius;
    mNextCenter = FogCenter;
    if (d > 0) {
        const Vector2 u = Random::InsideUnitCircle();
        mNextCenter = FogCenter + OnGround(u) * d;
    }
}

void G_PoisonFogCtrl::StartLocalShrink() {
    if (CurrentShrink >= nShrink) return;
    bInShrink = true;
    CurrentShrinkTime = 0;
    RememberLastCircle();
    TarShrinkTime = At(ShrinkTime, CurrentShrink);
}

// Must run before the centre or radius changes, as both interpolations start from this copy.
void G_PoisonFogCtrl::RememberLastCircle() {
    mLastCenter = FogCenter;
    mLastRadius = CurrentRadius;
}

// The server's schedule

namespace {

/// A message that doesn't read is logged and changes nothing.
template <class M>
std::optional<M> Read(const std::vector<uint8_t>& payload) {
    try {
        return Decode<M>(payload);
    } catch (const std::exception& error) {
        Log::Error("{}: {}", Name(M::kType), error.what());
        return std::nullopt;
    }
}

}  // namespace

void G_PoisonFogCtrl::Net_Listen() {
    BatNT = BattleNetworkCtrl::Instance();
    // These replace whatever the dispatcher's two events held: there is one fog per battle.
    BatNT->OnServerPrepareToShrink = {this, [this](const std::vector<uint8_t>& payload) {
                                          if (const auto message = Read<BattleMsg::PrepareToShrinkRes>(payload)) {
                                              Net_PrepareToShrink(*message);
                                          }
                                      }};
    BatNT->OnServerStartToShrink = {this, [this](const std::vector<uint8_t>& payload) {
                                        if (const auto message = Read<BattleMsg::StartToShrinkRes>(payload)) {
                                            Net_StartToShrink(*message);
                                        }
                                    }};
}

void G_PoisonFogCtrl::Net_PrepareToShrink(const BattleMsg::PrepareToShrinkRes& message) {
    if (firstShrink) {
        firstShrink = false;
    } else {
        // A shrink still running here is cut short at its target, because the server has already
        // moved on. This has to precede the new target below, which overwrites those values. The
        // first message has no earlier target to jump to.
        CurrentRadius = mNextRadius;
        FogCenter = mNextCenter;
        CurrentShrinkTime = TarShrinkTime;
        bInShrink = false;
        // The sheet and its texture jump with the circle, or they would show the old one until the next shrink.
        Circle_Apply();
    }
    shrinkInterval = message.interval;
    mNextRadius = std::max(message.nextRadius, 0.0f);
    // The message carries no height, so the sheet's own is kept and the circle moves level.
    mNextCenter = Vector3(message.nextCenterX, Owner().Position().y, message.nextCenterZ);
    inpreparing = true;
    isWaitFog = false;
    preparingTime = BattleClockMs();
}

void G_PoisonFogCtrl::Net_StartToShrink(const BattleMsg::StartToShrinkRes& message) {
    theTimeWhenServerStartToShink = message.startTime;
    // Handled before the check on the step, so the end phase starts even when ShrinkTime has no
    // entry left for this shrink.
    if (message.endPhase.value_or(0) != 0 && pLvMgr) pLvMgr->Net_ToEndVS();
    const int next = netCurrentShrink + 1;
    if (next >= static_cast<int>(ShrinkTime.size())) return;
    netCurrentShrink = next;
    CurrentShrink = next;
    inpreparing = false;
    bInShrink = true;
    RememberLastCircle();
    // A message that arrives late joins the shrink part-way: a start at 100000 ms read at 103500
    // gives 3.5 s already elapsed. A start still ahead of the clock counts as 0.
    CurrentShrinkTime =
        static_cast<float>(std::max((BattleClockMs() - theTimeWhenServerStartToShink) / kMsPerSecond, 0.0));
    TarShrinkTime = ShrinkTime[CurrentShrink];
}

// In a network match the manager's clock is the server's, so it can be set against the start time
// in a message. Without a manager the frame clock stands in.
double G_PoisonFogCtrl::BattleClockMs() const {
    return pLvMgr ? pLvMgr->GetTime() : Time::Now() * kMsPerSecond;
}
