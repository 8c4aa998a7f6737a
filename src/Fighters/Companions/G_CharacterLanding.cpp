/*
 * Brings a fighter down from the plane to the ground and then removes itself. `Init` puts the
 * fighter, and for the owner the camera and view light, into their in-air condition; `SetJump`
 * starts the descent. Each late frame then derives one progress value from the level clock, which
 * drives height, scale, camera and light until it passes 1 and the fighter lands. The owner's
 * horizontal movement belongs to `G_CharacterInput`, which receives the progress and the landing
 * point from here. The ordinary frame step handles the jump hint and the guide line.
 */
#include "Fighters/Companions/G_CharacterLanding.h"

#include "Data/Settings/Data_Dev.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Fighters/Bots/G_AI_MapDataMgr.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/G_CharacterState.h"
#include "Level/Camera/G_CameraRenderCtrl.h"
#include "Level/G_LevelMgr.h"
#include "UI/Hud/Panel_TextInfo.h"
#include "UI/Hud/UI_Level.h"

namespace {

constexpr const char* kJumpHint = "可点击跳伞按键！";
constexpr const char* kAreaLightMark = "_AreaLightMark";
/// The area-light mask fades out over the last fifth: 1 at 0.8, 0 at 1.
constexpr float kMaskFadeRate = 5;
constexpr float kNoAutoClose = -1;
/// A bot that comes down further than this from the ground (one pushed out over the sea by the plane's end) lands on
/// the nearest ground within kShoreReach instead.
constexpr float kOnGroundReach = 1.5f;
constexpr float kShoreReach = 150;

}  // namespace

void G_CharacterLanding::Describe(Schema<G_CharacterLanding>& schema) {
    schema.Field("LandingCT", &G_CharacterLanding::LandingCT);
    schema.Field("CameraSize", &G_CharacterLanding::CameraSize);
    schema.Field("JumpScale", &G_CharacterLanding::JumpScale);
    schema.Field("RelateLine", &G_CharacterLanding::RelateLine);
    schema.Field("RelateLandingPos", &G_CharacterLanding::RelateLandingPos);
}

void G_CharacterLanding::OnCreate() {
    LandingSP = 0;
    mState = GetComponent<G_CharacterState>();
    bStart = false;
    // The guide's points are given in world coordinates, so the fighter's changing scale and
    // position must not be applied to them again.
    if (RelateLine) RelateLine->SetUseWorldSpace(true);
    ShowGuide(false);
    if (TAVO_Data::Data_Dev::Instance().DEV_TestFastToLand) LandingCT = 1;
}

bool G_CharacterLanding::IsOwner() const {
    return mState && mState->Identity == NetIdentity::owner;
}

// Fills `pLvMgr` on the first successful call. Code that uses `pLvMgr` directly must call this
// first, as the conditions below do.
Ref<G_LevelMgr> G_CharacterLanding::LevelMgr() {
    if (!pLvMgr && mState) pLvMgr = mState->mLvMgr;
    return pLvMgr;
}

void G_CharacterLanding::OnFirstFrame() {
    if (IsOwner()) ST_Time = 0;
    const Ref<G_LevelMgr> level = LevelMgr();
    if (!level || level->scene != G_LevelMgr::SceneType::game) {
        // Disabled too, so that this frame's hint step doesn't close a notice that another screen has just shown.
        SetEnabled(false);
        Destroy();
        return;
    }
    // The map areas reach further while the local player is in the plane or high in its descent.
    if (IsOwner()) SetAreaReachInAir(true);
}

void G_CharacterLanding::SetAreaReachInAir(bool inAir) {
    G_AI_MapDataMgr::Instance()->InAirAreaCheckAdd = inAir ? G_AI_MapDataMgr::kInAirAreaCheckAdd : 0;
}

// Set-up

void G_CharacterLanding::Init() {
    const Ref<G_LevelMgr> level = LevelMgr();
    if (!level || level->scene != G_LevelMgr::SceneType::game) return;
    IsAI = !IsOwner();
    // The descent writes the position itself, so the agent is stopped and switched off until
    // `Land` turns it on again.
    if (const Ref<NavAgent> agent = mState->CurrentNavAgent) {
        agent->Stop();
        agent->SetEnabled(false);
    }
    if (IsAI) return;
    if (level->SceneCam) level->SceneCam->SetOrthographicSize(CameraSize.x);
    SetSeenFromAir(true);
    if (const Ref<Light> light = ViewLight()) {
        // The ground range must be read before it is widened, since the descent and the landing
        // return to it. A second `Init` in the air would take the widened range for the ground
        // one.
        ViewRadius = light->Range();
        light->SetRange(ViewRadius * kViewRadiusInAir);
    }
}

