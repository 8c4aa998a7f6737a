// Every decoder of the three channels. The first byte picks the message; a payload that decodes must encode back
// to the same bytes (where the layout has one encoding) and decode again to the same message.

#include "Net/Wire/AccountMessages.h"
#include "Net/Wire/BattleMessages.h"
#include "Net/Wire/BattlefieldStore.h"
#include "Net/Wire/DatagramMessages.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// Decodes the payload as one message type, encodes the result and decodes that again. The messages
// are compared, not the bytes, so a payload that spells the same message differently still passes.
template <class M>
void Check(std::span<const uint8_t> payload) {
    M message;
    try {
        message = Decode<M>(payload);
    } catch (const DecodeError&) {
        // Refusing a malformed payload is a normal outcome. Any other exception leaves the
        // function and ends the run as a crash.
        return;
    }
    std::vector<uint8_t> bytes;
    try {
        bytes = Encode(message);
    } catch (const EncodeError&) {
        std::abort();  // what was read can always be written
    }
    // This decode stands outside the try blocks, so a DecodeError on bytes that Encode has just
    // written also ends the run.
    if (!(Decode<M>(bytes) == message)) std::abort();
}

using namespace BattleMsg;
using Messages =
    std::tuple<ServerCheck, ClientAnswer, StartToMatchReq, StartToMatchRes, KeepAliveReq, KeepAliveRes, ReConnectRes,
               ReAllDataRequstReq, ReAllDataRequstRes, PlayerMoveReq, PlayerMoveRes, FireReq, FireRes,
               OtherPlayerPosRes, GetOtherPlayerReq, GetOtherPlayerRes, NewPlayerEnterRes, AIMoveReq, RespawnRes,
               PrepareToShrinkRes, StartToShrinkRes, InPosionRes, DataRequestReq, DataRequestRes, PickItemReq,
               PickItemRes, SwitchWeaponReq, SwitchWeaponRes, PlayerDeathRes, PlayerJumpReq, PlayerJumpRes,
               GoingToGameSceneRes, RoomClosedRes, HealReq, HealStartRes, HealFinRes, DashReq, DashRes, SuicideReq,
               SuicideRes, PlrLeaveRes, GiveMeADrinkReq, GiveMeADrinkRes, RocketLaunchReq, RocketLaunchRes,
               RocketExplosionReq, RocketExplosionRes, ThrowGrenadeReq, ThrowGrenadeRes, GrenadeExplosionReq,
               GrenadeExplosionRes, SyncFarAwayPlrReq, GetBattlefieldGoodsReq, GetBattlefieldGoodsRes,
               BuyBattlefieldGoodsReq, BuyBattlefieldGoodsRes, PlayerRespawnReq, PlayerRespawnRes, PlayerJumpQuicklyReq,
               PlayerJumpQuicklyRes, SyncHpReq, SyncHpRes, PlayerForceRespawnRes, DatagramMsg::CheckVersionReq,
               DatagramMsg::CheckVersionRes, DatagramMsg::PlayerMoveReq, DatagramMsg::OtherPlayerPosRes,
               DatagramMsg::InPosionRes, DatagramMsg::PlayerMoveRes, DatagramMsg::SyncFarPlayerPosReq,
               AccountMsg::SignInReq, AccountMsg::SignInRes, AccountMsg::Reply>;

template <size_t... I>
void Dispatch(size_t which, std::span<const uint8_t> payload, std::index_sequence<I...>) {
    ((which == I ? Check<std::tuple_element_t<I, Messages>>(payload) : void()), ...);
}

}  // namespace

// The store's JSON records: what reads must write and read back the same.
void CheckStore(bool goods, std::span<const uint8_t> payload) {
    const std::string text(payload.begin(), payload.end());
    try {
        if (goods) {
            const auto read = BattlefieldStore::ReadGoods(text);
            if (BattlefieldStore::ReadGoods(BattlefieldStore::WriteGoods(read)) != read) std::abort();
        } else {
            const auto read = BattlefieldStore::ReadBuyResult(text);
            if (!(BattlefieldStore::ReadBuyResult(BattlefieldStore::WriteBuyResult(read)) == read)) std::abort();
        }
    } catch (const DecodeError&) {
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to choose by, and size - 1 below would wrap round to a huge
    // length.
    if (size == 0) return 0;
    constexpr size_t kCount = std::tuple_size_v<Messages>;
    // The two values past the messages stand for the store's records. With 73 messages the
    // remainder is by 75: a first byte of 73 reads goods, 74 reads a buy result, and 75 wraps to
    // ServerCheck. Adding or moving a type in the tuple changes which decoder a saved input
    // reaches.
    const size_t which = data[0] % (kCount + 2);
    // An input of one byte gives an empty payload, which the decoders must cope with too.
    const std::span payload(data + 1, size - 1);
    if (which >= kCount) {
        CheckStore(which == kCount, payload);
    } else {
        Dispatch(which, payload, std::make_index_sequence<kCount>{});
    }
    return 0;
}
