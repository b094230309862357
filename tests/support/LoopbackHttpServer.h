#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvtest {

// A listening TCP socket on 127.0.0.1 only, on an ephemeral port written to `port`.
inline int OpenLoopbackListener(int& port, int backlog = 4) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener, backlog);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return listener;
}

// A small HTTP server bound to 127.0.0.1 only, on an ephemeral port. It answers at most
// `maxRequests` connections, one request each, with whatever `respond` returns for the request
// line ("HEAD / HTTP/1.1"), and stops by itself after `lifetime` even if nobody connects.
class LoopbackHttpServer {
public:
    using Responder = std::function<std::string(const std::string& requestLine)>;

    explicit LoopbackHttpServer(Responder respond, int maxRequests = 8,
                                std::chrono::seconds lifetime = std::chrono::seconds(15))
        : respond_(std::move(respond)), maxRequests_(maxRequests),
          deadline_(std::chrono::steady_clock::now() + lifetime) {
        listener_ = OpenLoopbackListener(port_);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stop_ = true;
        thread_.join();
        close(listener_);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // The request lines received so far, in order.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

    static std::string Reply(int status, const std::string& body) {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    bool WaitReadable(int fd) {
        while (!stop_ && std::chrono::steady_clock::now() < deadline_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    void Serve() {
        for (int served = 0; served < maxRequests_; ++served) {
            if (!WaitReadable(listener_)) return;
            int conn = accept(listener_, nullptr, nullptr);
            if (conn < 0) return;
            std::string got;
            char buf[4096];
            while (got.find("\r\n\r\n") == std::string::npos && got.size() < 65536) {
                if (!WaitReadable(conn)) break;
                ssize_t n = read(conn, buf, sizeof buf);
                if (n <= 0) break;
                got.append(buf, static_cast<size_t>(n));
            }
            const std::string line = got.substr(0, got.find("\r\n"));
            {
                std::lock_guard lock(mutex_);
                requests_.push_back(line);
            }
            std::string reply = respond_(line);
            // A HEAD answer carries no body, whatever Content-Length says.
            if (line.rfind("HEAD ", 0) == 0) reply = reply.substr(0, reply.find("\r\n\r\n") + 4);
            ssize_t sent = write(conn, reply.data(), reply.size());
            (void)sent;
            close(conn);
        }
    }

    Responder respond_;
    int maxRequests_;
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace kvtest
