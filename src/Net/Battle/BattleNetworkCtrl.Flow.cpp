#include "Net/Battle/BattleNetworkCtrl.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Template.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Wire/BattleMoveMessages.h"

#include <cmath>
#include <stdexcept>

namespace {

constexpr double kAiUploadSeconds = 0.1;
constexpr double kMsPerSecond = 1000;
/// A start time of x.789 ms stored as a double reads as x.78899...: the digits are taken with this margin.
constexpr double kDigitMargin = 1e-6;

bool Is(ConnectionState state) {
    return N_NetworkCtrl::Instance().State() == state;
}

int32_t StateValue() {
    return static_cast<int32_t>(N_NetworkCtrl::Instance().State());
}

}  // namespace

void BattleNetworkCtrl::OnFrame() {
    CatchUp();
    AiMove();
    Step_DebugKeys();
    Step_Notice();
}

void BattleNetworkCtrl::HandOn(TCPMsgType msgType, const std::vector<uint8_t>& srvData) {
    CatchUp();
    ReceivedData(msgType, srvData);
}

void BattleNetworkCtrl::CatchUp() {
    if (replaying_) return;
    // A local match passes through the same scenes, with nobody to ask.
    if (TAVO_Data::Data_Game::Instance().IsNet) {
        if (Is(ConnectionState::InTheGameScene)) Step_GameScene();
        if (Is(ConnectionState::InTheMatchingScene)) Step_WaitScene();
    }
    Step_Replay();
}

// The battle scene is set up: ask for its items, make the other participants' fighters and launch the plane.
void BattleNetworkCtrl::Step_GameScene() {
    N_NetworkCtrl::Instance().SetState(ConnectionState::DataRequestInGameScene);
    DataRequest();
    std::map<int32_t, Ref<N_PlayerCtrl>> made;
    for (const auto& entry : OtherPlayers) {
        const int32_t id = entry.first;
        try {
            made[id] = MakeFighter(id, id <= kLastBossId);
        } catch (const std::exception& error) {
            Log::Error("the fighter of {} could not be made: {}", id, error.what());
        }
    }
    OtherPlayers = std::move(made);
    LaunchPlane();
}

Ref<N_PlayerCtrl> BattleNetworkCtrl::MakeFighter(int32_t id, bool atRosterPosition) {
    const auto known = WaitPlayers.find(id);
    TAVO_Data::PlayerInfo info = known != WaitPlayers.end() ? known->second : TAVO_Data::PlayerInfo{};
    if (info.pName.empty() && id >= kFirstBotId && id <= kLastBotId) info.pName = BotName(id);
    const Ref<Object> made = atRosterPosition ? OtherTemplate().Instantiate(info.pos, Quaternion(1, 0, 0, 0))
                                              : OtherTemplate().Instantiate();
    const Ref<G_CharacterState> fighter = made->GetComponent<G_CharacterState>();
    if (!fighter) throw std::runtime_error("the template " + OtherPlrPrefab + " has no G_CharacterState");
    const Ref<N_PlayerCtrl> controller = made->GetOrAddComponent<N_PlayerCtrl>();
    controller->SetEnabled(true);
    controller->PlrInfo = N_PlayerInfo{};
    controller->PlrInfo.NetID = id;
    if (atRosterPosition) controller->PlrInfo.Pos = info.pos;
    controller->PlrInfo.CharState = fighter;
    const NetIdentity identity = IdentityOf(id);
    if (identity != NetIdentity::boss && id > kLastBossId && LvMgr) LvMgr->PlayerNumAdd(1);
    fighter->PlayerInit(id, identity, info);
    return controller;
}

// The server names no bots. Every client calls a bot by the same name of the bots' list, picked by its id, so that
// the kill feed and the head displays read alike everywhere.
std::string BattleNetworkCtrl::BotName(int32_t id) {
    const std::vector<std::string>& names = TAVO_Data::Data_Game::Instance().list_aiName;
    if (names.empty()) return "";
    return names[static_cast<size_t>(kLastBotId - id) % names.size()];
}

