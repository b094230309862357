#pragma once
#include "engine/services/IInAppReviewService.h"

namespace engine {

// No store to rate in this build: both steps answer false (next drain).
class LocalInAppReviewService : public IInAppReviewService {
public:
    void RequestReview(std::function<void(bool ok)> onDone) override;
    void LaunchReview(std::function<void(bool ok)> onDone) override;
};

}  // namespace engine
