// The guide level's opponents: its wild creatures and its training bot, made on the guide's call.

#include "Level/G_LevelMgr.h"
#include "Data/Match/Data_Game.h"
#include "Fighters/G_CharacterState.h"

Ref<G_CharacterState> G_LevelMgr::Learn_CreateBoss(float x, float /*y*/, float z, int bossId) {
    const Ref<G_CharacterState> boss = Fighter_Create(AIPlayerPerfab, Vector3(x, 0, z));
    const int netId = PlayerMax + static_cast<int>(list_boss.size());
    boss->PlayerInit(netId, NetIdentity::boss, TAVO_Data::PlayerInfo{"", Vector3(0), bossId, 0});
    list_boss.push_back(boss);
    return boss;
}

Ref<G_CharacterState> G_LevelMgr::Learn_CreateAI(float x, float /*y*/, float z) {
    const Ref<G_CharacterState> bot = Fighter_Create(AIPlayerPerfab, Vector3(x, 0, z));
    bot->PlayerInit(PlayerNow, NetIdentity::ai, TAVO_Data::Data_Game::Instance().AI_GetPlayerInfoOne(true));
    PlayerNumAdd(1);
    AIPlayers.push_back(bot);
    return bot;
}
