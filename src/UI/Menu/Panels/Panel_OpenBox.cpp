/*
 * Plays the opening of an egg: it falls, bursts, and the character inside is shown. OpenBox stores
 * the character and sets off the first step; OpenBox_NextStep then moves openStep on, stops the
 * earlier step's timers and calls the method for the new step. The burst goes on to the character
 * by itself, while the other steps wait for Btn_NextStep. Each step's routine holds its delays,
 * and SetBack keeps the back button off until the player may act.
 */
#include "UI/Menu/Panels/Panel_OpenBox.h"

#include "Data/Address/Data_Address.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Menu/UI_Selection.h"
#include "UI/Sound/SoundManager.h"

using namespace TAVO_Data;

namespace {

// The egg can be opened 0.5 s after the fall begins (0.2 + 0.3). The character then follows 0.8 s
// after the press (0.45 + 0.35), and the back button returns 1 s later.
constexpr float kFallSoundSeconds = 0.2f;
constexpr float kFallSettleSeconds = 0.3f;
constexpr float kBurstSeconds = 0.45f;
constexpr float kRevealSeconds = 0.35f;
constexpr float kClipWaitSeconds = 1;
constexpr const char* kFallSound = "audio_ui_button";
constexpr const char* kOpenSound = "audio_ui_openBox";
constexpr const char* kFallTrigger = "Fall";
constexpr const char* kOpenTrigger = "Open";
/// The screen height, in canvas units, for which the marks around the egg are laid out.
constexpr float kLayoutHeight = 1080;

}  // namespace

void Panel_OpenBox::Describe(Schema<Panel_OpenBox>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("eggStage", &Panel_OpenBox::eggStage);
    schema.Handler("Btn_NextStep", &Panel_OpenBox::Btn_NextStep);
}

// Called by OpenBox and by OpenBox_NextStep, whichever comes first; later calls return at once.
void Panel_OpenBox::FindParts() {
    if (isInit) return;
    isInit = true;
    selection = Scene::FindComponent<UI_Selection>();
    // An eggStage set through the schema is kept. Without one it is the hub's, so the scene must
    // then hold a UI_Selection.
    if (!eggStage) eggStage = selection->obj_openBox;
    obj_eggModel = &eggStage->At("Egg");
    ani_eggModel = &obj_eggModel->Get<Animator>();
    ps_eggOpen = &eggStage->Get<ParticleSystem>("EggOpen");

    Object& show = *Show();
    obj_egg = &show.At("Model");
    obj_eggOpen = &obj_egg->At("Open");
    obj_eggLight = &obj_egg->At("Light");
    obj_clipShow = &show.At("Clip");
    obj_newChar = &obj_clipShow->At("New");
    obj_isHave = &obj_clipShow->At("IsHave");
    obj_continue = &obj_clipShow->At("Continue");
    tf_charShow = &obj_clipShow->At("Clip");
    img_star = &tf_charShow->Get<Image>("Star");
    txt_name = &tf_charShow->Get<Label>("Name");
    img_show = &tf_charShow->Get<Image>("Image");
    btn_Back = &show.Get<Button>("Btn_Back");
    SetBack(false);
}

// The character is stored before the first step, since ShowClip and the picture callback read it
// later. The step runs before PanelOpen, so the panel opens with the last egg's result already
// hidden.
void Panel_OpenBox::OpenBox(int charId, bool isNew) {
    FindParts();
    IsNew = isNew;
    CharId = charId;
    // Starting from wait makes a new egg begin at the fall, even when the last sequence was left
    // halfway.
    openStep = OpenBoxStep::wait;
    OpenBox_NextStep();
    PanelOpen(false);
}

void Panel_OpenBox::Btn_NextStep() {
    OpenBox_NextStep();
}

void Panel_OpenBox::OpenBox_NextStep() {
    FindParts();
    // Only the latest step's timer may move the sequence on.
    StopAllRoutines();
    // Steps follow the order of the enum's values, so reordering them changes the sequence. After
    // end it returns to wait, where nothing runs.
    openStep =
        openStep == OpenBoxStep::end ? OpenBoxStep::wait : static_cast<OpenBoxStep>(static_cast<int>(openStep) + 1);
    switch (openStep) {
        case OpenBoxStep::eggFall:
            EggFall();
            break;
        case OpenBoxStep::eggOpen:
            EggOpen();
            break;
        case OpenBoxStep::showClip:
            ShowClip();
            break;
        case OpenBoxStep::end:
            End();
            break;
        case OpenBoxStep::wait:
            break;
    }
}

// Puts everything back to the state before the fall, since the last egg left its result and burst
// switched on. The model stays hidden until EggFallDelay shows it.
void Panel_OpenBox::EggFall() {
    ShowArea(true);
    FitMarksToEgg();
    obj_clipShow->SetActive(false);
    ps_eggOpen->Owner().SetActive(false);
    obj_eggOpen->SetActive(false);
    obj_eggLight->SetActive(false);
    obj_eggModel->SetActive(false);
    SetBack(false);
    StartRoutine("EggFallDelay", EggFallDelay());
}

