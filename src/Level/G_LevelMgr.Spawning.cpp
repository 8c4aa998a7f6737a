// The owner, the local bots in timed batches and the local bosses.

#include "Level/G_LevelMgr.h"
#include "Data/Match/Data_Game.h"
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Navigation/NavAgent.h"
#include "Engine/Navigation/NavMesh.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"

#include <stdexcept>

namespace {

/// Fighters that are not placed by hand stand this far from the origin.
constexpr float kSpawnRing = 100;
/// The waiting room's owner starts this high when no mesh is near, and looks for the mesh this far.
constexpr float kWaitOwnerHeight = 0.2f;
constexpr float kWaitOwnerReach = 5;
/// A fighter moved onto the mesh takes the nearest point within the first reach, else within the second.
constexpr float kSnapNear = 1;
constexpr float kSnapFar = 30;
/// The waiting room's first batch and every later batch hold up to this many bots, less one.
constexpr int kBatchLimit = 5;
/// Seconds between two batches.
constexpr float kBatchGapLow = 0.5f;
constexpr float kBatchGapHigh = 3;

// Only x and z of a point on the unit sphere are used, so the distance from the origin is at most
// kSpawnRing and shorter the more the point leans up or down. For u = (0.6, 0.8, 0) the result is
// (60, height, 0).
Vector3 RingPoint(float height) {
    const Vector3 u = Random::OnUnitSphere();
    return {kSpawnRing * u.x, height, kSpawnRing * u.z};
}

// The short search comes first and the wide one only when it fails. With no mesh in either reach
// the position comes back unchanged, so a caller can't take the result as proof of standing on the
// mesh.
Vector3 NearestOnMesh(Vector3 pos) {
    if (const auto near = NavMesh::Sample(pos, kSnapNear)) return near->position;
    if (const auto far = NavMesh::Sample(pos, kSnapFar)) return far->position;
    return pos;
}

}  // namespace

// Throws instead of returning null, so callers use the result without a test. The fighter is only
// made here; the caller must still call PlayerInit and enter it in the right list.
Ref<G_CharacterState> G_LevelMgr::Fighter_Create(const std::shared_ptr<Template>& perfab, Vector3 pos) {
    if (!perfab) throw std::runtime_error("G_LevelMgr has no fighter template for " + Owner().Path());
    const Ref<Object> made = perfab->Instantiate(pos, Quaternion(1, 0, 0, 0));
    const Ref<G_CharacterState> fighter = made->GetComponent<G_CharacterState>();
    if (!fighter) throw std::runtime_error("the fighter template of " + Owner().Path() + " has no G_CharacterState");
    return fighter;
}

// The owner

Vector3 G_LevelMgr::OwnerStartPos(Vector3 learn_mainV3) const {
    switch (scene) {
        case SceneType::learn:
            return Flat(learn_mainV3);
        case SceneType::wait: {
            const Vector3 raw = RingPoint(kWaitOwnerHeight);
            const auto onMesh = NavMesh::Sample(raw, kWaitOwnerReach);
            return onMesh ? onMesh->position : raw;
        }
        // The battle's owner starts at the origin.
        case SceneType::game:
            break;
    }
    return Vector3(0);
}

// Offline the owner is initialised at once with id 0. In a network game the id comes from the
// server, so initialisation is left to OwnerInitDelay, while the owner already exists and is
// counted. Code that runs in between must not expect an initialised owner.
void G_LevelMgr::Owner_Init(Vector3 learn_mainV3) {
    MainPlayerState = Fighter_Create(PlayerPerfab, OwnerStartPos(learn_mainV3));
    MainPlayer = MainPlayerState->Owner();
    const TAVO_Data::Data_Player& profile = TAVO_Data::Data_Player::Instance();
    const int charId = profile.char_use[0];
    TAVO_Data::PlayerInfo info{profile.PlayerName_Shown(), Vector3(0), charId, profile.CharHome_GetByCharId(charId).y};
    if (IsNet()) {
        BattleNetworkCtrl& dispatcher = BattleNetworkCtrl::Instance();
        MainPlayer->GetOrAddComponent<N_PlayerCtrl>()->BattleNetCtrl = dispatcher;
        networkCtrl = dispatcher;
        RestartRoutine("OwnerInitDelay", OwnerInitDelay(info));
    } else {
        // Offline there is nothing to send or receive, so the template's network view is switched
        // off.
        if (const Ref<N_PlayerCtrl> view = MainPlayer->GetComponent<N_PlayerCtrl>()) view->SetEnabled(false);
        MainPlayerState->PlayerInit(0, NetIdentity::owner, info);
    }
    PlayerNumAdd(1);
    netPlayerShowNow = 1;
}

// A negative NetID means that none has been given yet. The owner is tested again after the wait,
// as it may have been destroyed meanwhile, and the purchase and respawn handlers are bound only
// after PlayerInit.
Routine G_LevelMgr::OwnerInitDelay(TAVO_Data::PlayerInfo info) {
    co_await Until([] { return N_NetworkCtrl::Instance().MySelf.NetID >= 0; });
    if (!MainPlayerState) co_return;
    MainPlayerState->PlayerInit(N_NetworkCtrl::Instance().MySelf.NetID, NetIdentity::owner, info);
    PlayerAction();
}

// Local bots

void G_LevelMgr::AI_Init() {
    if (IsNet()) return;
    switch (scene) {
        case SceneType::wait:
            aiNextNum = Random::Range(1, kBatchLimit);
            aiNeedMax = PlayerMax;
            break;
        case SceneType::game:
            // The battle makes all its bots in a single batch, less one for the owner: with
            // PlayerNum 10 that is nine.
            aiNextNum = PlayerNum - 1;
            aiNeedMax = PlayerNum;
            break;
        case SceneType::learn:
            aiNextNum = 0;
            aiNeedMax = 0;
            break;
    }
    // With both at zero the first batch comes at the first update.
    aiNextTime = aiNextTimeEnd = 0;
    aiInit = true;
    aiIsOk = false;
}

