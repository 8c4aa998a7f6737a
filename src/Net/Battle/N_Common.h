#pragma once

// Wire widths, the digest that the account service expects, and the preference keys of a rejoin. The keys are read
// from and written to the preference store on every access (some microseconds a read, tens a write): not per frame.

#include <optional>
#include <string>
#include <string_view>

struct N_Common {
    static constexpr int intSize = 4;
    static constexpr int floatSize = 4;
    static constexpr int shortSize = 2;
    static constexpr int boolSize = 1;
    static constexpr int longSize = 8;
    static constexpr int doubleSize = 8;

    static constexpr int kNone = -1;
    static constexpr std::string_view kLastRoomID = "lastRoomID";
    static constexpr std::string_view kLastNetID = "lastNetID";
    static constexpr std::string_view kLastDomain = "lastDomain";

    /// 32 lowercase hexadecimal digits of the MD5 of the text's UTF-8 bytes.
    static std::string GenerateMD5(std::string_view txt);

    /// The room and the network id of the last battle; kNone when never written.
    static int lastRoomID();
    static void SetLastRoomID(int roomId);
    static int lastNetID();
    static void SetLastNetID(int netId);
    /// The game server of the last battle; none when never written or deleted at the battle's end.
    static std::optional<std::string> lastDomain();
    static void SetLastDomain(std::string_view domain);
    /// Deletes the remembered game server, which ends the rejoin offer.
    static void ForgetLastDomain();
};
