/*
 * Supplies what HTTP services share: result names, header lookup, and Get, Head and Post, which
 * pack their arguments into an HttpRequest and hand it to the virtual Send.
 */
#include "engine/services/IHttpService.h"

#include <cctype>

namespace engine {

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::Success: return "Success";
        case HttpResult::ConnectionError: return "ConnectionError";
        case HttpResult::ProtocolError: return "ProtocolError";
        case HttpResult::DataProcessingError: return "DataProcessingError";
    }
    return "?";
}

// Scans in stored order, so the first of several equal names wins. "content-type" finds
// "Content-Type".
std::string HttpResponse::GetHeader(std::string_view name) const {
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        // The unsigned char casts matter: std::tolower is undefined for negative values other than
        // EOF, which bytes above 127 can be where char is signed.
        for (size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) !=
                std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    };
    for (auto& [key, value] : headers)
        if (same(key, name)) return value;
    return {};
}

void IHttpService::Get(std::string url, double timeoutSeconds, HttpCallback onDone,
                       HttpHeaders headers) {
    // The initializers follow HttpRequest's field order; the empty braces are the body.
    Send(HttpRequest{HttpMethod::Get, std::move(url), std::move(headers), {}, timeoutSeconds},
         std::move(onDone));
}

void IHttpService::Head(std::string url, double timeoutSeconds, HttpCallback onDone,
                        HttpHeaders headers) {
    Send(HttpRequest{HttpMethod::Head, std::move(url), std::move(headers), {}, timeoutSeconds},
         std::move(onDone));
}

void IHttpService::Post(std::string url, std::string body, HttpHeaders headers,
                        double timeoutSeconds, HttpCallback onDone) {
    Send(HttpRequest{HttpMethod::Post, std::move(url), std::move(headers), std::move(body),
                     timeoutSeconds},
         std::move(onDone));
}

}  // namespace engine
