#include "Fighters/Companions/G_CharacterPack.h"

#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "UI/Hud/UI_Level.h"

#include <algorithm>

namespace {

constexpr float kMsToSeconds = 0.001f;
/// Healed points gather until more than this many are shown as one floating number.
constexpr int kHealShowStep = 50;

}  // namespace

void G_CharacterPack::Blood_Use(bool use) {
    if (!IsInit) return;
    if (use) {
        if (blood <= 0 || mState->HP >= mState->HPMax) return;
        if (!IsNet()) {
            Net_BloodUse(true, mState->mLvMgr ? mState->mLvMgr->GetTime() : 0);
            return;
        }
        // In a network battle the server starts the healing; its event applies it.
        if (mState->Identity == NetIdentity::owner && mState->netPlayer) mState->netPlayer->SendBloodData(true);
        return;
    }
    if (!IsNet()) {
        Net_BloodUse(false, 0);
        return;
    }
    // The stop comes with the server's event; it is asked for once.
    if (blood_waitNet) return;
    if (mState->Identity == NetIdentity::owner && mState->netPlayer) mState->netPlayer->SendBloodData(false);
    blood_waitNet = true;
}

void G_CharacterPack::Net_BloodUse(bool use, double sTime) {
    if (!IsInit) return;
    if (!use) {
        blood_waitNet = false;
        // A stop while nothing heals changes nothing: the speed and animation belong to whatever runs.
        if (!bloodIsUse) return;
        bloodIsUse = false;
        mState->MoveSpeed_ToBase();
        SetBloodEffect(false);
        if (mState->mModel) mState->mModel->SetAnimator(G_CharacterModel::AniType::toIdle);
        if (const Ref<UI_Level> hud = Hud()) hud->Blood_UseEnd(false);
        UI_ResetBloodNum();
        return;
    }
    if (blood <= 0 || mState->HP >= mState->HPMax || !InBattle() || mState->IsRoll) return;
    bloodIsUse = true;
    if (mState->mModel) mState->mModel->SetAnimator(G_CharacterModel::AniType::drink);
    // A late start heals at once what it would have healed by now: no more than the stock holds and the fighter
    // misses, as the healing step would have.
    const float late = mState->mLvMgr ? mState->mLvMgr->GetTimeSecond() - static_cast<float>(sTime) * kMsToSeconds : 0;
    if (late > 0) {
        const int due = static_cast<int>(late * static_cast<float>(bloodNumBySecond));
        const int healed = std::min({due, blood, mState->HPMax - mState->HP});
        if (healed > 0) mState->HUD_HPChance(healed, false, false);
        mState->SetHP(mState->HP + healed);
        Net_SetBloodNum(blood - healed);
    }
    bloodUseNow = 0;
    mState->MoveSpeed_Set(0);
    SetBloodEffect(true);
}

void G_CharacterPack::Net_SetBloodNum(int bNum) {
    if (!IsInit) return;
    blood = Clamp(bNum, 0, bloodMax);
    UI_ResetBloodNum();
}

void G_CharacterPack::Blood_Step(float dt) {
    if (!bloodIsUse) return;
    bloodUseNow += dt * static_cast<float>(bloodNumBySecond);
    if (bloodUseNow < 1) return;
    const int missing = mState->HPMax - mState->HP;
    if (missing < 1 || blood <= 0) {
        Blood_Use(false);
    } else {
        const int healed = std::min(missing, std::min(static_cast<int>(bloodUseNow), blood));
        blood -= healed;
        HUD_hpSet += healed;
        if (HUD_hpSet > kHealShowStep) {
            mState->HUD_HPChance(HUD_hpSet, false, false);
            HUD_hpSet = 0;
        }
        // In a network battle hit points come from the server.
        if (!IsNet()) mState->UpdateHP(healed);
        UI_ResetBloodNum();
    }
    // The fraction carries over to the next frame.
    bloodUseNow -= static_cast<float>(static_cast<int>(bloodUseNow));
}

void G_CharacterPack::SetBloodEffect(bool show) {
    if (ps_blood) ps_blood->SetActive(show);
}
