/*
 * Runs HTTP transfers on one background thread with libcurl's multi interface and hands the
 * replies back through a MainThreadQueue. Send filters the headers, starts the worker on first use
 * and submits a Job; Run collects the jobs, Start turns each into a Transfer, the curl callbacks
 * fill its response, Finish sorts out the result and Complete posts the callback. The mutex guards
 * only the incoming jobs and the stop flag; the active transfers belong to the worker thread until
 * it is joined. A weak pointer to the service's life token drops callbacks that come up after the
 * service is gone.
 */
#include "engine/services/CurlHttpService.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {
namespace {

constexpr double kDefaultTimeoutSeconds = 10.0;

// libcurl's global set-up must be done before other curl calls; call_once makes services that
// start at the same time wait for it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Job {
    HttpRequest request;
    HttpCallback onDone;
};

// Lives on the heap and must not move: curl holds raw pointers to it and to its error buffer until
// the handle is cleaned up.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // CURLOPT_POSTFIELDS does not copy the data, so the body is kept here as long as the handle.
    std::string postBody;
    HttpCallback onDone;
    HttpResponse response;
    // The limit as it was when the transfer started; a later change does not affect it.
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first, because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // The limit itself is allowed: with maxBody 100 and 60 bytes held, a chunk of 40 is taken and
    // one of 41 ends the transfer.
    if (t->response.body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;  // makes curl stop with CURLE_WRITE_ERROR
    }
    t->response.body.append(data, n);
    return n;
}

// Strips both ends only: " a b\r\n" gives "a b". Text of nothing but blanks gives an empty string,
// as the second loop stops at b.
std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // Each redirect hop starts a new header block: keep only the final reply's headers.
        t->response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so "Date: 10:30" gives "Date" and "10:30". Repeated headers
        // stay separate entries in arrival order. The blank line that ends a block has no colon
        // and is skipped.
        t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return n;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

struct CurlHttpService::Worker {
    CURLM* multi = nullptr;
    MainThreadQueue* queue = nullptr;
    std::atomic<std::size_t>* maxBody = nullptr;
    std::atomic<std::size_t>* inFlight = nullptr;
    std::weak_ptr<const int> life;

    // Guards incoming and stop, the two members that other threads change while Run is going.
    std::mutex mutex;
    std::vector<Job> incoming;
    bool stop = false;
    std::vector<std::unique_ptr<Transfer>> active;
    std::thread thread;

    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        if (multi) curl_multi_wakeup(multi);
        // Joined before active is touched, since Run uses it without a lock. The handles then
        // leave the multi handle before they are cleaned up, and the multi handle goes last.
        // Transfers still unfinished get no callback.
        if (thread.joinable()) thread.join();
        for (auto& t : active) curl_multi_remove_handle(multi, t->easy);
        active.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        // curl_multi_wakeup may be called from another thread, unlike the other multi calls, which
        // stay on the worker.
        curl_multi_wakeup(multi);
    }

    void Complete(HttpCallback onDone, HttpResponse response) {
        // Every started, failed or finished job comes through here once, with or without a
        // callback. The count drops before the callback has run.
        inFlight->fetch_sub(1);
        if (!onDone) return;
        queue->Post([life = life, onDone = std::move(onDone), response = std::move(response)] {
            // Tested when the queue runs the task, not when it is posted, so a reply already
            // waiting is dropped if the service is destroyed first.
            if (!life.expired()) onDone(response);
        });
    }

    void Start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->onDone = std::move(job.onDone);
        t->maxBody = maxBody->load();
        t->easy = curl_easy_init();
        if (!t->easy) {
            HttpResponse r;
            r.error = "could not create a transfer";
            Complete(std::move(t->onDone), std::move(r));
            return;
        }
        const HttpRequest& req = job.request;
        CURL* e = t->easy;
        double timeout = req.timeoutSeconds;
        // Written as !(timeout > 0) so that NaN falls back to the default along with zero and
        // negative values; isfinite catches infinity.
        if (!(timeout > 0) || !std::isfinite(timeout)) timeout = kDefaultTimeoutSeconds;
        // At least 1 ms, because curl takes 0 as no limit: 2.5 s gives 2500, while 0.0001 s rounds
        // to 0 and becomes 1.
        long timeoutMs = std::max(1L, static_cast<long>(std::lround(timeout * 1000.0)));

        curl_easy_setopt(e, CURLOPT_URL, req.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        // Signals would reach the game's threads; timeouts then rely on the threaded resolver.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
#if LIBCURL_VERSION_NUM >= 0x075500
        // libcurl has the string options from 7.85.0 on; older ones take the bit masks below. The
        // second option holds redirects to the same two schemes.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
        curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
        // The first checks the certificate chain, the second that the certificate matches the host
        // name.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Kelvaro");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());

        switch (req.method) {
            case HttpMethod::Get: break;
            case HttpMethod::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
            case HttpMethod::Post:
                t->postBody = req.body;
                curl_easy_setopt(e, CURLOPT_POST, 1L);
                // The size is given explicitly; otherwise curl would measure the body with strlen
                // and cut it at the first zero byte.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str());
                // Servers that ignore "Expect: 100-continue" would cost every large post a second.
                t->headers = curl_slist_append(t->headers, "Expect:");
                break;
        }
        for (auto& [name, value] : req.headers) {
            // curl drops "Name:" lines; "Name;" is how it sends a header with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            // curl copies the text, so line may go out of scope. The list itself is not copied by
            // the handle and is freed with the Transfer.
            t->headers = curl_slist_append(t->headers, line.c_str());
        }
        if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            HttpResponse r;
            r.error = "could not start the transfer";
            Complete(std::move(t->onDone), std::move(r));
            return;
        }
        // Only the owning pointer moves into the vector; the address given to curl stays the same
        // when the vector grows.
        active.push_back(std::move(t));
    }

    void Finish(CURL* easy, CURLcode code) {
        Transfer* t = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        // Must happen before owned is destroyed, since that cleans up the handle.
        curl_multi_remove_handle(multi, easy);
        std::unique_ptr<Transfer> owned;
        for (auto it = active.begin(); it != active.end(); ++it) {
            if (it->get() == t) {
                owned = std::move(*it);
                active.erase(it);
                break;
            }
        }
        if (!owned) return;
        HttpResponse& r = owned->response;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.statusCode = status;
        if (code == CURLE_OK) {
            // CURLE_OK only means that the exchange completed. A 404 becomes ProtocolError and
            // keeps its body, so the caller can read the server's explanation.
            if (status >= 400) {
                r.result = HttpResult::ProtocolError;
                r.error = "HTTP " + std::to_string(status);
            } else {
                r.result = HttpResult::Success;
            }
        } else {
            // Prefers the detailed text curl left in the buffer over the general one for the code.
            std::string text = owned->error[0] ? owned->error : curl_easy_strerror(code);
            // Tested first, because stopping in OnBody also shows up as CURLE_WRITE_ERROR.
            if (owned->tooLarge) {
                r.result = HttpResult::DataProcessingError;
                text = "reply larger than " + std::to_string(owned->maxBody) + " bytes";
            } else if (code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING) {
                r.result = HttpResult::DataProcessingError;
            } else {
                r.result = HttpResult::ConnectionError;
            }
            r.error = text + " (curl error " + std::to_string(static_cast<int>(code)) + ")";
            // Drops a partly received body, so a failed transfer cannot be mistaken for a short
            // reply.
            r.body.clear();
        }
        Complete(std::move(owned->onDone), std::move(r));
    }

    void Run() {
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex);
                if (stop) return;
                // Swapped out under the lock, so Submit never waits for Start or for network work.
                // A job added after this point is not left waiting: its wakeup ends the next poll
                // early.
                jobs.swap(incoming);
            }
            for (auto& job : jobs) Start(std::move(job));
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                // Handle and code are passed by value, because removing the handle in Finish makes
                // msg invalid.
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
            }
            // Woken early by Submit and by the destructor.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

