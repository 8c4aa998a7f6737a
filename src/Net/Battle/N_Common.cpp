/*
 * Passes the digest to the wire library and keeps the rejoin keys in the preference store, holding
 * no copy in memory, so a getter reads what the last setter stored.
 */
#include "Net/Battle/N_Common.h"

#include "Engine/Platform/Preferences.h"
#include "Net/Wire/Digest.h"

std::string N_Common::GenerateMD5(std::string_view txt) {
    return ::GenerateMD5(txt);
}

int N_Common::lastRoomID() {
    return Preferences::GetInt(kLastRoomID, kNone);
}

void N_Common::SetLastRoomID(int roomId) {
    Preferences::SetInt(kLastRoomID, roomId);
}

int N_Common::lastNetID() {
    return Preferences::GetInt(kLastNetID, kNone);
}

void N_Common::SetLastNetID(int netId) {
    Preferences::SetInt(kLastNetID, netId);
}

// Presence of the key, not the text under it, decides whether a server is remembered.
std::optional<std::string> N_Common::lastDomain() {
    if (!Preferences::HasKey(kLastDomain)) return std::nullopt;
    return Preferences::GetString(kLastDomain);
}

void N_Common::SetLastDomain(std::string_view domain) {
    Preferences::SetString(kLastDomain, domain);
}

void N_Common::ForgetLastDomain() {
    Preferences::DeleteKey(kLastDomain);
}
