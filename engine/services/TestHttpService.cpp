/*
 * Answers HTTP requests from a test's responder, or as offline when none is set. Send records the
 * request, then either passes it to Answer or, with holdReplies on, parks it until ReleaseReplies.
 * Callbacks go through the main-thread queue, so they still need a drain after a release.
 */
#include "engine/services/TestHttpService.h"

#include "engine/core/MainThreadQueue.h"

namespace engine {

HttpResponse TestHttpService::Ok(std::string body, long status) {
    HttpResponse r;
    // A 404 becomes a ProtocolError with "HTTP 404" and keeps its body; a 302 counts as Success.
    r.result = status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
    r.statusCode = status;
    r.body = std::move(body);
    if (status >= 400) r.error = "HTTP " + std::to_string(status);
    return r;
}

HttpResponse TestHttpService::Offline() {
    HttpResponse r;
    r.result = HttpResult::ConnectionError;
    r.error = "offline";
    return r;
}

void TestHttpService::Answer(const HttpRequest& request, HttpCallback onDone) {
    // Runs before the callback check, so the responder also sees requests sent without a callback.
    HttpResponse response = responder ? responder(request) : Offline();
    if (!onDone) return;
    MainThreadQueue::Main().Post(
        [onDone = std::move(onDone), response = std::move(response)] { onDone(response); });
}

void TestHttpService::Send(HttpRequest request, HttpCallback onDone) {
    requests.push_back(request);
    if (holdReplies) {
        held_.push_back({std::move(request), std::move(onDone)});
        return;
    }
    Answer(request, std::move(onDone));
}

int TestHttpService::ReleaseReplies() {
    // Taken out first, so a request that a responder sends during the loop can join held_ without
    // disturbing this iteration.
    auto held = std::move(held_);
    held_.clear();
    for (auto& h : held) Answer(h.request, std::move(h.onDone));
    return static_cast<int>(held.size());
}

}  // namespace engine
