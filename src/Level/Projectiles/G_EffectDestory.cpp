/*
 * Works out once, on the first frame, how long the effect takes, and starts a routine that
 * releases the object after that delay.
 */
#include "Level/Projectiles/G_EffectDestory.h"

#include "Data/Address/Data_Address.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/ParticleSystem.h"

void G_EffectDestory::Describe(Schema<G_EffectDestory>& schema) {
    schema.Field("effect", &G_EffectDestory::effect);
}

void G_EffectDestory::OnFirstFrame() {
    if (!effect) effect = GetComponent<ParticleSystem>();
    // A 2 s effect whose longest particle lives 0.5 s waits 2.5 s; without a particle system the
    // delay is 0.
    const float delay = effect ? effect->Duration() + effect->StartLifetime().max : 0;
    RestartRoutine("DestroyDelay", DestroyDelay(delay));
}

Routine G_EffectDestory::DestroyDelay(float seconds) {
    co_await Seconds(seconds);
    TAVO_Data::Data_Address::DestroyObj(Owner());
    StopRoutine("DestroyDelay");
}
