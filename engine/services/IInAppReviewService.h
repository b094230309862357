#pragma once
#include <functional>

namespace engine {

// The store's rating prompt: request prepares it, launch shows it. The store decides whether it
// really appears, so success says only that the flow ran.
class IInAppReviewService {
public:
    virtual ~IInAppReviewService() = default;

    virtual void RequestReview(std::function<void(bool ok)> onDone) = 0;
    virtual void LaunchReview(std::function<void(bool ok)> onDone) = 0;
};

}  // namespace engine
