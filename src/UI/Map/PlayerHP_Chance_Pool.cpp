#include "UI/Map/PlayerHP_Chance_Pool.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "UI/Map/PlayerHP_Chance_HUD.h"

PlayerHP_Chance_Pool& PlayerHP_Chance_Pool::Instance() {
    return Scene::Singleton<PlayerHP_Chance_Pool>("Pool_PlayerHP_Chance");
}

void PlayerHP_Chance_Pool::OnCreate() {
    obj_hpChance = Template::Load(kTemplate);
}

void PlayerHP_Chance_Pool::HPChance_ShowOne(Ref<Object> player, int hpChance, bool isAtk, bool isArmor) {
    if (hpChance == 0 || !player) return;
    if (const Ref<PlayerHP_Chance_HUD> number = Pop()) number->Reset(player, hpChance, isAtk, isArmor);
}

Ref<PlayerHP_Chance_HUD> PlayerHP_Chance_Pool::Pop() {
    while (!pool_hpChance.empty()) {
        const Ref<PlayerHP_Chance_HUD> idle = pool_hpChance.back();
        pool_hpChance.pop_back();
        if (idle) return idle;
    }
    if (!obj_hpChance) return {};
    return obj_hpChance->Instantiate(Owner())->GetComponent<PlayerHP_Chance_HUD>();
}

void PlayerHP_Chance_Pool::Push(Ref<PlayerHP_Chance_HUD> number) {
    pool_hpChance.push_back(number);
}
