/*
 * Turns a request into a queued failure with a fixed error text, so callers go through their
 * ordinary failure path and never get an answer inside Send itself.
 */
#include "engine/services/OfflineHttpService.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

void OfflineHttpService::Send(HttpRequest request, HttpCallback onDone) {
    if (!logged_) {
        logged_ = true;
        Log::Info("[Http] this run keeps off the network: " + request.url + " and later requests are answered offline");
    }
    // A request without a callback still counts for the log line above.
    if (!onDone) return;
    HttpResponse response;
    response.result = HttpResult::ConnectionError;
    response.error = "this run keeps off the network";
    MainThreadQueue::Main().Post([onDone = std::move(onDone), response = std::move(response)] { onDone(response); });
}

}  // namespace engine
