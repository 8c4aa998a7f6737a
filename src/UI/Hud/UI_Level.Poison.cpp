/*
 * Turns the fog controller's current values into the timer text, its colour and the direction
 * arrow, and passes both circles to the map. While the fog waits, the block is hidden and neither
 * arrow nor map is updated. UI_Show also calls the refresh directly, so it must not depend on
 * running once per frame.
 */
#include "UI/Hud/UI_Level.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "UI/Map/Panel_Map.h"

#include <algorithm>

void UI_Level::OnLateFrame() {
    if (poisonInit) Poison_Update();
}

void UI_Level::Poison_Update() {
    if (!poisonCtrl) return;
    const G_PoisonFogCtrl& fog = *poisonCtrl;
    obj_poison->SetActive(!fog.isWaitFog);
    if (fog.isWaitFog) return;

    const Color colour = NumColorOf(static_cast<int>(fog.bInShrink ? NumColor::max : NumColor::normal));
    img_poison->color = colour;
    txt_poisonTime->color = colour;
    float secondsLeft = fog.CurrentShrinkCT;
    if (fog.bInShrink) {
        // The count of shrinks may run one past the last entry once the fog has finished.
        const int last = static_cast<int>(fog.ShrinkTime.size()) - 1;
        // With three entries and nShrink at 3, a CurrentShrink of 3 is clamped to index 2. The
        // inner max keeps the upper bound from dropping below 0 for an empty list, as std::clamp
        // requires.
        const int index = std::clamp(fog.CurrentShrink, 0, std::max(0, std::min(fog.nShrink, last)));
        secondsLeft = last < 0 ? 0 : fog.ShrinkTime[index] - fog.CurrentShrinkTime;
    }
    // The cast drops the fraction, so 4.9 shows as 4, and an overrun shows as 0.
    txt_poisonTime->SetText(std::to_string(std::max(0, static_cast<int>(secondsLeft))));
    Poison_Arrow();

    if (!mapIsInit) return;
    panelMap->Map_SetPoisonNow(fog.FogCenter, fog.CurrentRadius);
    panelMap->Map_SetPoisonNext(fog.mNextCenter, fog.mNextRadius);
}

void UI_Level::Poison_Arrow() {
    const Ref<G_CharacterState> fighter = LocalFighter();
    if (!fighter || !tf_poisonPos) return;
    const Vector3 toCentre = WithY(poisonCtrl->mNextCenter - fighter->Owner().Position(), 0);
    tf_poisonPos->SetLocalRotation(Euler(0, 0, -Yaw(toCentre)));
}
