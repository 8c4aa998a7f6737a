/*
 * Tells whether the configured server can be reached by asking the system for a route, not by
 * talking to the server. A numeric host is probed directly; a name is first resolved on a detached
 * thread, and a later IsReachable call picks up the result. The host, the current lookup and its
 * start time sit in one runtime service that is used without a lock. Only a Lookup is shared
 * between threads, under its own mutex.
 */
#include "Engine/Platform/Device.h"

#include "Engine/Core/Runtime.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// A name's addresses change rarely; a failed lookup is tried again sooner, since the network may just have come up.
constexpr auto kLookupLifetime = std::chrono::seconds(60);
constexpr auto kFailedLookupLifetime = std::chrono::seconds(5);
// Any port does: connecting a datagram socket sends nothing, it only picks the route.
constexpr uint16_t kProbePort = 9;
// An address of the documentation range, which only a route out of this machine leads to.
constexpr const char* kOutsideAddress = "192.0.2.1";

/// A name lookup that runs on its own thread. The thread holds it too, so a runtime that ends doesn't wait for it.
struct Lookup {
    // Guards the two fields below, which the lookup thread writes and IsReachable reads.
    std::mutex mutex;
    bool done = false;
    std::vector<std::string> addresses;
};

struct Reachability {
    std::string host;
    std::shared_ptr<Lookup> lookup;
    // When the lookup started, not when it ended, so a slow lookup uses up part of its own
    // lifetime.
    Clock::time_point lookedUp;
};

Reachability& State() {
    return Runtime::Service<Reachability>();
}

// Reads numeric addresses only: inet_pton asks no name server, so a host name gives nullopt.
// `length` is set only on success.
std::optional<sockaddr_storage> Parse(const std::string& address, socklen_t& length) {
    sockaddr_storage storage{};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(kProbePort);
        length = sizeof(sockaddr_in);
        return storage;
    }
    if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(kProbePort);
        length = sizeof(sockaddr_in6);
        return storage;
    }
    return std::nullopt;
}

bool IsLoopback(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        return (ntohl(v4.sin_addr.s_addr) >> 24) == 127;
    }
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    return IN6_IS_ADDR_LOOPBACK(&v6.sin6_addr);
}

/// Whether the system has a route to a numeric address.
bool Routable(const std::string& address) {
    socklen_t length = 0;
    const std::optional<sockaddr_storage> parsed = Parse(address, length);
    if (!parsed) return false;
    if (IsLoopback(*parsed)) return true;
    const int probe = socket(parsed->ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0) return false;
    // Fails at once when the routing table has no way to the address.
    const bool routed = connect(probe, reinterpret_cast<const sockaddr*>(&*parsed), length) == 0;
    close(probe);
    return routed;
}

bool IsLocalName(const std::string& host) {
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The dot matters: "api.localhost" is local, "mylocalhost" is not.
    return lower == "localhost" || lower.ends_with(".localhost");
}

// Makes a new Lookup each time rather than reusing the old one: a thread still running for an
// earlier host then writes into its own object, and its late answer can't be taken for the new
// host's.
void StartLookup(Reachability& state) {
    auto lookup = std::make_shared<Lookup>();
    state.lookup = lookup;
    state.lookedUp = Clock::now();
    std::thread([lookup, host = state.host] {
        std::vector<std::string> addresses = Device::ResolveHost(host);
        // Locked only after the name service has answered, so that IsReachable never waits for it.
        const std::lock_guard lock(lookup->mutex);
        lookup->addresses = std::move(addresses);
        lookup->done = true;
    }).detach();
}

}  // namespace

namespace Device {

void SetServerHost(std::string host) {
    Reachability& state = State();
    if (state.host == host) return;
    state.host = std::move(host);
    // The old host's addresses say nothing about the new one; without this they would be used
    // until they expired.
    state.lookup.reset();
}

bool IsReachable() {
    Reachability& state = State();
    if (state.host.empty()) return true;
    socklen_t length = 0;
    if (Parse(state.host, length)) return Routable(state.host);
    if (IsLocalName(state.host)) return true;
    if (!state.lookup) StartLookup(state);
    std::optional<std::vector<std::string>> addresses;
    {
        // Copies the addresses out, so that the probes below run without the lock.
        const std::lock_guard lock(state.lookup->mutex);
        if (state.lookup->done) addresses = state.lookup->addresses;
    }
    if (!addresses) return Routable(kOutsideAddress);
    const auto age = Clock::now() - state.lookedUp;
    // An empty list 6 seconds old is looked up again, a filled one only after 60. This call still
    // answers from the copied addresses.
    if (age > (addresses->empty() ? kFailedLookupLifetime : kLookupLifetime)) StartLookup(state);
    return std::any_of(addresses->begin(), addresses->end(), Routable);
}

std::vector<std::string> ResolveHost(std::string_view host) {
    const std::string name(host);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (name.empty() || getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return {};
    std::vector<std::string> v4;
    std::vector<std::string> v6;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* address =
            entry->ai_family == AF_INET
                ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr)
                : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr);
        if (!inet_ntop(entry->ai_family, address, text, sizeof text)) continue;
        std::vector<std::string>& list = entry->ai_family == AF_INET ? v4 : v6;
        if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
    }
    freeaddrinfo(found);
    v4.insert(v4.end(), v6.begin(), v6.end());
    return v4;
}

}  // namespace Device
