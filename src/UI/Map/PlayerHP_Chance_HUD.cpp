/*
 * Runs one floating number from Reset to Leave. Reset dresses a reused number for a new change and
 * shows it, OnFrame then follows the fighter and works out scale, height and opacity from showTime
 * alone, and Leave hides it and hands it to the pool. Between frames the pool may call RaiseTo,
 * whose lift is kept apart from the rise so that both add up in Height.
 */
#include "UI/Map/PlayerHP_Chance_HUD.h"

#include "Data/Settings/Data_UI.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/TextMesh.h"
#include "UI/Map/PlayerHP_Chance_Pool.h"

using TAVO_Data::Data_UI;

void PlayerHP_Chance_HUD::Describe(Schema<PlayerHP_Chance_HUD>& schema) {
    schema.Field("scale", &PlayerHP_Chance_HUD::scale);
    schema.Field("scaleMul", &PlayerHP_Chance_HUD::scaleMul);
    schema.Field("highStart", &PlayerHP_Chance_HUD::highStart);
    schema.Field("colorADelay", &PlayerHP_Chance_HUD::colorADelay);
    schema.Field("lineHeight", &PlayerHP_Chance_HUD::lineHeight);
}

void PlayerHP_Chance_HUD::OnCreate() {
    FindParts();
}

void PlayerHP_Chance_HUD::FindParts() {
    // Both OnCreate and Reset come here; without this return the second call would list every
    // shadow twice.
    if (isInit) return;
    tf_scale = Owner().At("Scale");
    txt_chance = &Owner().Get<TextMesh>("Scale/Chance");
    for (const Ref<TextMesh>& text : tf_scale->GetComponentsInTree<TextMesh>()) {
        // The colour is stored before any fade touches it, so SetAlpha can scale from the full
        // value each time.
        if (text != txt_chance) txt_shadows.push_back({text, text->GetColor()});
    }
    isInit = true;
}

void PlayerHP_Chance_HUD::Reset(Ref<Object> fighter, int hpChance, bool isAtk, bool isArmor) {
    FindParts();
    const Data_UI& ui = Data_UI::Instance();
    player = fighter;
    const bool gain = hpChance > 0;
    // Armour is tested first, so an armour change of -5 is blue as well; isAtk decides the colour
    // only for a loss of hit points.
    txt_color = isArmor ? ui.ui_blue : gain ? ui.ui_green : isAtk ? ui.ui_red : ui.ui_redHalf;
    const std::string text = gain ? "+" + std::to_string(hpChance) : std::to_string(hpChance);
    txt_chance->SetText(text);
    for (const Shadow& shadow : txt_shadows) shadow.text->SetText(text);
    SetAlpha(1);
    isMul = isAtk;
    showTime = 0;
    // A reused number still carries the lift of its last showing, which would start it too high.
    lift = 0;
    Owner().SetPosition(player->Position());
    tf_scale->SetLocalScale(0);
    tf_scale->SetLocalPosition({0, highStart, 0});
    isOpen = true;
    Owner().SetActive(true);
}

void PlayerHP_Chance_HUD::OnFrame() {
    if (!isInit || !isOpen) return;
    showTime += Time::Delta();
    if (showTime >= colorADelay + 1 || !player) {
        Leave();
        return;
    }
    Owner().SetPosition(player->Position());
    tf_scale->SetLocalScale(CurrentScale());
    tf_scale->SetLocalPosition({0, Height(), 0});
    // With a delay of 0.3, the opacity factor at 0.55 seconds is 1 - 0.25 / 0.5 = 0.5; the clamp
    // holds it at 0 once the fade is over.
    if (showTime > colorADelay) SetAlpha(Clamp01(1 - (showTime - colorADelay) / kFadeSeconds));
}

void PlayerHP_Chance_HUD::SetAlpha(float alpha) {
    txt_chance->SetColor(txt_color.WithAlpha(txt_color.a * alpha));
    for (const Shadow& shadow : txt_shadows) shadow.text->SetColor(shadow.color.WithAlpha(shadow.color.a * alpha));
}

float PlayerHP_Chance_HUD::CurrentScale() const {
    return scale(showTime) * (isMul ? scaleMul : 1);
}

float PlayerHP_Chance_HUD::Height() const {
    return highStart + kRiseSpeed * showTime + lift;
}

float PlayerHP_Chance_HUD::Extent() const {
    return lineHeight * CurrentScale();
}

// Only ever adds lift: at a height of 8, RaiseTo(9.5) adds 1.5 and RaiseTo(7) does nothing. The
// position is written here too, so the new height does not wait for the next OnFrame.
void PlayerHP_Chance_HUD::RaiseTo(float height) {
    const float now = Height();
    if (height <= now) return;
    lift += height - now;
    tf_scale->SetLocalPosition({0, Height(), 0});
}

void PlayerHP_Chance_HUD::Leave() {
    // A second call must not push the number again, or the pool could hand one object out for two
    // changes.
    if (!isOpen) return;
    isOpen = false;
    Owner().SetActive(false);
    PlayerHP_Chance_Pool::Instance().Push(this);
}
