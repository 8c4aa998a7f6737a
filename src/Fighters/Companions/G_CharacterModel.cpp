/*
 * Swaps the fighter's model by a delayed load and passes animation requests to the model in place.
 * SetModelCharId hides the old model and numbers its request; OnModelArrived drops every answer
 * but the latest, replaces the old model and resets what was remembered about it. The animation
 * calls reach the animator through Model_Renderer, so they do nothing until a model with a
 * renderer component is there.
 */
#include "Fighters/Companions/G_CharacterModel.h"

#include "Data/Address/Data_Address.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Render/Renderer.h"
#include "Fighters/Companions/G_CharRenderer.h"
#include "Fighters/G_CharacterState.h"

namespace {

constexpr int kFirstBossId = 1000;

struct ModelRecord {
    std::string model;
    float modelSize = 0;
};

// Brings both tables into one shape. Id 999 reads the characters, 1000 the bosses, and -1, which
// is 4294967295 unsigned, the bosses too.
ModelRecord RecordOf(int charId) {
    const auto& tables = TAVO_Data::Data_Asset::Instance();
    // Compared unsigned, so that a negative id counts as a boss.
    if (static_cast<unsigned>(charId) < static_cast<unsigned>(kFirstBossId)) {
        const TAVO_Data::CharInfo info = tables.GetCharById(charId);
        return {info.model, info.modelSize};
    }
    const TAVO_Data::BossInfo info = tables.GetBossById(charId);
    return {info.model, info.modelSize};
}

}  // namespace

void G_CharacterModel::OnCreate() {
    mState = GetComponent<G_CharacterState>();
}

void G_CharacterModel::SetModelCharId(int charId, bool size) {
    modelIsInit = false;
    if (tf_model) tf_model->SetActive(false);
    const ModelRecord record = RecordOf(charId);
    // Set at the request, not at the arrival, so readers see the new scale while the old model is
    // still in place. A record's size of 2 gives 1.4.
    modelSize = record.modelSize * kModelSizeScale;
    // The callback carries its number by value. With requests 4 and 5 both open, only the answer
    // to 5 still equals modelRequest, whichever arrives first.
    const int request = ++modelRequest;
    TAVO_Data::Data_Address::CreateObjToChild(record.model, Owner(), {this, [this, size, request](Ref<Object> model) {
                                                                          OnModelArrived(model, size, request);
                                                                      }});
}

void G_CharacterModel::OnModelArrived(Ref<Object> model, bool size, int request) {
    if (!model) return;
    // A later character's model is on its way: this one is already out of date.
    if (request != modelRequest) {
        model->Destroy();
        return;
    }
    if (tf_model) tf_model->Destroy();
    model->SetLocalScale(size ? Vector3(modelSize) : Vector3(0));
    tf_model = model;
    // The cached renderer belongs to the old model. It must be cleared before Model_Renderer is
    // called below, or the old one would be returned.
    model_renderer = nullptr;
    const float modelY = mState ? mState->modelY : 0;
    model->SetLocalPosition({0, modelY, 0});
    if (const Ref<G_CharRenderer> renderer = Model_Renderer()) {
        renderer->FindRenderers();
        // A fighter that is out of the local player's sight when its next character arrives stays unseen.
        if (mState && !mState->modelShow) ShowRenderers(*renderer, false);
    }
    // The new animator has had no request yet. Forgetting the last type lets the same type through
    // again, which SetAnimator would otherwise ignore.
    aniType = AniType::no;
    modelIsInit = true;
}

void G_CharacterModel::ShowRenderers(G_CharRenderer& renderer, bool show) {
    for (const Ref<Renderer>& part : renderer.list_renderer) {
        if (part) part->SetEnabled(show);
    }
    // A model that isn't drawn needn't be posed; its animator keeps time, so it shows the right pose when it returns.
    if (const Ref<Animator> animator = renderer.Ani()) animator->SetPosing(show);
}

Ref<G_CharRenderer> G_CharacterModel::Model_Renderer() {
    // Only a found component is cached, so a model without one is searched again at each call.
    if (!model_renderer && tf_model) model_renderer = tf_model->GetComponent<G_CharRenderer>();
    return model_renderer;
}

Ref<Object> G_CharacterModel::GetWeaponParent() {
    const Ref<G_CharRenderer> renderer = Model_Renderer();
    return renderer && renderer->tf_weaponParent ? renderer->tf_weaponParent : Ref<Object>(Owner());
}

Ref<Object> G_CharacterModel::GetBallonParent() {
    const Ref<G_CharRenderer> renderer = Model_Renderer();
    return renderer && renderer->tf_ballonParent ? renderer->tf_ballonParent : Ref<Object>(Owner());
}

void G_CharacterModel::SetModelAim(float angle) {
    // The rotation is local: the angle counts from the fighter's own heading, and the fighter
    // itself doesn't turn.
    if (tf_model) tf_model->SetLocalRotation(Euler(0, angle, 0));
}

float G_CharacterModel::GetModelAim() const {
    return tf_model ? Yaw(tf_model->LocalRotation()) : 0;
}

void G_CharacterModel::SetAnimator(AniType type) {
    const Ref<G_CharRenderer> renderer = Model_Renderer();
    // A request refused here isn't recorded, so the caller can repeat it once the model is active.
    if (!renderer || !renderer->Owner().IsActiveInScene() || type == aniType) return;
    aniType = type;
    const Ref<Animator> ani = renderer->Ani();
    if (!ani) return;
    switch (type) {
        case AniType::toIdle:
            ani->Play("Move");
            ani->Play("UpIdle");
            break;
        case AniType::fire:
            ani->SetTrigger("Fire");
            RestartRoutine("FireRetrigger", FireRetrigger());
            break;
        case AniType::jump:
            ani->SetTrigger("Jump");
            break;
        case AniType::roll:
            ani->SetTrigger("Roll");
            break;
        case AniType::aim:
            ani->SetTrigger("Aim");
            break;
        case AniType::drink:
            ani->SetTrigger("Drink");
            break;
        // These two move nothing in the animator but still replace the last type, so the type
        // before them is accepted again.
        case AniType::fireEnd:
        case AniType::no:
            break;
    }
}

Routine G_CharacterModel::FireRetrigger() {
    co_await Seconds(kFireRetriggerSeconds);
    // Clears whatever type is the last by now, not just fire: after a shot at 0 s and a roll at
    // 0.3 s, the roll's type is forgotten at 0.667 s as well.
    aniType = AniType::no;
}

void G_CharacterModel::SetAniMove(float move) {
    const Ref<G_CharRenderer> renderer = Model_Renderer();
    const Ref<Animator> ani = renderer ? renderer->Ani() : nullptr;
    if (ani) ani->SetFloat("Move", move);
}

void G_CharacterModel::SetFireEnd(bool end) {
    const Ref<G_CharRenderer> renderer = Model_Renderer();
    const Ref<Animator> ani = renderer ? renderer->Ani() : nullptr;
    if (ani) ani->SetBool("FireEnd", end);
}
