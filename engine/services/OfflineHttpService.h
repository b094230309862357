#pragma once
#include "engine/services/IHttpService.h"

namespace engine {

// Answers every request with a ConnectionError on the next drain of the main-thread queue, and
// sends nothing: the service of runs that must not reach the network (headless and scripted runs,
// unless asked), so that they behave the same on every machine. The first request is logged.
class OfflineHttpService : public IHttpService {
public:
    void Send(HttpRequest request, HttpCallback onDone) override;

private:
    bool logged_ = false;
};

}  // namespace engine
