/*
 * Hands out floating numbers and stacks those on screen. A number moves from the idle stack to
 * showing_ when a change is shown, returns to the stack through its own Leave, and is dropped from
 * showing_ at the next late frame.
 */
#include "UI/Map/PlayerHP_Chance_Pool.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "UI/Map/PlayerHP_Chance_HUD.h"

#include <algorithm>

PlayerHP_Chance_Pool& PlayerHP_Chance_Pool::Instance() {
    return Scene::Singleton<PlayerHP_Chance_Pool>("Pool_PlayerHP_Chance");
}

void PlayerHP_Chance_Pool::OnCreate() {
    obj_hpChance = Template::Load(kTemplate);
}

void PlayerHP_Chance_Pool::HPChance_ShowOne(Ref<Object> player, int hpChance, bool isAtk, bool isArmor) {
    if (hpChance == 0 || !player) return;
    if (const Ref<PlayerHP_Chance_HUD> number = Pop()) {
        number->Reset(player, hpChance, isAtk, isArmor);
        // A number that left and was popped again before the late frame is still listed; a second
        // entry would make it count as younger than itself.
        std::erase(showing_, number);
        showing_.push_back(number);
    }
}

void PlayerHP_Chance_Pool::OnLateFrame() {
    std::erase_if(showing_, [](const Ref<PlayerHP_Chance_HUD>& number) { return !number || !number->IsOpen(); });
    // Youngest first: each number stands clear of every younger one of its fighter, which already stands where it
    // must. A number that is just growing in pushes the older ones up as it grows.
    for (size_t i = showing_.size(); i-- > 0;) {
        PlayerHP_Chance_HUD& number = *showing_[i];
        float floor = 0;
        int younger = 0;
        // Visits only the younger entries: with three numbers and i = 0, j takes 2 and 1.
        for (size_t j = showing_.size(); --j > i;) {
            const PlayerHP_Chance_HUD& other = *showing_[j];
            if (other.Follows() != number.Follows() || !other.IsOpen()) continue;
            ++younger;
            // Heights are treated as middles, so half of each extent lies between two numbers:
            // extents of 2.5 and 3.75 need a gap of 3.125.
            floor = std::max(floor, other.Height() + (other.Extent() + number.Extent()) / 2);
        }
        if (younger >= kMostShown) {
            // Leave changes the idle stack but not showing_, so the indices of this loop stay
            // valid.
            number.Leave();
        } else {
            number.RaiseTo(floor);
        }
    }
}

// Takes the last number returned, discarding references whose object is gone, and makes a new one
// only when none is left. Without a template the result is empty and the change is not shown.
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