void G_LevelMgr::AI_Update() {
    if (!aiInit || aiIsOk) return;
    aiNextTime += Time::Delta();
    if (aiNextTime < aiNextTimeEnd) return;
    // The count is tested before each bot, so a batch never takes PlayerNow past aiNeedMax.
    for (int k = 0; k < aiNextNum && PlayerNow < aiNeedMax; ++k) AI_SpawnOne(k);
    AI_PlanNextBatch();
}

// k is the place within the batch. It can index list_player in battle because the one batch there
// starts at 0 and covers them all.
void G_LevelMgr::AI_SpawnOne(int k) {
    const Ref<G_CharacterState> bot = Fighter_Create(AIPlayerPerfab, RingPoint(0));
    TAVO_Data::Data_Game& game = TAVO_Data::Data_Game::Instance();
    TAVO_Data::PlayerInfo info;
    if (scene == SceneType::game && k < static_cast<int>(game.list_player.size())) {
        // The battle's bots are the waiting room's, in the same order.
        info = game.list_player[k];
    } else {
        info = game.AI_GetPlayerInfoOne(true);
        if (scene == SceneType::wait) game.list_player.push_back(info);
    }
    // PlayerNow serves as the id and must be read before PlayerNumAdd raises it: the owner has 0,
    // so the first bot gets 1.
    bot->PlayerInit(PlayerNow, NetIdentity::ai, info);
    // A waiting-room bot stands on the ground from the start, without its parachute.
    if (scene == SceneType::wait && bot->mAICtrl) bot->mAICtrl->SetInWaittingMode();
    PlayerNumAdd(1);
    AIPlayers.push_back(bot);
}

void G_LevelMgr::AI_PlanNextBatch() {
    if (PlayerNow >= aiNeedMax) {
        aiIsOk = true;
        return;
    }
    aiNextTime = 0;
    aiNextTimeEnd = Random::Range(kBatchGapLow, kBatchGapHigh);
    // The upper bound is exclusive: with ten still missing the batch is 1 to 4, with three missing
    // 1 or 2. With one missing the range is empty, and the outer max still asks for one bot.
    aiNextNum = std::max(1, Random::Range(1, std::min(kBatchLimit, aiNeedMax - PlayerNow)));
}

// Local bosses

void G_LevelMgr::Boss_Init_Local() {
    if (scene != SceneType::game || IsNet()) return;
    RestartRoutine("Boss_Init_Local_Delay", Boss_Init_Local_Delay());
}

// The boss rows can be read only after the asset tables have loaded.
Routine G_LevelMgr::Boss_Init_Local_Delay() {
    co_await Until([] { return TAVO_Data::Data_Asset::Instance().isInit; });
    Boss_Init(Boss_DrawOrders());
}

std::vector<G_LevelMgr::SceneBossCreate> G_LevelMgr::Boss_DrawOrders() {
    std::vector<SceneBossCreate> orders;
    for (const TAVO_Data::SceneBossInfo& row : TAVO_Data::Data_Asset::Instance().GetSceneBossData()) {
        // The + 1 makes num.y itself a possible count, as the integer range leaves out its upper
        // end.
        const int count = Random::Range(row.num.x, row.num.y + 1);
        if (count <= 0 || row.boss.empty()) continue;
        int total = 0;
        for (const Vector2Int& entry : row.boss) total += entry.y;
        for (int n = 0; n < count; ++n) {
            // A weighted draw: each entry owns a stretch of [0, total) as long as its y. With
            // weights 3 and 1, e from 0 to 2 picks the first entry and 3 the second. If all
            // weights are zero no stretch matches and the first entry stays chosen.
            const int e = Random::Range(0, total);
            int chosen = row.boss.front().x;
            int start = 0;
            for (const Vector2Int& entry : row.boss) {
                if (e >= start && e < start + entry.y) {
                    chosen = entry.x;
                    break;
                }
                start += entry.y;
            }
            // The two offsets are drawn apart, so bosses spread over a square with sides of twice
            // the radius, not a circle.
            const float a = Random::Range(-row.radius, row.radius);
            const float b = Random::Range(-row.radius, row.radius);
            orders.push_back({chosen, Vector3(row.pos.x + a, 0, row.pos.z + b)});
        }
    }
    return orders;
}

void G_LevelMgr::Boss_Init(std::vector<SceneBossCreate> orders) {
    if (scene != SceneType::game) return;
    list_boss.clear();
    for (size_t i = 0; i < orders.size(); ++i) {
        const Ref<G_CharacterState> boss = Fighter_Create(AIPlayerPerfab, NearestOnMesh(orders[i].pos));
        // Boss ids start at PlayerMax, while the local bots' ids stay below aiNeedMax. Bosses
        // don't go through PlayerNumAdd, so they never enter the player count.
        boss->PlayerInit(PlayerMax + static_cast<int>(i), NetIdentity::boss,
                         TAVO_Data::PlayerInfo{"", Vector3(0), orders[i].id, 0});
        list_boss.push_back(boss);
    }
}

// A fighter with a NavAgent is moved through the agent, so that the agent's own position goes
// along with the object's.
void G_LevelMgr::Obj_SetPos(G_CharacterState& fighter, Vector3 pos) {
    const Vector3 target = NearestOnMesh(pos);
    if (const Ref<NavAgent> agent = fighter.GetComponent<NavAgent>()) {
        agent->Warp(target);
    } else {
        fighter.Owner().SetPosition(target);
    }
}
