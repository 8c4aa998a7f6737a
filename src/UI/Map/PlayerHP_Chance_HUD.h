#pragma once

// One floating number over a fighter: a signed change of hit points or armour that rises, scales by its curve and
// fades, then goes back to its pool. Costs a frame call while it shows. Its pool lifts it clear of the younger
// numbers of the same fighter, so that a burst of hits reads as a column rather than a blot.
//
// Content: the template "Player/HUD_PlayerHP_Chance", whose child "Scale" holds the world text "Scale/Chance". Any
// other world text under "Scale" (a shadow that keeps the number readable on any ground) shows the same number in its
// own colour and fades with it.

#include "Engine/Animation/Curve.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <vector>

template <class T>
class Schema;
class TextMesh;

class PlayerHP_Chance_HUD : public Component {
public:
    /// scale, scaleMul, highStart, colorADelay, lineHeight.
    static void Describe(Schema<PlayerHP_Chance_HUD>& schema);

    /// Starts showing `hpChance` over `player`: armour gained in blue, hit points gained in green, a heavy hit
    /// (`isAtk`) in red at `scaleMul` times the size, any other loss in half red.
    void Reset(Ref<Object> player, int hpChance, bool isAtk, bool isArmor);
    bool IsOpen() const { return isOpen; }
    float ShowTime() const { return showTime; }
    /// The fighter it follows; none once it has gone back.
    const Ref<Object>& Follows() const { return player; }
    /// Its height above the fighter now, and the height that its text takes at its present size.
    float Height() const;
    float Extent() const;
    /// Lifts it to `height` above the fighter, if it stands lower; it keeps that lift while it rises.
    void RaiseTo(float height);
    /// Hides it and gives it back to its pool at once.
    void Leave();

    /// Seconds from the start until it leaves: the fade waits `colorADelay` and lasts this long.
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kRiseSpeed = 3;

private:
    void OnCreate() override;
    void OnFrame() override;
    /// Also from Reset, since a number made inactive is created only once it shows.
    void FindParts();
    /// The number's and its shadows' opacity.
    void SetAlpha(float alpha);
    float CurrentScale() const;

    bool isInit = false;
    bool isOpen = false;
    Ref<Object> tf_scale;
    Ref<TextMesh> txt_chance;
    struct Shadow {
        Ref<TextMesh> text;
        Color color;
    };
    std::vector<Shadow> txt_shadows;
    Ref<Object> player;
    Curve scale;
    float scaleMul = 1.5f;
    float highStart = 7;
    float colorADelay = 0.3f;
    float lineHeight = 2.5f;  // world height that one line of text takes at scale 1, seen from the battle camera
    float lift = 0;           // added by the pool to keep it clear of younger numbers
    Color txt_color;
    bool isMul = false;
    float showTime = 0;
};
