#pragma once

// The spine of every scene in which fighters exist: the waiting room, the battle and the guide level. One per scene,
// on the object tagged "LevelMgr". It builds the scene at creation in a fixed order (camera, counts, the owner, the
// bots' plan and the bosses, the items, the plane), owns the battle clocks, counts the living, ends the match with
// the owner's rank, starts the end-VS phase and eases the camera's zoom.
//
// Costs: a frame is a few comparisons, plus one fighter made from a template per bot of a batch. A recount of the
// living walks every fighter, once per death. The accessors search the scene only while their cache is empty.
//
// Where it bites: the render control and the HUD must stand before the manager in the scene file, since its
// creation uses them; a guide manager stands after it. The clocks read the server's in a network match, so a timer
// that should follow frame time (motion, cool-downs) must not use them.

#include "Engine/Core/Callback.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Net/Wire/BattlefieldStore.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BattleNetworkCtrl;
class Camera;
class G_CameraRenderCtrl;
class G_CharacterState;
class G_GuideMgr;
class G_LevelCheak;
class G_LevelItem;
class G_LevelPlane;
class G_PoisonFogCtrl;
class Template;
class UI_Level;
struct Sprite;
namespace TAVO_Data {
struct PlayerInfo;
}

class G_LevelMgr : public Component {
public:
    enum class SceneType { wait, game, learn };
    /// The waiting room's countdown: waiting for players, counting down to the battle, loading it.
    enum class WaitState { wait, toGame, loadScene };

    /// One boss to place.
    struct SceneBossCreate {
        int id = 0;  // the boss's character id
        Vector3 pos;
    };

    /// The fields that scene data may set.
    static void Describe(Schema<G_LevelMgr>& schema);

    G_LevelMgr();
    ~G_LevelMgr() override;

    // Shared components of the level. Each caches what it found; an empty cache is searched again on the next call.

    /// Created on first use, as a new object "LevelItem".
    Ref<G_LevelItem> Item();
    /// On the manager's own object, added when missing.
    Ref<G_LevelCheak> Cheak();
    /// The battle HUD; none in a scene without one.
    Ref<UI_Level> UILevel();
    /// The drop plane; none in a scene without one, and none once it has flown off.
    Ref<G_LevelPlane> Plane();
    Ref<G_CameraRenderCtrl> CamRenderCtrl();
    /// True in a network match; false in a local one and in the guide level.
    bool IsNet() const;

    // Clocks, which every battle timer reads: the server's in a network match, the frame clock otherwise.

    /// Milliseconds, truncated.
    int GetTime() const;
    float GetTimeSecond() const;

    // Counts and results

    /// Players joined: the spawner, and the network flow for every fighter it builds.
    void PlayerNumAdd(int num);
    /// A fighter has entered the state over, whoever it is: recounts the living and, in the battle, ends the owner's
    /// match with its rank. The argument is not used.
    void PlayerKillEvent(G_CharacterState& deadState);
    /// Writes the alive counter of the HUD, when there is one.
    void UI_ResetRankShow();
    /// Starts the end-VS phase, once per scene: every living fighter but the bosses fires harder, by a bonus that the
    /// owner's team index decides.
    void Net_ToEndVS();
    /// Calls back at once with this level's map picture (none when the settings lack it).
    void UI_GetMap(Callback<std::shared_ptr<Sprite>> callback);

    // Camera

    /// Zooms out for aiming (true) or back in (false). Nothing without a scene camera.
    void CameraFar(bool far);
    /// Eases the scene camera's orthographic size to `TarSize` over `SwitchT` seconds, from the size it has now.
    void SetCameraSize(float TarSize, float SwitchT);

    // Spawning

    /// Creates the owner's fighter: the guide level at (x, 0, z) of the given point, the waiting room at a random
    /// point within 100 of the origin, the battle at the origin (it rides the plane).
    void Owner_Init(Vector3 learn_mainV3);
    /// Plans the local bots; nothing in a network match. The first batch spawns in the next frame.
    void AI_Init();
    /// Places the local bosses once the tables are loaded; battle scene of a local match only.
    void Boss_Init_Local();
    void Boss_Init(std::vector<SceneBossCreate> orders);
    /// The orders of a local battle's bosses, drawn from the scene-boss table: for each row a count within its range,
    /// each boss picked by weight (the first listed when the weights add up to nothing) and placed within the row's
    /// radius of its position.
    static std::vector<SceneBossCreate> Boss_DrawOrders();
    /// Warps a fighter onto the navigation mesh: the nearest point within 1, else within 30, else the position.
    void Obj_SetPos(G_CharacterState& fighter, Vector3 pos);

    // The guide level's opponents (G_LevelMgr.Learn.cpp), placed at (x, 0, z) as given, with no look at the mesh.

    /// A wild creature or boss of character `bossId`, numbered after the match's players; it joins `list_boss`.
    Ref<G_CharacterState> Learn_CreateBoss(float x, float y, float z, int bossId);
    /// A bot with a fresh profile, numbered by the players present; it counts as a player and joins `AIPlayers`.
    Ref<G_CharacterState> Learn_CreateAI(float x, float y, float z);

    // Waiting room and drop plane

