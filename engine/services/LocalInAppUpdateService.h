#pragma once
#include "engine/services/IInAppUpdateService.h"

namespace engine {

// Updates come from the package manager on the desktop: the store is never asked.
class LocalInAppUpdateService : public IInAppUpdateService {
public:
    void RequestUpdateInfo(std::function<void(const AppUpdateInfo&)> onDone) override;
    void StartImmediateUpdate(std::function<void(bool ok)> onDone) override;
};

}  // namespace engine
