#pragma once

// The web API's request facility and its state for the run: the host and port, and the sign-in token. Main thread.

#include "Engine/Core/Callback.h"

#include <cstdint>
#include <string>

/// What a request brought back.
struct ResponseInfo {
    std::string Error;  // the transport's error; empty when an answer came
    int64_t Code = 0;   // the HTTP status; 0 without an answer
    std::string Results;
    /// "Error:{0}\nCode:{1}\nResults:{2}"
    std::string ToString() const;
};

class WebClient {
public:
    static constexpr const char* kNotSignedIn = "-1";

    static WebClient& Instance();

    /// Whether a sign-in has succeeded in this run.
    static bool IsAuth() { return Instance().Auth != kNotSignedIn; }

    /// Sends method `methName` to http://Domain:Port/api/<uri> with the JSON content type, and the body when it is not
    /// empty. The callback, which belongs to its component, runs in a later frame.
    void WebRequest(const std::string& uri, const std::string& body, Callback<const ResponseInfo&> callback,
                    const std::string& methName);

    std::string Domain;
    int Port = 0;
    std::string Auth = kNotSignedIn;
};
