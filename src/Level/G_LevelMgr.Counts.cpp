// The player counts, the end of the match and the end-VS phase.

#include "Level/G_LevelMgr.h"
#include "Data/Match/Data_Game.h"
#include "Data/Settings/Data_UI.h"
#include "Fighters/Companions/G_CharacterInput.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/Panel_EndVS.h"
#include "UI/Hud/UI_Level.h"

namespace {

/// The team character on which the owner has the largest end-VS bonus.
constexpr int kLastTeamIndex = 2;
/// Network ids from here down are bosses.
constexpr int kLastBossId = -2000;

bool IsLiving(const Ref<G_CharacterState>& fighter) {
    return fighter && !fighter->IsOver();
}

}  // namespace

bool G_LevelMgr::IsNetWaitingRoom() const {
    return scene == SceneType::wait && IsNet();
}

// PlayerNum is the highest count reached: it rises with PlayerNow and stays when PlayerNow falls,
// so the display can show the living out of the total.
void G_LevelMgr::PlayerNumAdd(int num) {
    PlayerNow += num;
    if (PlayerNum < PlayerNow) {
        PlayerNum = PlayerNow;
        // This is how the battle scene learns the count.
        if (scene == SceneType::wait) TAVO_Data::Data_Game::Instance().PlayerNum = PlayerNum;
    }
    if (IsNetWaitingRoom()) netPlayerShowNow = std::max(netPlayerShowNow, PlayerNow);
    UI_ResetRankShow();
}

void G_LevelMgr::UI_ResetRankShow() {
    const Ref<UI_Level> hud = UILevel();
    if (!hud) return;
    if (IsNetWaitingRoom()) {
        hud->Player_SetNum(netPlayerShowNow, netPlayerShowNow);
    } else {
        hud->Player_SetNum(PlayerNow, PlayerNum);
    }
}

// Local bosses are kept in list_boss and so are not among AIPlayers. In a network game they arrive
// with the other players and are told apart by their id: -1999 is still a rival, -2000 is a boss.
std::vector<Ref<G_CharacterState>> G_LevelMgr::Rivals() const {
    if (!IsNet()) return AIPlayers;
    std::vector<Ref<G_CharacterState>> rivals;
    if (!networkCtrl) return rivals;
    for (const auto& [netId, view] : networkCtrl->OtherPlayers) {
        if (!view) continue;
        const Ref<G_CharacterState> fighter = view->Owner().GetComponent<G_CharacterState>();
        // Bosses are never counted.
        if (fighter && fighter->NetId > kLastBossId) rivals.push_back(fighter);
    }
    return rivals;
}

int G_LevelMgr::CountLiving() const {
    const std::vector<Ref<G_CharacterState>> rivals = Rivals();
    int living = static_cast<int>(std::count_if(rivals.begin(), rivals.end(), IsLiving));
    if (IsLiving(MainPlayerState)) ++living;
    return living;
}

// The living are counted afresh instead of taking one away, so a second call for the same death
// changes nothing. The dead fighter must already report IsOver when this runs, or it is still
// counted.
void G_LevelMgr::PlayerKillEvent(G_CharacterState& deadState) {
    (void)deadState;
    PlayerNow = CountLiving();
    PlayerNum = std::max(PlayerNum, PlayerNow);
    UI_ResetRankShow();
    if (scene != SceneType::game || !MainPlayerState) return;
    const bool ownerOver = MainPlayerState->IsOver();
    // While the owner lives, the match goes on until nobody else does.
    if (!ownerOver && PlayerNow > 1) return;
    if (const Ref<G_CharacterInput> input = MainPlayerState->GetComponent<G_CharacterInput>()) input->SetEnabled(false);
    const Ref<UI_Level> hud = UILevel();
    if (ownerOver) {
        // The owner is no longer in the count, so its place is one behind the living: with four
        // left it is fifth. The clamp keeps the place within the total.
        if (hud) hud->ToGameOver(Clamp(PlayerNow + 1, 1, PlayerNum));
        return;
    }
    if (hud) hud->ToGameOver(1);
    IsOver = true;
}

// Runs once a match, guarded by isEndVS. One multiplier, worked out from the owner's team
// character, goes to the living rivals and to the owner alike; the panel is shown only to a living
// owner.
void G_LevelMgr::Net_ToEndVS() {
    if (isEndVS) return;
    isEndVS = true;
    const int teamIndex = MainPlayerState ? MainPlayerState->CharIndex : 0;
    // The index runs backwards: character 0 reads entry 2, character 1 entry 1 and character 2
    // entry 0. The clamp keeps other values inside these three entries.
    const float bonus = list_endUp[Clamp(kLastTeamIndex - teamIndex, 0, kLastTeamIndex)];
    const float multiplier = 1 + bonus;
    for (const Ref<G_CharacterState>& rival : Rivals()) {
        if (IsLiving(rival)) rival->SetFireEndVsUp(multiplier);
    }
    if (!IsLiving(MainPlayerState)) return;
    MainPlayerState->SetFireEndVsUp(multiplier);
    if (const Ref<UI_Level> hud = UILevel(); hud && hud->panelEndVS) hud->panelEndVS->PanelShow(bonus);
}

// The callback is called before this returns, with null when UI_Map_Index lies outside the list.
void G_LevelMgr::UI_GetMap(Callback<std::shared_ptr<Sprite>> callback) {
    const auto& maps = TAVO_Data::Data_UI::Instance().list_map;
    const bool known = UI_Map_Index >= 0 && UI_Map_Index < static_cast<int>(maps.size());
    callback(known ? maps[UI_Map_Index].spr : nullptr);
}
