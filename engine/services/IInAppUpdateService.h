#pragma once
#include <functional>
#include <string>

namespace engine {

struct AppUpdateInfo {
    bool ok = false;  // the store answered
    bool updateAvailable = false;
    bool immediateAllowed = false;
    int availableVersionCode = 0;
    std::string error;
};

// The store's update flow (Android only): ask whether a newer version exists, then start the
// immediate (blocking) update.
class IInAppUpdateService {
public:
    virtual ~IInAppUpdateService() = default;

    virtual void RequestUpdateInfo(std::function<void(const AppUpdateInfo&)> onDone) = 0;
    virtual void StartImmediateUpdate(std::function<void(bool ok)> onDone) = 0;
};

}  // namespace engine
