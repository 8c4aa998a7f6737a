/*
 * Builds an HTTP request from Domain, Port and a path, sends it, and hands the reply on as a
 * ResponseInfo. It doesn't judge the reply: error text, code and body are passed on as they came,
 * and the caller decides what counts as success.
 */
#include "Net/Web/WebClient.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Platform/Http.h"

#include <fmt/format.h>

namespace {

constexpr const char* kContentType = "application/json;charset=utf-8";

}  // namespace

std::string ResponseInfo::ToString() const {
    return fmt::format("Error:{}\nCode:{}\nResults:{}", Error, Code, Results);
}

WebClient& WebClient::Instance() {
    return Runtime::Service<WebClient>();
}

void WebClient::WebRequest(const std::string& uri, const std::string& body, Callback<const ResponseInfo&> callback,
                           const std::string& methName) {
    HttpRequest request;
    request.method = methName;
    // Domain and Port are read at each call. The uri comes without a leading slash, since the
    // pattern already has one.
    request.url = fmt::format("http://{}:{}/api/{}", Domain, Port, uri);
    request.body = body;
    request.headers = {{"Content-Type", kContentType}};
    // The request ends with the callback's owner.
    Http::Send(std::move(request), callback.Relay<const HttpResponse&>([callback](const HttpResponse& response) {
        callback(ResponseInfo{response.error, response.code, response.body});
    }));
}
