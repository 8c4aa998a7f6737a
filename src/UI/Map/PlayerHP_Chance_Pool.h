#pragma once

// The pool of floating numbers: idle numbers wait hidden and are reused, so a battle makes only as many as ever
// show at once. Late in each frame it stacks the numbers of each fighter, youngest lowest, each clear of the one
// below it, and lets only the few youngest of a fighter show, so that a burst of fire reads as a short column and
// never as a tower: a few comparisons among the numbers on screen.

#include "Engine/Core/Component.h"

#include <memory>
#include <vector>

class PlayerHP_Chance_HUD;
class Template;

class PlayerHP_Chance_Pool : public Component {
public:
    static constexpr const char* kTemplate = "Player/HUD_PlayerHP_Chance";
    /// The most numbers that one fighter shows at once; an older one leaves when a newer one would be one too many.
    static constexpr int kMostShown = 4;

    /// The scene's pool, on a new object "Pool_PlayerHP_Chance" when there is none.
    static PlayerHP_Chance_Pool& Instance();

    /// Shows a change of hit points (or of armour, with `isArmor`) over a fighter; a change of 0 shows nothing.
    /// `isAtk` marks a heavy hit.
    void HPChance_ShowOne(Ref<Object> player, int hpChance, bool isAtk, bool isArmor);
    /// A number that has finished goes back, hidden.
    void Push(Ref<PlayerHP_Chance_HUD> number);
    int IdleCount() const { return static_cast<int>(pool_hpChance.size()); }

private:
    void OnCreate() override;
    void OnLateFrame() override;
    Ref<PlayerHP_Chance_HUD> Pop();

    std::shared_ptr<Template> obj_hpChance;
    std::vector<Ref<PlayerHP_Chance_HUD>> pool_hpChance;  // a stack
    std::vector<Ref<PlayerHP_Chance_HUD>> showing_;       // in the order they were shown
};
