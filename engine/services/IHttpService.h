#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Head, Post };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;  // sent with Post
    double timeoutSeconds = 10.0;
};

// ConnectionError: no answer (refused, unresolved, timed out, TLS failure). ProtocolError: the
// server answered with a status of 400 or more. DataProcessingError: the answer could not be taken
// in (too large, bad encoding).
enum class HttpResult { Success, ConnectionError, ProtocolError, DataProcessingError };

const char* ToString(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long statusCode = 0;  // 0 when no answer came
    std::string body;
    HttpHeaders headers;  // names as the server sent them
    std::string error;    // what went wrong, empty on success

    bool success() const { return result == HttpResult::Success; }
    // Case-insensitive; empty when absent.
    std::string GetHeader(std::string_view name) const;
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Asynchronous HTTP. The request runs off the main thread; onDone always runs later on the main
// thread (from the main-thread queue), never inside Send. Replies are untrusted input.
class IHttpService {
public:
    virtual ~IHttpService() = default;

    virtual void Send(HttpRequest request, HttpCallback onDone) = 0;

    void Get(std::string url, double timeoutSeconds, HttpCallback onDone, HttpHeaders headers = {});
    void Head(std::string url, double timeoutSeconds, HttpCallback onDone, HttpHeaders headers = {});
    void Post(std::string url, std::string body, HttpHeaders headers, double timeoutSeconds,
              HttpCallback onDone);
};

}  // namespace engine
