#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/IHttpService.h"

namespace engine {

class MainThreadQueue;

// HTTP over libcurl. One worker thread, started with the first request, runs every transfer at
// once through a curl multi handle; each completion is posted to the main-thread queue. Only http
// and https are allowed (redirects included), certificates are verified, and a reply body larger
// than maxBodyBytes ends the transfer with a DataProcessingError.
//
// Destroying the service stops the worker at once: transfers still running are abandoned and their
// callbacks never run, nor do completions already posted to the main-thread queue but not yet
// drained (they hold the service's lifetime token and find it gone).
class CurlHttpService : public IHttpService {
public:
    explicit CurlHttpService(MainThreadQueue* queue = nullptr);
    ~CurlHttpService() override;
    CurlHttpService(const CurlHttpService&) = delete;
    CurlHttpService& operator=(const CurlHttpService&) = delete;

    void Send(HttpRequest request, HttpCallback onDone) override;

    static constexpr std::size_t kDefaultMaxBodyBytes = 16u << 20;
    void SetMaxBodyBytes(std::size_t bytes) { maxBodyBytes_ = bytes; }
    // Transfers submitted and not yet finished.
    std::size_t InFlight() const { return inFlight_.load(); }

    struct Worker;

private:
    MainThreadQueue* queue_;
    std::atomic<std::size_t> maxBodyBytes_{kDefaultMaxBodyBytes};
    std::atomic<std::size_t> inFlight_{0};
    std::mutex startMutex_;
    // Completions posted to the queue hold it weakly: once the service is gone they do nothing.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
