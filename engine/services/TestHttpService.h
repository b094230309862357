#pragma once
#include <functional>
#include <vector>

#include "engine/services/IHttpService.h"

namespace engine {

// Answers requests from a script instead of the network. Every request is recorded; the answer is
// `responder(request)` (by default a ConnectionError "offline"), delivered on the next drain of the
// main-thread queue. With holdReplies set, requests wait until the test calls ReleaseReplies, to
// test what happens while a request is in flight.
class TestHttpService : public IHttpService {
public:
    void Send(HttpRequest request, HttpCallback onDone) override;
    // Posts the answers of the held requests, in order. Returns how many there were.
    int ReleaseReplies();

    static HttpResponse Ok(std::string body, long status = 200);
    static HttpResponse Offline();

    std::function<HttpResponse(const HttpRequest&)> responder;
    bool holdReplies = false;
    std::vector<HttpRequest> requests;

private:
    struct Held {
        HttpRequest request;
        HttpCallback onDone;
    };
    void Answer(const HttpRequest& request, HttpCallback onDone);

    std::vector<Held> held_;
};

}  // namespace engine