    /// The server says the battle starts: the countdown falls to 5 s. Once only.
    void Net_SetToGame();
    /// The local plane on a random road; nothing in a network match or without a plane.
    void Plane_Init();
    /// Starts the plane as if it had left at `sTime` (battle-clock milliseconds) on road `road`.
    void Net_PlaneCreate(double sTime, int road);

    // The owner's network events, battle scene of a network match

    /// Listens to the dispatcher for the owner's purchases and respawns. The dispatcher has one listener for each, and
    /// the level manager is it; the listeners end with the manager.
    void PlayerAction();
    /// A purchase answered: "ok" gives the fighter the bought goods, any other text nothing.
    void Player_OnShop(std::string error, Ref<G_CharacterState> state, std::map<int16_t, BuyedGoods> goods);
    void Player_OnRespawn(Ref<G_CharacterState> state, int charId, int homeLevel);

    // Read by the fighters, the HUD, the map, the fog, the guide and the network flow.

    Ref<G_GuideMgr> pGuideMgr;  // the guide level's manager registers itself here
    int CurrentStep = 0;        // read once by the render control at its start
    bool IsOver = false;        // the owner has won; a death does nothing any more
    SceneType scene = SceneType::game;
    int PlayerMax = 30;
    int PlayerNum = 0;  // players of the match; only ever grows
    int PlayerNow = 0;  // alive in the battle, present in the waiting room
    Ref<Object> MainPlayer;
    // From the build on, except in the guide level, whose guide creates it. A scene opened before the tables have
    // loaded builds a frame or two after its creation.
    Ref<G_CharacterState> MainPlayerState;
    std::vector<Ref<G_CharacterState>> AIPlayers;  // local bots, in creation order
    std::vector<Ref<G_CharacterState>> list_boss;  // local bosses
    Ref<BattleNetworkCtrl> networkCtrl;            // the battle dispatcher, in a network match only
    bool isEndVS = false;
    int UI_Map_Index = 0;   // this level's entry in Data_UI.list_map
    int UI_Map_Size = 600;  // the world units that the map picture covers
    Ref<Camera> SceneCam;
    Ref<G_PoisonFogCtrl> RelatePoisionFogCtrl;  // the fog writes itself here at its first frame

    // The waiting room and the bot spawner, as they stand.

    float waitTimeAll = 60;
    float waitTimeNow = 0;     // seconds left, local match
    int netPlayerShowNow = 0;  // the count shown in a network waiting room
    float netPlayerShowDelay = 0;
    std::array<float, 4> netPlayerShowTimeCheck{0.7f, 0.5f, 0.3f, 0};
    std::array<float, 4> netPlayerShowTime{};
    std::array<float, 4> netPlayerShowNumMul{0.3f, 0.6f, 0.9f, 1.0f};
    std::array<int, 4> netPlayerShowNum{};
    WaitState waitState = WaitState::wait;
    bool netToGame = false;
    std::shared_ptr<Template> PlayerPerfab;
    std::shared_ptr<Template> AIPlayerPerfab;
    bool aiInit = false;
    bool aiIsOk = false;
    float aiNextTime = 0;
    float aiNextTimeEnd = 0;
    int aiNextNum = 1;
    int aiNeedMax = 30;
    std::array<float, 3> list_endUp{0, 0.15f, 0.3f};  // end-VS bonus by the owner's remaining team characters

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // G_LevelMgr.cpp: the build and the accessors
    /// Battle-clock milliseconds as a 32-bit count.
    static int ToClockMs(double ms);
    void Camera_Init();
    void Counts_Init();
    /// The owner, the bots' plan, the bosses, the items and the plane, in this order.
    void Populate();
    Routine PopulateDelay();
    /// The people in the match on the HUD: the owner and the other players of a network match, the owner alone in a
    /// local one.
    void HudCounter_Init();

    // G_LevelMgr.Counts.cpp
    /// The fighters that the living count and the end-VS phase take: the local bots, or in a network battle the
    /// dispatcher's players and bots. Bosses are left out.
    std::vector<Ref<G_CharacterState>> Rivals() const;
    int CountLiving() const;
    bool IsNetWaitingRoom() const;

    // G_LevelMgr.Camera.cpp
    void CameraZoom_Update();

    // G_LevelMgr.Spawning.cpp
    Vector3 OwnerStartPos(Vector3 learn_mainV3) const;
    Routine OwnerInitDelay(TAVO_Data::PlayerInfo info);
    void AI_Update();
    void AI_SpawnOne(int k);
    void AI_PlanNextBatch();
    Routine Boss_Init_Local_Delay();
    Ref<G_CharacterState> Fighter_Create(const std::shared_ptr<Template>& perfab, Vector3 pos);

    // G_LevelMgr.Wait.cpp
    void SceneWait_Init();
    void SceneWait_Update();
    void SceneWait_UpdateLocal();
    void SceneWait_UpdateNet();
    void SceneWait_NetShowStep(float secondsLeft);

    Ref<G_LevelPlane> plane;
    bool planeFound_ = false;
    bool planeGone_ = false;
    Ref<G_LevelItem> item;
    Ref<G_LevelCheak> cheak;
    Ref<UI_Level> uiLevel;
    Ref<G_CameraRenderCtrl> camRenderCtrl;
    float LastCameraSize = 0;
    float TarCameraSize = 0;
    float CamSizeSwitchCT = 0;
    float CurrentCamSizeCT = 0;
};
