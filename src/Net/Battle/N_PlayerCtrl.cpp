/*
 * Turns a fighter's controller into the owner's and picks its work for each frame by the fighter's
 * Identity. InitOwner binds the session's record, then the handlers, then the run's datagram
 * channel; after that OnFrame runs Owner_Frame for the owner and OtherPlrMove for a remote
 * fighter. The datagram list is shared with the helper's thread, so both sides take its lock.
 */
#include "Net/Battle/N_PlayerCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"

void N_PlayerCtrl::Describe(Schema<N_PlayerCtrl>&) {}

N_PlayerCtrl::N_PlayerCtrl() = default;
N_PlayerCtrl::~N_PlayerCtrl() = default;

G_CharacterState& N_PlayerCtrl::MState() {
    if (!mState_) {
        mState_ = Owner().GetComponent<G_CharacterState>();
        // InitOwner gets here before it sets owner_, so on the owner's fighter PlrInfo.CharState
        // is filled as well as MySelf's.
        if (!owner_) PlrInfo.CharState = mState_;
    }
    return *mState_;
}

N_PlayerInfo& N_PlayerCtrl::Record() {
    return owner_ ? N_NetworkCtrl::Instance().MySelf : PlrInfo;
}

void N_PlayerCtrl::InitOwner() {
    G_CharacterState& fighter = MState();
    if (fighter.Identity != NetIdentity::owner) return;
    owner_ = true;
    N_PlayerInfo& me = N_NetworkCtrl::Instance().MySelf;
    me.CharState = mState_;
    lastMoveTime = lastSyncPlayerWhoFarFromYouTime = Time::Now();
    fighter.NetId = me.NetID;
    // Without a dispatcher the fighter still counts as the owner and has its record, but no
    // handlers and no datagram channel.
    if (!BattleNetCtrl) return;
    Input::SetCursorVisible(BattleNetCtrl->ShowCursor);
    BindHandlers(*BattleNetCtrl);
    OwnerChannel& channel = Runtime::Service<OwnerChannel>();
    // The callback holds the shared list and not this controller, so it stays valid when the next
    // owner takes over.
    if (!channel.helper) {
        channel.helper = std::make_unique<UDPHelper>();
        // The helper's thread only appends; the main thread applies them in the next frame.
        channel.helper->OnUDPRecvFromMsg = [list = channel.list](const UDPMsgStruct& message) {
            const std::lock_guard lock(list->lock);
            list->udpMsgList.push_back(message);
        };
    }
    udpList_ = channel.list;
    up = channel.helper.get();
    // What came for the waiting room's owner, say, is not this one's to apply.
    const std::lock_guard lock(udpList_->lock);
    udpList_->udpMsgList.clear();
}

void N_PlayerCtrl::OnFrame() {
    // MState dereferences what it finds, so an object without a fighter has to stop here.
    if (!mState_ && !Owner().GetComponent<G_CharacterState>()) return;
    G_CharacterState& fighter = MState();
    if (!fighter.mLvMgr || !fighter.mLvMgr->IsNet()) return;
    switch (fighter.Identity) {
        case NetIdentity::owner:
            if (owner_) Owner_Frame();
            break;
        case NetIdentity::remote:
            // On the host a record without a player's id has nobody to follow.
            if (N_NetworkCtrl::Instance().IsHostPlr && PlrInfo.NetID <= 0) break;
            OtherPlrMove();
            break;
        case NetIdentity::ai:
        case NetIdentity::boss:
            break;  // the host's dispatcher uploads them
    }
}
