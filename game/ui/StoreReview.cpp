/*
 * Asks the store for a review ticket and launches the in-app review only when granted.
 */
#include "game/ui/StoreReview.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace store_review {

void Start() {
    engine::Services::InAppReview().RequestReview([](bool granted) {
        if (!granted) {
            // Shared by later calls, so repeated refusals add a single log line.
            static bool reported = false;
            if (!reported) {
                reported = true;
                engine::Log::Info("[StoreReview] the store gave no review ticket; no review is shown");
            }
            return;
        }
        engine::Services::InAppReview().LaunchReview([](bool) {});
    });
}

}  // namespace store_review
