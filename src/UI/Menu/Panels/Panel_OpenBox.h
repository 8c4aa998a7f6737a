#pragma once

// The egg-opening panel: the egg falls onto the hub's egg stage, bursts at the player's tap and reveals the drawn
// character. The player moves on from the fallen egg and from the revealed character, each only once its button
// has come alive; the burst moves on by itself. Costs nothing per frame.

#include "UI/Framework/UI_Panel.h"

template <class T>
class Schema;
class Animator;
class Button;
class Image;
class Label;
class ParticleSystem;
class UI_Selection;

class Panel_OpenBox : public UI_Panel {
public:
    enum class OpenBoxStep { wait = 0, eggFall = 1, eggOpen = 2, showClip = 3, end = 4 };

    /// eggStage, and the handler Btn_NextStep.
    static void Describe(Schema<Panel_OpenBox>& schema);

    /// Runs the egg sequence for the drawn character; `isNew` when it was not owned before.
    void OpenBox(int charId, bool isNew);
    /// The panel's button: the next step of the sequence.
    void Btn_NextStep();
    /// Opens silently: the egg's fall makes the sound.
    void OpenSound() override {}

    OpenBoxStep Step() const { return openStep; }
    int CharId = -1;
    bool IsNew = false;

private:
    void FindParts();
    void OpenBox_NextStep();
    void EggFall();
    /// Sizes the hint and sparkles around the egg as the 3D egg is sized: by the screen's height.
    void FitMarksToEgg();
    void EggOpen();
    void ShowClip();
    void End();
    void ShowCharacter();
    /// The hub's show area, where the scene has a hub.
    void ShowArea(bool egg);
    void SetBack(bool interactable);
    Routine EggFallDelay();
    Routine EggOpenDelay();
    Routine ShowClipDelay();

    bool isInit = false;
    OpenBoxStep openStep = OpenBoxStep::wait;
    Ref<UI_Selection> selection;  // none in a scene without a hub
    Ref<Object> eggStage;         // the hub's egg stage unless content names one
    Ref<Object> obj_egg;
    Ref<Object> obj_eggOpen;
    Ref<Object> obj_eggLight;
    Ref<Object> obj_eggModel;
    Ref<Animator> ani_eggModel;
    Ref<ParticleSystem> ps_eggOpen;
    Ref<Object> obj_clipShow;
    Ref<Object> obj_newChar;
    Ref<Object> obj_isHave;
    Ref<Object> tf_charShow;
    Ref<Image> img_star;
    Ref<Label> txt_name;
    Ref<Image> img_show;
    Ref<Object> obj_continue;
    Ref<Button> btn_Back;
};
