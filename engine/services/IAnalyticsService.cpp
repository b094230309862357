/*
 * Turns analytics and ad enumerators into fixed names through plain switches. The returned
 * pointers refer to string literals, so callers may keep them and must not free them.
 */
#include "engine/services/IAnalyticsService.h"

namespace engine {

const char* ToString(AdAction action) {
    switch (action) {
        case AdAction::Request: return "Request";
        case AdAction::Loaded: return "Loaded";
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::Clicked: return "Clicked";
        case AdAction::RewardReceived: return "RewardReceived";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default case, compilers can warn when a new enumerator lacks its name.
    return "?";
}

// LocalAdsService writes this name into its failed-load log line.
const char* ToString(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::Banner: return "Banner";
    }
    return "?";
}

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "?";
}

const char* ToString(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug: return "Debug";
        case ErrorSeverity::Info: return "Info";
        case ErrorSeverity::Warning: return "Warning";
        case ErrorSeverity::Error: return "Error";
        case ErrorSeverity::Critical: return "Critical";
    }
    return "?";
}

}  // namespace engine
