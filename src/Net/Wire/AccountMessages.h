#pragma once

// The account link. Every request but the keep-alive begins with an int32 request index, which the reply echoes.

#include "Net/Wire/MessageTypes.h"
#include "Net/Wire/WireCodec.h"

namespace AccountMsg {

/// The service's greeting after the key exchange.
using ServerAsk = Unread<DB_TCPMsgType::ServerAsk>;
using KeepAliveReq = Signal<DB_TCPMsgType::KeepAliveReq>;
using KeepAliveRes = Unread<DB_TCPMsgType::KeepAliveRes>;

/// The account name may hold at most 255 bytes of UTF-8; a longer one is refused when encoded.
struct SignInReq {
    static constexpr auto kType = DB_TCPMsgType::SignInReq;
    int32_t index = 0;
    std::string account;
    std::string passcode;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.index), a.Text8(m.account), a.TextRest(m.passcode);
    }
    bool operator==(const SignInReq&) const = default;
};

struct SignInRes {
    static constexpr auto kType = DB_TCPMsgType::SignInRes;
    int32_t index = 0;
    bool signedIn = false;
    std::string token;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.index), a.Field(m.signedIn), a.TextRest(m.token);
    }
    bool operator==(const SignInRes&) const = default;
};

/// Any reply, read only as far as its request index.
struct Reply {
    int32_t index = 0;

    template <class A, class M>
    static void Layout(A& a, M& m) {
        a.Field(m.index), a.Ignored();
    }
    bool operator==(const Reply&) const = default;
};

}  // namespace AccountMsg