void G_CharacterLanding::SetJump(float time) {
    // A repeated call during the descent is ignored; it would otherwise restart the fall from the
    // current height.
    if (bStart) return;
    SetEnabled(true);
    JumpTime = time;
    St_High = Owner().Position().y;
    Owner().SetLocalScale(JumpScale);
    if (IsOwner()) {
        SetSeenFromAir(true);
        if (RelateLine) RelateLine->SetEnabled(true);
        ShowGuide(true);
    }
    bStart = true;
}

// Descent

void G_CharacterLanding::OnLateFrame() {
    if (!bStart) return;
    const float t = Progress();
    const bool owner = IsOwner();
    // Runs ahead of the landing test, so that the frame in which progress passes 1 still sets the
    // mask to 0.
    if (owner && t > kFinalApproach) FadeAreaLight(t);
    // Read afresh each frame to keep the horizontal steering done since the last one; the descent
    // replaces only the height.
    tmpPos = Owner().Position();
    if (t > 1) {
        Land();
        return;
    }
    Descend(t);
    if (owner) Owner_Descend(t);
    if (t >= kFinalApproach) mState->BallonIsUp();
}

// Progress is elapsed time over `LandingCT`: a jump at second 30 with a duration of 10 stands at
// 0.4 at second 34. `SpeedUpT` collects extra seconds that bring the landing forward. A duration
// of zero or less returns a value above 1, which lands the fighter at once.
float G_CharacterLanding::Progress() {
    SpeedUpT += Time::Delta() * LandingSP;
    const Ref<G_LevelMgr> level = LevelMgr();
    const float now = level ? level->GetTimeSecond() : static_cast<float>(Time::Now());
    return LandingCT > 0 ? (now + SpeedUpT - JumpTime) / LandingCT : 1 + kFinalApproach;
}

void G_CharacterLanding::FadeAreaLight(float t) {
    // Switches off the line component itself, because `ShowGuide` leaves the line alone when it
    // sits on the fighter.
    if (RelateLine) RelateLine->SetEnabled(false);
    const Ref<G_CameraRenderCtrl> render = LevelMgr() ? pLvMgr->CamRenderCtrl() : nullptr;
    if (!render || !render->CombineFinal) return;
    // The lower bound keeps the mask from going negative when a long frame carries progress past
    // 1.
    render->CombineFinal->SetFloat(kAreaLightMark, std::max(0.0f, 1 - (t - kFinalApproach) * kMaskFadeRate));
    if (render->ViewLight && render->ViewLight->GetShadows() != Light::Shadows::hard) {
        render->ViewLight->SetShadows(Light::Shadows::hard);
    }
}

void G_CharacterLanding::Land() {
    const bool owner = IsOwner();
    tmpPos.y = 0;
    // From now on the input walks the fighter on the mesh instead of pulling it to the landing
    // point.
    if (owner && mState->mInput) mState->mInput->LandingR = 1;
    // Only bots need this search; the owner has been pulled towards a chosen landing point during
    // the final approach.
    if (!owner && !NavMesh::Sample(tmpPos, kOnGroundReach)) {
        if (const auto shore = NavMesh::Sample(tmpPos, kShoreReach)) tmpPos = shore->position;
    }
    // The position is set before the agent is enabled, so that the agent starts from the landing
    // point and not from the air.
    Owner().SetPosition(tmpPos);
    if (const Ref<NavAgent> agent = mState->CurrentNavAgent) {
        agent->SetEnabled(true);
        agent->Resume();
    }
    Owner().SetLocalScale(1);
    if (owner) {
        SetSeenFromAir(false);
        if (const Ref<Light> light = ViewLight()) light->SetRange(ViewRadius);
        // The sun stays on: without it the view light alone leaves the ground and the fighters too dark to read.
        if (LevelMgr() && pLvMgr->SceneCam) pLvMgr->SceneCam->SetOrthographicSize(CameraSize.y);
    }
    ShowGuide(false);
    // A descent that skipped its final approach in one long frame still gives the areas their ground reach.
    if (owner) SetAreaReachInAir(false);
    bStart = false;
    mState->State_ToLand();
    Destroy();
    SetEnabled(false);
}

void G_CharacterLanding::Descend(float t) {
    // The fall is linear: from a height of 100, a progress of 0.25 leaves the fighter at 75.
    tmpPos.y = Lerp(St_High, 0, t);
    Owner().SetLocalScale(Lerp(JumpScale, Vector3(1), t));
    Owner().SetPosition(tmpPos);
}