CurlHttpService::CurlHttpService(MainThreadQueue* queue)
    : queue_(queue ? queue : &MainThreadQueue::Main()) {}

CurlHttpService::~CurlHttpService() {
    // The worker goes first: its thread uses the queue and the two counters of this object.
    // Resetting life_ then silences the callbacks already posted.
    worker_.reset();
    life_.reset();
}

void CurlHttpService::Send(HttpRequest request, HttpCallback onDone) {
    // Checked here rather than on the worker, so the warning is logged on the caller's thread. A
    // line break in a header would let a caller's data forge further headers.
    std::erase_if(request.headers, [](const std::pair<std::string, std::string>& h) {
        // A colon in the name would move the split between name and value: "A:B" would be sent as
        // header "A".
        bool bad = h.first.empty() || HasLineBreak(h.first) || HasLineBreak(h.second) ||
                   h.first.find(':') != std::string::npos;
        if (bad) Log::Warning("[CurlHttpService] header \"" + h.first + "\" skipped: not a valid header");
        return bad;
    });
    {
        // Held while the worker is created, so two first calls at once make only one.
        std::lock_guard lock(startMutex_);
        if (!worker_) {
            GlobalInit();
            auto w = std::make_unique<Worker>();
            w->multi = curl_multi_init();
            w->queue = queue_;
            w->maxBody = &maxBodyBytes_;
            w->inFlight = &inFlight_;
            w->life = life_;
            if (!w->multi) {
                Log::Warning("[CurlHttpService] could not create the transfer pool");
                HttpResponse r;
                r.error = "HTTP is not available";
                // Posted rather than called here, so the callback comes through the queue like any
                // other reply. worker_ stays empty, so the next Send tries again.
                queue_->Post([life = std::weak_ptr<const int>(life_), onDone = std::move(onDone), r] {
                    if (onDone && !life.expired()) onDone(r);
                });
                return;
            }
            // The thread keeps the heap address, which stays valid when w is moved into worker_.
            Worker* raw = w.get();
            w->thread = std::thread([raw] { raw->Run(); });
            worker_ = std::move(w);
        }
    }
    // Raised before the job is handed over; otherwise a quick failure could lower the unsigned
    // count below zero.
    inFlight_.fetch_add(1);
    worker_->Submit(Job{std::move(request), std::move(onDone)});
}

}  // namespace engine