// Runs at each fall, so a change of screen or interface size is taken up by the next egg. A canvas
// 1350 units high gives a scale of 1.25, one of 1080 leaves it at 1.
void Panel_OpenBox::FitMarksToEgg() {
    // The camera shows the egg at a share of the screen's height, which the canvas spans with more or fewer units
    // by the screen's shape and the interface size.
    obj_egg->SetLocalScale(WidgetRect::LocalRectOf(Owner()).size.y / kLayoutHeight);
}

Routine Panel_OpenBox::EggFallDelay() {
    co_await Seconds(kFallSoundSeconds);
    SoundManager::Instance().PlayUI(Owner(), kFallSound, false);
    obj_eggOpen->SetActive(true);
    obj_eggLight->SetActive(true);
    obj_eggModel->SetActive(true);
    ani_eggModel->SetTrigger(kFallTrigger);
    co_await Seconds(kFallSettleSeconds);
    // Only now can the button be used, so a press can't cut the fall short.
    SetBack(true);
}

void Panel_OpenBox::EggOpen() {
    obj_eggOpen->SetActive(false);
    ani_eggModel->SetTrigger(kOpenTrigger);
    // Stays off through the burst and the reveal, until ShowClipDelay switches it on again.
    SetBack(false);
    StartRoutine("EggOpenDelay", EggOpenDelay());
}

Routine Panel_OpenBox::EggOpenDelay() {
    co_await Seconds(kBurstSeconds);
    ps_eggOpen->Owner().SetActive(true);
    // The burst's parts under it play with it.
    for (const Ref<ParticleSystem>& part : ps_eggOpen->Owner().GetComponentsInTree<ParticleSystem>()) {
        // Stop and Clear remove what is left of an earlier egg's burst, so that Play starts from
        // nothing.
        part->Stop();
        part->Clear();
        part->Play();
    }
    SoundManager::Instance().PlayUI(Owner(), kOpenSound, false);
    co_await Seconds(kRevealSeconds);
    // Has to stay the last statement: the next step stops all routines of this panel, this one
    // included.
    OpenBox_NextStep();
}

void Panel_OpenBox::ShowClip() {
    obj_clipShow->SetActive(true);
    obj_continue->SetActive(false);
    obj_eggModel->SetActive(false);
    obj_eggLight->SetActive(false);
    // Exactly one of the two marks shows, by the flag given to OpenBox.
    obj_newChar->SetActive(IsNew);
    obj_isHave->SetActive(!IsNew);
    ShowCharacter();
    SetBack(false);
    StartRoutine("ShowClipDelay", ShowClipDelay());
}

// The name and the star are the family's, only the picture is the character's own. A star outside
// the sprite list makes at() throw.
void Panel_OpenBox::ShowCharacter() {
    const CharInfo character = Data_Asset::Instance().GetCharById(CharId);
    const CharHomeInfo family = Data_Asset::Instance().GetCharHomeById(character.homeId);
    img_star->SetSprite(Data_UI::Instance().spr_homeStar.at(static_cast<size_t>(family.star)));
    txt_name->SetText(Data_Lang::Instance().GetLangOne(family.name));
    // Hidden until the new picture arrives, so the previous egg's character is not seen in the
    // meantime.
    img_show->SetEnabled(false);
    // Copied for the callback, which compares it with CharId as it stands when the picture
    // arrives: if 12 was asked for and the panel has moved on to 15, the picture of 12 is dropped.
    const int shown = CharId;
    Data_Address::CreateSprite(character.show,
                               {this, [this, shown](const std::string&, std::shared_ptr<Sprite> sprite) {
                                    // A picture of an earlier egg that arrives late is not shown.
                                    if (shown != CharId || !sprite) return;
                                    img_show->SetSprite(std::move(sprite));
                                    img_show->SetEnabled(true);
                                }});
}

Routine Panel_OpenBox::ShowClipDelay() {
    co_await Seconds(kClipWaitSeconds);
    SetBack(true);
    obj_continue->SetActive(true);
}

// Gives the hub's display back to the lobby's character before the panel closes.
void Panel_OpenBox::End() {
    ShowArea(false);
    Btn_PanelClose();
}

void Panel_OpenBox::ShowArea(bool egg) {
    // With eggStage set through the schema the panel also works in a scene without the hub; there
    // is then no display to switch.
    if (!selection) return;
    selection->CharShow_Chance(egg ? UI_Selection::CharShow_Type::openBox : UI_Selection::CharShow_Type::charShow);
}

void Panel_OpenBox::SetBack(bool interactable) {
    btn_Back->SetInteractable(interactable);
}
