#pragma once
#include <string>
#include <vector>

#include "engine/services/IUrlService.h"

namespace engine {

// Records every link asked for. In Open mode (the window front end) it also hands http, https and
// mailto links to xdg-open; other schemes are refused, since a link may come from a server.
class LocalUrlService : public IUrlService {
public:
    enum class Mode { Record, Open };

    explicit LocalUrlService(Mode mode = Mode::Record) : mode_(mode) {}

    void OpenURL(const std::string& url) override;

    const std::vector<std::string>& Opened() const { return opened_; }
    Mode mode() const { return mode_; }

    static bool IsOpenable(const std::string& url);

private:
    Mode mode_;
    std::vector<std::string> opened_;
};

}  // namespace engine