void G_CharacterLanding::Owner_Descend(float t) {
    if (LevelMgr() && pLvMgr->SceneCam) pLvMgr->SceneCam->SetOrthographicSize(Lerp(CameraSize.x, CameraSize.y, t));
    if (const Ref<Light> light = ViewLight()) light->SetRange(Lerp(ViewRadius * kViewRadiusInAir, ViewRadius, t));
    // Must come before the progress is handed to the input, which starts its pull in this range
    // and needs `LandingPos` to be chosen by then.
    if (t >= kFinalApproach) Owner_FinalApproach();
    if (mState->mInput) mState->mInput->LandingR = t;
}

void G_CharacterLanding::Owner_FinalApproach() {
    // Without a speed-up already running, the last stretch gains `kFinalRateExtra` additional
    // seconds of progress per second.
    if (LandingSP == 0) SpeedUpT += kFinalRateExtra * Time::Delta();
    ShowGuide(false);
    // The landing point is chosen once per descent, at the first frame of the final approach, so
    // the pull has a fixed target.
    if (bLockInput) return;
    SetAreaReachInAir(false);
    bLockInput = true;
    if (mState->mInput) mState->mInput->LandingPos = FindLandingPos(tmpPos);
}

// Takes the nearest mesh point within the near radius, then within the far one. If both fail, it
// returns a randomly shifted point at height 0.
Vector3 G_CharacterLanding::FindLandingPos(Vector3 pos) const {
    if (const auto near = NavMesh::Sample(pos, kNearLandingRadius)) return near->position;
    if (const auto far = NavMesh::Sample(pos, kFarLandingRadius)) return far->position;
    const float r1 = Random::Value();
    const float r2 = Random::Value();
    return {pos.x + kRandomLandingReach * r1, 0, pos.z + kRandomLandingReach * r2};
}

void G_CharacterLanding::SetSeenFromAir(bool inAir) {
    if (const Ref<G_CameraRenderCtrl> render = LevelMgr() ? pLvMgr->CamRenderCtrl() : nullptr) {
        render->RenderPlayerOnMapView = inAir;
    }
}

Ref<Light> G_CharacterLanding::ViewLight() {
    // None without a level manager or camera renderer, so callers test the result before using the
    // light.
    const Ref<G_CameraRenderCtrl> render = LevelMgr() ? pLvMgr->CamRenderCtrl() : nullptr;
    return render ? render->ViewLight : nullptr;
}

// Hint and guide line

void G_CharacterLanding::OnFrame() {
    if (mState && mState->CharId >= G_CharacterState::kBossCharId) {
        Destroy();
        return;
    }
    if (IsOwner()) Hint_Step();
    GuideLine_Step();
}

void G_CharacterLanding::Hint_Step() {
    ST_Time += Time::Delta();
    const Ref<UI_Level> hud = LevelMgr() ? pLvMgr->UILevel() : nullptr;
    const Ref<Panel_TextInfo> panel = hud ? hud->panelTextInfo : nullptr;
    if (!panel) return;
    // The hint appears once the waiting time is over and stays up, without closing by itself,
    // until the jump starts.
    if (ST_Time > kHintSeconds && !bStart) {
        if (!panel->IsOpen()) panel->PanelShow(kJumpHint, kNoAutoClose);
    } else if (panel->IsOpen()) {
        // Closes whatever the shared panel shows, on every frame in which the hint isn't due.
        panel->PanelClose(false);
    }
}

void G_CharacterLanding::GuideLine_Step() {
    if (!bStart || !RelateLine) return;
    const Vector3 top = Owner().Position();
    // The foot is straight below the fighter at height 0, so the line and marker show where it
    // would land without further steering.
    const Vector3 foot = Flat(top);
    RelateLine->SetPositionCount(2);
    RelateLine->SetPosition(0, top);
    RelateLine->SetPosition(1, foot);
    if (RelateLandingPos) RelateLandingPos->SetPosition(foot + Vector3(0, kMarkerHeight, 0));
}

void G_CharacterLanding::ShowGuide(bool show) {
    // The line may sit on the fighter itself, which must stay active.
    if (RelateLine && &RelateLine->Owner() != &Owner()) RelateLine->Owner().SetActive(show);
    // The marker gets the same exception as the line: deactivating the fighter's own object would
    // stop the descent.
    if (RelateLandingPos && RelateLandingPos != Ref<Object>(Owner())) RelateLandingPos->SetActive(show);
}
