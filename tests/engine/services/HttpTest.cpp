/*
 * Exercises CurlHttpService over real sockets against a small server on the loopback address.
 * OneShotServer answers one connection from its own thread, and Await sends a request, then drains
 * MainThreadQueue until the callback has run on the test's thread. The tests check both ends: the
 * reply the client reports and the raw request the server received. The last two destroy the
 * service with a transfer or a completion still pending and expect no callback.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/CurlHttpService.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace engine;

namespace {

// A one-connection HTTP server on 127.0.0.1 with an ephemeral port. It reads one request (headers
// and a Content-Length body), answers with the canned reply (or stays silent), and stops by itself
// after a few seconds even if nobody connects.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply, bool silent = false)
        : reply_(std::move(reply)), silent_(silent) {
        // Fills port_ through its reference before the thread starts, so Url() is valid as soon as
        // the constructor returns and Serve() finds the listener open.
        listener_ = kvtest::OpenLoopbackListener(port_, 1);
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        // The order matters: the flag ends the waiting, join makes sure the thread no longer uses
        // the descriptor, and only then is it closed.
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // The request as received; complete once the client has its answer.
    std::string Request() {
        // request_ is written by the server's thread. It stays empty until Serve() has finished
        // reading, which one test uses as its sign that the request arrived.
        std::lock_guard lock(mutex_);
        return request_;
    }

private:
    // Waits until fd is readable, in short slices so the destructor is never kept long.
    bool WaitReadable(int fd) {
        // The five seconds count anew for each call, so accepting, each read and the silent wait
        // have their own limit.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            // A slice is 20 ms, so a stop request is noticed about that quickly. A closed
            // connection also makes poll return, and the read that follows then gives 0.
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void Serve() {
        if (!WaitReadable(listener_)) return;
        int conn = accept(listener_, nullptr, nullptr);
        if (conn < 0) return;
        std::string got;
        // Stands for "end of headers not seen yet"; afterwards it holds the full size of the
        // request in bytes.
        size_t wanted = std::string::npos;
        char buf[4096];
        // Ends when the whole request is in, or at 64 KiB if the end of the headers never shows
        // up.
        while (got.size() < 65536 && (wanted == std::string::npos || got.size() < wanted)) {
            if (!WaitReadable(conn)) break;
            ssize_t n = read(conn, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
            // The blank line may be split between two reads, so the search covers everything
            // received so far and not just the new bytes.
            if (size_t end = got.find("\r\n\r\n"); end != std::string::npos && wanted == std::string::npos) {
                size_t length = 0;
                // The match must lie before the blank line, so the same words inside a body do not
                // count. 16 is the length of "Content-Length: ". With the headers ending at offset
                // 100 and a length of 25, wanted becomes 100 + 4 + 25 = 129. Without the header
                // the body counts as empty.
                if (size_t at = got.find("Content-Length: "); at != std::string::npos && at < end)
                    length = std::stoul(got.substr(at + 16));
                wanted = end + 4 + length;
            }
        }
        {
            // Stored before the reply goes out, so a client that has its answer can rely on
            // Request() being complete.
            std::lock_guard lock(mutex_);
            request_ = got;
        }
        if (silent_) {
            WaitReadable(conn);  // until the client gives up and closes
        } else {
            ssize_t sent = write(conn, reply_.data(), reply_.size());
            (void)sent;
        }
        close(conn);
    }

    std::string reply_;
    bool silent_;
    int listener_ = -1;
    int port_ = 0;
    // Atomic because the destructor sets it while the server's thread is reading it.
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string request_;
    std::thread thread_;
};

class HttpTest : public ::testing::Test {
protected:
    // The main queue is shared by the whole process, so it is emptied on both sides of a test to
    // keep completions from running in another one.
    HttpTest() { MainThreadQueue::Main().Clear(); }
    ~HttpTest() override { MainThreadQueue::Main().Clear(); }

    // Drains the main-thread queue like the frame loop does until the reply has come.
    std::optional<HttpResponse> Await(IHttpService& http, HttpRequest request) {
        std::optional<HttpResponse> reply;
        std::thread::id ranOn;
        http.Send(std::move(request), [&](const HttpResponse& r) {
            reply = r;
            ranOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(reply.has_value()) << "the callback ran inside Send";
        // Longer than the five seconds the requests made through Await allow at most, so curl's
        // own timeout is reported before this loop gives up.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!reply && std::chrono::steady_clock::now() < deadline) {
            MainThreadQueue::Main().Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (reply) {
            EXPECT_EQ(ranOn, std::this_thread::get_id());
        }
        // Empty when the time ran out, so callers assert on it before reading the reply.
        return reply;
    }
};

// The declared length matches "hello", and the reply announces the close because the server
// handles a single connection.
const char* kHello =
    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";

TEST_F(HttpTest, GetSendsHeadersAndReturnsStatusBodyAndHeadersOnTheMainThread) {
    OneShotServer server(kHello);
    CurlHttpService http;
    // The fields are method, URL, headers, body and timeout in seconds.
    auto reply = Await(http, {HttpMethod::Get, server.Url("/hello?x=1"), {{"X-Kelvaro", "yes"}}, "", 5});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, HttpResult::Success) << reply->error;
    EXPECT_TRUE(reply->success());
    EXPECT_EQ(reply->statusCode, 200);
    EXPECT_EQ(reply->body, "hello");
    // Asked in lower case although the server sent "Content-Type", so the lookup must ignore case.
    EXPECT_EQ(reply->GetHeader("content-type"), "text/plain");
    EXPECT_EQ(reply->error, "");
    std::string request = server.Request();
    // rfind with position 0 can match only at the very start, which makes it a "starts with"
    // check; the printed request helps when it fails.
    EXPECT_EQ(request.rfind("GET /hello?x=1 HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("X-Kelvaro: yes\r\n"), std::string::npos) << request;
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST_F(HttpTest, HeadersThatCouldForgeOthersAreDroppedWithAWarning) {
    OneShotServer server(kHello);
    CurlHttpService http;
    engine::LogCapture log;
    // A line break in a value would start a new header line on the wire, and a colon in a name
    // would move the border between name and value. Each of the two costs one warning, while X-Ok
    // is still sent.
    auto reply = Await(http, {HttpMethod::Get, server.Url("/"),
                              {{"X-Ok", "1"}, {"X-Bad", "1\r\nX-Forged: 1"}, {"Bad:Name", "2"}}, "", 5});
    ASSERT_TRUE(reply);
    EXPECT_EQ(log.Count("[CurlHttpService] header"), 2);
    std::string request = server.Request();
    EXPECT_NE(request.find("X-Ok: 1\r\n"), std::string::npos);
    EXPECT_EQ(request.find("X-Forged"), std::string::npos) << request;
    EXPECT_EQ(request.find("X-Bad"), std::string::npos) << request;
}

TEST_F(HttpTest, HeadAsksWithoutBody) {
    // The reply has neither a body nor a length, and the client must finish without waiting for
    // data.
    OneShotServer server("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
    CurlHttpService http;
    auto reply = Await(http, {HttpMethod::Head, server.Url("/ping"), {}, "", 5});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, HttpResult::Success) << reply->error;
    EXPECT_EQ(reply->statusCode, 204);
    EXPECT_EQ(server.Request().rfind("HEAD /ping HTTP/1.1\r\n", 0), 0u);
}

TEST_F(HttpTest, PostSendsTheBodyAndContentType) {
    OneShotServer server(
        "HTTP/1.1 201 Created\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    CurlHttpService http;
    // The four Cyrillic letters take eight bytes in UTF-8, so the length sent must count bytes.
    // Counting characters would end the server's read four bytes early.
    const std::string body = R"({"name":"Ёлка","count":2})";
    auto reply = Await(http, {HttpMethod::Post, server.Url("/runs"),
                              {{"Content-Type", "application/json; charset=utf-8"}}, body, 5});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->statusCode, 201);
    EXPECT_EQ(reply->body, "ok");
    std::string request = server.Request();
    EXPECT_EQ(request.rfind("POST /runs HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-Type: application/json; charset=utf-8\r\n"), std::string::npos);
    // The body is the tail of the request, so comparing the last body.size() bytes checks it
    // exactly.
    EXPECT_EQ(request.substr(request.size() - body.size()), body);
    // curl can ask for an interim "100 Continue" before it sends a body. This server never gives
    // one, so the client would be left waiting.
    EXPECT_EQ(request.find("Expect:"), std::string::npos);
}

TEST_F(HttpTest, AnErrorStatusIsAProtocolErrorThatKeepsTheBody) {
    OneShotServer server(
        "HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\nConnection: close\r\n\r\nmissing");
    CurlHttpService http;
    auto reply = Await(http, {HttpMethod::Get, server.Url("/nothing"), {}, "", 5});
    ASSERT_TRUE(reply);
    // The transfer itself worked, so this is kept apart from ConnectionError: status and body stay
    // readable, and the error text is made from the status.
    EXPECT_EQ(reply->result, HttpResult::ProtocolError);
    EXPECT_EQ(reply->statusCode, 404);
    EXPECT_EQ(reply->body, "missing");
    EXPECT_EQ(reply->error, "HTTP 404");
}

TEST_F(HttpTest, TransportFailuresAreConnectionErrorsWithCurlsReason) {
    // A bound socket that does not listen: connecting to it is refused at once, and the port
    // stays ours while the test runs.
    int closed = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The port stays 0 from the zeroed struct, which lets the system choose a free one;
    // getsockname then tells which, in network byte order.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(closed, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(closed, reinterpret_cast<sockaddr*>(&addr), &len);
    std::string closedUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";

    OneShotServer silent("", true);
    struct Case {
        std::string url;
        double timeout;
        const char* curlError;
    };
    // Three ways to get no HTTP answer: a refused connection (curl's 7), a server that reads but
    // stays silent past 0.2 seconds (28), and a URL scheme the service does not allow (1). The
    // last shows that a file URL does not read a local file.
    const Case cases[] = {
        {closedUrl, 5, "(curl error 7)"},
        {silent.Url("/slow"), 0.2, "(curl error 28)"},
        {"file:///etc/hostname", 5, "(curl error 1)"},
    };
    CurlHttpService http;
    for (const auto& c : cases) {
        auto reply = Await(http, {HttpMethod::Get, c.url, {}, "", c.timeout});
        ASSERT_TRUE(reply) << c.url;
        EXPECT_EQ(reply->result, HttpResult::ConnectionError) << c.url;
        // No status line was received, so the code must be 0 and not something left from an
        // earlier case.
        EXPECT_EQ(reply->statusCode, 0) << c.url;
        EXPECT_NE(reply->error.find(c.curlError), std::string::npos) << c.url << ": " << reply->error;
    }
    close(closed);
}

TEST_F(HttpTest, AReplyLargerThanTheLimitIsADataProcessingError) {
    OneShotServer server(
        "HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\nhello world");
    CurlHttpService http;
    // The reply is 11 bytes against a limit of 4. The body must come back empty, not cut to its
    // first four bytes.
    http.SetMaxBodyBytes(4);
    auto reply = Await(http, {HttpMethod::Get, server.Url("/big"), {}, "", 5});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, HttpResult::DataProcessingError);
    EXPECT_EQ(reply->body, "");
    EXPECT_NE(reply->error.find("larger than 4 bytes"), std::string::npos) << reply->error;
}

TEST_F(HttpTest, DestroyingTheServiceAbandonsTransfersInFlight) {
    OneShotServer silent("", true);
    bool called = false;
    {
        CurlHttpService http;
        // The long timeout keeps the request from ending by itself while the test waits for it to
        // reach the server.
        http.Get(silent.Url("/never"), 30, [&](const HttpResponse&) { called = true; });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Once the server holds the request, the transfer is certainly under way; destroying the
        // service sooner might test one that had not begun.
        while (silent.Request().empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_EQ(http.InFlight(), 1u);
    }
    // A completion posted during destruction would run here, so the check below covers it too.
    MainThreadQueue::Main().Drain();
    EXPECT_FALSE(called);
}

TEST_F(HttpTest, ACompletionAlreadyQueuedDoesNotRunOnceTheServiceIsGone) {
    // A queue of the test's own is drained only when the test says so. It is declared outside the
    // block because it must outlive the service.
    MainThreadQueue queue;
    bool called = false;
    {
        CurlHttpService http(&queue);
        // Refused by curl at once, so its completion is posted without any network.
        http.Get("file:///etc/hostname", 5, [&](const HttpResponse&) { called = true; });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Confirms that the completion is waiting when the service goes; otherwise the final check
        // would pass without testing anything.
        ASSERT_EQ(queue.Pending(), 1u);
    }
    queue.Drain();
    EXPECT_FALSE(called);
}

}  // namespace
