/*
 * Runs HTTP requests side by side through one libcurl multi handle. Send fills a Transfer and adds
 * its easy handle to the multi handle; the completions phase of a frame then moves the transfers
 * on, gathers the finished ones and calls their completions. A share handle gives all of them
 * common cookies and name lookups. libcurl keeps pointers into a Transfer, so each lives on the
 * heap at a fixed address until its easy handle has left the multi handle.
 */
#include "Engine/Platform/Http.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Version.h"

#include <curl/curl.h>

#include <strings.h>
#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace {

// Requests to these hosts go direct even when the environment names a proxy.
constexpr const char* kLoopbackNames = "localhost,127.0.0.1,::1";
constexpr float kMillisecondsPerSecond = 1000;

void StartCurl() {
    static std::once_flag started;
    // The initialisation is for the whole process, while a client belongs to a runtime. If it
    // throws, the flag stays unset and the next client tries again.
    std::call_once(started, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl could not start");
    });
}

// Called once per chunk, so it appends. Returning anything but the size given would make libcurl
// abort the transfer.
size_t Receive(char* data, size_t size, size_t count, void* into) {
    static_cast<std::string*>(into)->append(data, size * count);
    return size * count;
}

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    std::string received;
    Http::Completion done;
    bool hadOwner = false;  // an owned completion that dies stops the transfer
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle still refers to the header list, so it is freed first.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

class HttpClient final : public FrameSystem {
public:
    HttpClient() {
        StartCurl();
        multi_ = curl_multi_init();
        share_ = curl_share_init();
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        userAgent_ = "Fogfall/" + std::string(ApplicationVersion());
    }

    // The order is libcurl's: easy handles leave the multi handle and are freed with their
    // transfers, then the multi handle goes, and the share last, since it can't be freed while an
    // easy handle uses it.
    ~HttpClient() override {
        for (const auto& transfer : transfers_) curl_multi_remove_handle(multi_, transfer->easy);
        transfers_.clear();
        curl_multi_cleanup(multi_);
        curl_share_cleanup(share_);
    }

    void Send(HttpRequest request, Http::Completion done) {
        auto transfer = std::make_unique<Transfer>();
        transfer->hadOwner = static_cast<bool>(done);
        transfer->done = std::move(done);
        // Must come before Configure, which gives libcurl a pointer to the body's text. Moving the
        // unique_ptr into the list later leaves that text where it is.
        transfer->request = std::move(request);
        transfer->easy = curl_easy_init();
        Configure(*transfer);
        curl_multi_add_handle(multi_, transfer->easy);
        transfers_.push_back(std::move(transfer));
    }

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::completions) return;
        DropOrphans();
        int running = 0;
        // Does the work that is ready and returns without waiting, so a transfer may spread over
        // many frames.
        curl_multi_perform(multi_, &running);
        std::vector<std::pair<Http::Completion, HttpResponse>> answers;
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Removing the easy handle in Finish ends the life of `message`, so both its values
            // are read before the call.
            answers.push_back(Finish(message->easy_handle, message->data.result));
        }
        // Completions may send new requests, which must not disturb the loop above.
        for (auto& [done, response] : answers) done(response);
    }

    int InFlight() const { return static_cast<int>(transfers_.size()); }

    // The cookies live in the share, so a throwaway handle attached to it clears them for every
    // transfer.
    void ClearCookies() {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_SHARE, share_);
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
        curl_easy_cleanup(easy);
    }

private:
    void Configure(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const HttpRequest& request = transfer.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The cast truncates: 1.5 seconds gives 1500, and less than a millisecond gives 0, which
        // libcurl takes as no limit.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * kMillisecondsPerSecond));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.received);
        curl_easy_setopt(easy, CURLOPT_SHARE, share_);
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");  // turns on cookies, kept in the share, not in a file
        curl_easy_setopt(easy, CURLOPT_NOPROXY, kLoopbackNames);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent_.c_str());
        const bool post = request.method == "POST";
        if (post) curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Replaces only the method's name in the request, so a PUT with a body is sent the way a
        // POST is, but says PUT.
        if (!post && request.method != "GET") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        // A POST sets these even with an empty body; otherwise libcurl would ask its read callback
        // for one, which reads standard input by default.
        if (post || !request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // libcurl doesn't copy the body, which therefore stays in the Transfer's request. With
            // the size given apart, it may hold zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
        }
        // A larger body would otherwise wait up to a second for the server's go-ahead.
        transfer.headers = curl_slist_append(transfer.headers, "Expect:");
        for (const auto& [name, value] : request.headers) {
            std::string line = name;
            line += ": ";
            line += value;
            transfer.headers = curl_slist_append(transfer.headers, line.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    }

    // Expects a handle that is in transfers_. What the caller needs is moved out first, since the
    // erase destroys the Transfer.
    std::pair<Http::Completion, HttpResponse> Finish(CURL* easy, CURLcode result) {
        const auto found = std::find_if(transfers_.begin(), transfers_.end(),
                                        [&](const auto& transfer) { return transfer->easy == easy; });
        Transfer& transfer = **found;
        HttpResponse response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.code);
        if (result != CURLE_OK) {
            response.error = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
            // A transfer that breaks off may already have a status: a timeout halfway through the
            // body of a 200 answer reports 0, with the error text.
            response.code = 0;
        }
        response.body = std::move(transfer.received);
        Http::Completion done = std::move(transfer.done);
        curl_multi_remove_handle(multi_, easy);
        transfers_.erase(found);
        return {std::move(done), std::move(response)};
    }

    void DropOrphans() {
        std::erase_if(transfers_, [&](const auto& transfer) {
            // A request sent with no completion has an empty `done` from the start and runs to its
            // end; hadOwner tells it from one whose completion has died since.
            if (!transfer->hadOwner || transfer->done) return false;
            curl_multi_remove_handle(multi_, transfer->easy);
            return true;
        });
    }

    CURLM* multi_ = nullptr;
    CURLSH* share_ = nullptr;
    std::string userAgent_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

HttpClient& Client() {
    return Runtime::Service<HttpClient>();
}

// Header names ignore case, so a caller's "content-type" also keeps PostJson from adding a second
// one.
bool NamesContentType(const std::vector<std::pair<std::string, std::string>>& headers) {
    return std::any_of(headers.begin(), headers.end(),
                       [](const auto& header) { return strcasecmp(header.first.c_str(), "Content-Type") == 0; });
}

}  // namespace

namespace Http {

void Send(HttpRequest request, Completion done) {
    Client().Send(std::move(request), std::move(done));
}

void Get(std::string url, Completion done) {
    Send({.url = std::move(url)}, std::move(done));
}

void PostJson(std::string url, std::string body, Completion done,
              std::vector<std::pair<std::string, std::string>> headers) {
    if (!NamesContentType(headers)) headers.emplace_back("Content-Type", "application/json");
    Send({.method = "POST", .url = std::move(url), .body = std::move(body), .headers = std::move(headers)},
         std::move(done));
}

int InFlight() {
    return Client().InFlight();
}

void ClearCookies() {
    Client().ClearCookies();
}

}  // namespace Http
