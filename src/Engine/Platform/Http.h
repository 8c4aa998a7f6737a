#pragma once

// HTTP requests that run beside the game and answer in the completions phase of a later frame, never inside the call
// that asked. The runtime keeps the cookies that servers set, in memory, so a sign-in by cookie lasts until the
// runtime ends. A request whose owner is destroyed is stopped and never answers; requests still out when the runtime
// ends are dropped. Main thread only.
//
// Costs: transfers are polled once a frame, so an answer comes at the earliest one frame after it arrived, and a
// fast loop of requests is paced by the frame rate. Name lookups run on libcurl's own threads.

#include "Engine/Core/Callback.h"

#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
    static constexpr float kDefaultTimeoutSeconds = 15;

    /// "GET", "POST" or any other method.
    std::string method = "GET";
    std::string url;
    /// Sent only when it is not empty, except that a POST always sends one.
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// For the whole exchange, from connecting to the last byte of the answer.
    float timeoutSeconds = kDefaultTimeoutSeconds;
};

struct HttpResponse {
    /// Why no full answer came (no connection, a time-out); empty when one did, whatever its status.
    std::string error;
    /// The answer's HTTP status; 0 when no answer came.
    long code = 0;
    std::string body;
};

namespace Http {

using Completion = Callback<const HttpResponse&>;

void Send(HttpRequest request, Completion done);
void Get(std::string url, Completion done);
/// With "Content-Type: application/json" unless `headers` name another type.
void PostJson(std::string url, std::string body, Completion done,
              std::vector<std::pair<std::string, std::string>> headers = {});

/// Requests that have not answered yet.
int InFlight();
/// Forgets every cookie that servers have set in this runtime.
void ClearCookies();

}  // namespace Http