NetIdentity BattleNetworkCtrl::IdentityOf(int32_t id) const {
    if (!N_NetworkCtrl::Instance().IsHostPlr) return NetIdentity::remote;
    if (id >= kFirstBotId && id <= kLastBotId) return NetIdentity::ai;
    if (id <= kLastBossId) return NetIdentity::boss;
    return NetIdentity::remote;
}

const Template& BattleNetworkCtrl::OtherTemplate() {
    if (!otherTemplate_ || otherTemplateAddress_ != OtherPlrPrefab) {
        if (OtherPlrPrefab.empty()) throw std::runtime_error("the scene names no template for other fighters");
        otherTemplate_ = Template::Load(OtherPlrPrefab);
        otherTemplateAddress_ = OtherPlrPrefab;
    }
    return *otherTemplate_;
}

// The millisecond digits of the start time pick one of the plane's routes.
void BattleNetworkCtrl::LaunchPlane() {
    const double fraction = GameSceneTime - std::floor(GameSceneTime);
    const int route = static_cast<int>(std::floor(fraction * kMsPerSecond + kDigitMargin)) % kPlaneRoutes;
    Log::Info("Take Off Time:{0}", route);
    if (LvMgr) LvMgr->Net_PlaneCreate(GameSceneTime, route);
}

void BattleNetworkCtrl::Step_WaitScene() {
    N_NetworkCtrl::Instance().SetState(ConnectionState::StartToDataRequestInMatchingScene);
    GetAllPlrData();
}

// Held messages in arrival order. One of them may move the state to a scene load again: the rest wait once more.
void BattleNetworkCtrl::Step_Replay() {
    replaying_ = true;
    std::vector<N_TCPMsgInfo>& later = N_NetworkCtrl::Instance().LaterMsgList();
    while (!later.empty() && !HoldsBattleMessages(N_NetworkCtrl::Instance().State())) {
        const N_TCPMsgInfo message = std::move(later.front());
        later.erase(later.begin());
        ReceivedData(message.MsgType, message.Data);
    }
    if (StateValue() > static_cast<int32_t>(ConnectionState::InTheGameScene) && !waitForStateList.empty()) {
        std::vector<N_TCPMsgInfo> jumps;
        jumps.swap(waitForStateList);
        for (const N_TCPMsgInfo& message : jumps) ReceivedData(message.MsgType, message.Data);
    }
    replaying_ = false;
}

// The host speaks for its bots and bosses. A bot's speed is what it covered since the last upload.
void BattleNetworkCtrl::AiMove() {
    if (!N_NetworkCtrl::Instance().IsHostPlr) return;
    const double now = Time::Now();
    if (lastSentAiPosTime >= 0 && now - lastSentAiPosTime < kAiUploadSeconds) return;
    const float elapsed = lastSentAiPosTime >= 0 ? static_cast<float>(now - lastSentAiPosTime) : 0;
    lastSentAiPosTime = now;
    BattleMsg::AIMoveReq upload;
    for (auto& [id, controller] : OtherPlayers) {
        if (!controller || controller->PlrInfo.NetID > kLastBotId) continue;
        N_PlayerInfo& record = controller->PlrInfo;
        const Ref<G_CharacterState> fighter = controller->Owner().GetComponent<G_CharacterState>();
        if (!fighter) continue;
        Vector3 position = fighter->Owner().Position();
        position.y = 0;
        if (elapsed > 0) record.Speed = Length(position - record.Pos) / elapsed;
        record.AimDir = fighter->CurrentAim;
        upload.moves.push_back({record.NetID, record.Speed, position.x, position.z, record.AimDir.x, record.AimDir.z});
        record.Pos = position;
    }
    if (!upload.moves.empty()) N_NetworkCtrl::Instance().Send(upload);
}

void BattleNetworkCtrl::Step_DebugKeys() {
    if (Input::KeyReleased(Key::n)) Log::Info("Plr death info:\n{}", strBuilder.Text());
    if (Input::KeyReleased(Key::b)) Log::Info("error info:\n{}", strBuilderEx.Text());
    if (Input::KeyReleased(Key::h)) Log::Info("Show pick up info:\n{}", strBuilderPickUp.Text());
}
