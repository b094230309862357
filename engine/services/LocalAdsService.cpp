/*
 * Plays an ad provider locally, with results decided by settings and scripted overrides.
 * Initialize, Load, the show calls and the banner calls post their events through Deliver for a
 * later drain, and each posted step first checks a lifetime watch, so it does nothing once the
 * service is gone. A full-screen ad runs from Show through WaitThenEnd to Hide, and showing_
 * blocks a second one for that whole span.
 */
#include "engine/services/LocalAdsService.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/storage/Settings.h"
#include "engine/time/Time.h"

namespace engine {

LocalAdsService::LocalAdsService() {
    LoadSettings(settings_, "LocalAdsSettings");
    Settle();
}

// Replaces unusable settings with working values once, at construction, so the later steps read
// them without checks of their own.
void LocalAdsService::Settle() {
    if (settings_.RewardOrder != "RewardFirst" && settings_.RewardOrder != "HiddenFirst") {
        Log::Warning("[LocalAdsService] RewardOrder \"" + settings_.RewardOrder +
                     "\" is neither RewardFirst nor HiddenFirst; using RewardFirst");
        settings_.RewardOrder = "RewardFirst";
    }
    rewardFirst_ = settings_.RewardOrder == "RewardFirst";
    if (settings_.LoadFailures < 0) {
        Log::Warning("[LocalAdsService] LoadFailures below 0; using 0");
        settings_.LoadFailures = 0;
    }
    // An infinite duration would make WaitThenEnd re-post for ever and leave showing_ set, which
    // refuses every later full-screen ad.
    if (!std::isfinite(settings_.DurationSeconds) || settings_.DurationSeconds < 0) {
        Log::Warning("[LocalAdsService] DurationSeconds is not a number of seconds from 0; using 3");
        settings_.DurationSeconds = 3.0f;
    }
}

void LocalAdsService::Initialize(std::function<void(bool ok)> onInitialized) {
    // initialized_ turns true only when this step is delivered, so a Show made right after
    // Initialize returns still fails as not initialised.
    Deliver(Delivery::NextDrain, [this, onInitialized = std::move(onInitialized), alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        initialized_ = true;
        Log::Info("[LocalAdsService] local ad provider ready");
        if (onInitialized) onInitialized(true);
    });
}

void LocalAdsService::SetUserConsent(bool consent, bool doNotSell) {
    consent_ = consent;
    doNotSell_ = doNotSell;
}

// A scripted fill wins over the settings. Rewarded and interstitial share the Fill setting, while
// banners have their own.
bool LocalAdsService::Filled(AdFormat format) const {
    if (fill_[Index(format)]) return *fill_[Index(format)];
    return format == AdFormat::Banner ? settings_.BannerFill : settings_.Fill;
}

// The stand-in has an ad of each format on hand once started, so a caller that never loads still
// gets one; a failed load empties the format until a load succeeds.
bool LocalAdsService::Ready(AdFormat format) const {
    return initialized_ && Filled(format) && !emptied_[Index(format)] && !showing_;
}

void LocalAdsService::Load(AdFormat format) {
    Deliver(Delivery::NextDrain, [this, format, alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        std::string reason;
        if (!initialized_) {
            // Loads refused here do not use up the configured failures.
            reason = "not initialised";
        } else if (failedLoads_ < settings_.LoadFailures) {
            // One counter serves all formats. With LoadFailures at 2, a failed rewarded load and a
            // failed interstitial load use it up, and the third load goes on to the fill check.
            ++failedLoads_;
            reason = "load " + std::to_string(failedLoads_) + " of the first " +
                     std::to_string(settings_.LoadFailures) + " fails";
        } else if (!Filled(format)) {
            reason = "no fill";
        }
        // Before the start nothing was fetched: the ad the started provider holds is still to come.
        if (initialized_) emptied_[Index(format)] = !reason.empty();
        // An empty reason stands for success from here on.
        if (reason.empty()) {
            AdLoaded.Invoke(format);
            return;
        }
        Log::Info(std::string("[LocalAdsService] no ") + ToString(format) + " loaded: " + reason);
        AdLoadFailed.Invoke(format, reason);
    });
}

// A scripted outcome beats the settings and is used up by one show. Show asks only after its other
// checks pass, so an ad refused earlier leaves the script in place.
LocalAdOutcome LocalAdsService::NextOutcome(AdFormat format) {
    if (auto& scripted = next_[Index(format)]) {
        // Copied before the reset, which destroys the value that scripted refers to.
        LocalAdOutcome o = *scripted;
        scripted.reset();
        return o;
    }
    if (settings_.FailToShow) return LocalAdOutcome::Fail;
    if (format == AdFormat::Rewarded && !settings_.GrantReward) return LocalAdOutcome::Skip;
    return LocalAdOutcome::Complete;
}

// Logs at once but raises AdFailed later, so the caller's handler does not run inside its own show
// call. showing_ stays untouched because the refusal may be due to another ad still on the screen.
void LocalAdsService::Fail(AdFormat format, const std::string& placement, const std::string& reason) {
    Log::Info("[LocalAdsService] no ad shown for \"" + placement + "\": " + reason);
    Deliver(Delivery::NextDrain, [this, format, reason, alive = lifetime_.Watch()] {
        if (!alive.expired()) AdFailed.Invoke(format, reason);
    });
}

void LocalAdsService::Show(AdFormat format, const std::string& placement, std::function<void()> onReward) {
    if (!initialized_) return Fail(format, placement, "not initialised");
    if (showing_) return Fail(format, placement, "another ad is on the screen");
    if (!Filled(format) || emptied_[Index(format)]) return Fail(format, placement, "no fill");
    const LocalAdOutcome outcome = NextOutcome(format);
    if (outcome == LocalAdOutcome::Fail) return Fail(format, placement, "display failed");
    // Set now rather than on delivery, so a second show call before the next drain is refused.
    showing_ = true;
    Deliver(Delivery::NextDrain, [this, format, placement, outcome, onReward = std::move(onReward),
                                  alive = lifetime_.Watch()]() mutable {
        if (alive.expired()) return;
        if (overlay) overlay(true, "Advertisement: " + placement);
        AdShown.Invoke(format);
        // The end is a fixed point in time: an ad that appears at 100.0 with a duration of 3 ends
        // at the first drain from 103.0 on.
        WaitThenEnd(Time::realtimeSinceStartup() + settings_.DurationSeconds, format, outcome, std::move(onReward));
    });
}

void LocalAdsService::WaitThenEnd(double until, AdFormat format, LocalAdOutcome outcome, std::function<void()> onReward) {
    // Re-posting waits one frame a time, on the real clock: ads must run while the game is paused.
    Deliver(Delivery::NextDrain, [this, until, format, outcome, onReward = std::move(onReward),
                                  alive = lifetime_.Watch()]() mutable {
        if (alive.expired()) return;
        // The small margin absorbs rounding: 102.9999995 already counts as 103.0 and saves another
        // round.
        if (Time::realtimeSinceStartup() + 1e-6 < until) {
            WaitThenEnd(until, format, outcome, std::move(onReward));
            return;
        }
        int rewards = 0;
        // Complete pays once, Double twice and Skip nothing. An interstitial, or a rewarded ad
        // without a callback, also counts as zero and is simply hidden.
        if (format == AdFormat::Rewarded && onReward)
            rewards = outcome == LocalAdOutcome::Complete ? 1 : outcome == LocalAdOutcome::Double ? 2 : 0;
        // With HiddenFirst the ad is hidden before the rewards run. With RewardFirst the rewards
        // run now and the hide follows in a later drain, so a show call made inside onReward is
        // still refused.
        if (rewards == 0 || !rewardFirst_) Hide(format);
        for (int i = 0; i < rewards; ++i) onReward();
        if (rewards == 0 || !rewardFirst_) return;
        Deliver(Delivery::NextDrain, [this, format, alive = lifetime_.Watch()] {
            if (!alive.expired()) Hide(format);
        });
    });
}

void LocalAdsService::Hide(AdFormat format) {
    // Cleared before the event, so an AdHidden handler can start the next ad.
    showing_ = false;
    if (overlay) overlay(false, {});
    AdHidden.Invoke(format);
}

void LocalAdsService::ShowRewarded(const std::string& placement, std::function<void()> onReward) {
    Show(AdFormat::Rewarded, placement, std::move(onReward));
}

void LocalAdsService::ShowInterstitial(const std::string& placement) { Show(AdFormat::Interstitial, placement, {}); }

void LocalAdsService::ShowBanner() {
    Deliver(Delivery::NextDrain, [this, alive = lifetime_.Watch()] {
        // The conditions are tested on delivery, not at the call, so a repeated show finds
        // bannerShown_ set and raises no second AdShown.
        if (alive.expired() || bannerShown_) return;
        if (!banner_) {
            Log::Info("[LocalAdsService] no banner shown: none was created");
            return;
        }
        if (!Filled(AdFormat::Banner)) {
            Log::Info("[LocalAdsService] no banner shown: no fill");
            return;
        }
        bannerShown_ = true;
        if (bannerOverlay) bannerOverlay(true, *banner_);
        AdShown.Invoke(AdFormat::Banner);
    });
}

void LocalAdsService::HideBanner() {
    Deliver(Delivery::NextDrain, [this, alive = lifetime_.Watch()] {
        // Hiding a banner that is not up raises no AdHidden.
        if (alive.expired() || !bannerShown_) return;
        bannerShown_ = false;
        if (bannerOverlay) bannerOverlay(false, *banner_);
        AdHidden.Invoke(AdFormat::Banner);
    });
}

// On success exactly one of out.outcome and out.fill is set. On failure why holds the reason and
// out may be partly written, so use it only after true. The words "banner", "skip" fail with "has
// no outcome 'skip' for banner (no-fill or fill)".
bool LocalAdsService::ParseScript(const std::vector<std::string>& words, LocalAdsScript& out, std::string& why) {
    if (words.size() != 2) {
        why = "needs a format (rewarded, interstitial or banner) and an outcome";
        return false;
    }
    const std::string& format = words[0];
    const std::string& outcome = words[1];
    if (format == "rewarded") {
        out.format = AdFormat::Rewarded;
    } else if (format == "interstitial") {
        out.format = AdFormat::Interstitial;
    } else if (format == "banner") {
        out.format = AdFormat::Banner;
    } else {
        why = "has no format '" + format + "' (rewarded, interstitial or banner)";
        return false;
    }
    // Clears what an earlier parse may have left in a reused out, since ApplyScript acts on
    // whichever part is set.
    out.outcome.reset();
    out.fill.reset();
    if (outcome == "fill" || outcome == "no-fill") {
        out.fill = outcome == "fill";
        return true;
    }
    // Which endings each format has: only a rewarded ad can be closed early or pay; a banner
    // is only there or not.
    const char* allowed = out.format == AdFormat::Rewarded       ? "complete, skip, fail, double, no-fill or fill"
                          : out.format == AdFormat::Interstitial ? "complete, fail, no-fill or fill"
                                                                 : "no-fill or fill";
    const bool rewarded = out.format == AdFormat::Rewarded;
    const bool fullScreen = out.format != AdFormat::Banner;
    if (fullScreen && outcome == "complete") {
        out.outcome = LocalAdOutcome::Complete;
    } else if (fullScreen && outcome == "fail") {
        out.outcome = LocalAdOutcome::Fail;
    } else if (rewarded && outcome == "skip") {
        out.outcome = LocalAdOutcome::Skip;
    } else if (rewarded && outcome == "double") {
        out.outcome = LocalAdOutcome::Double;
    } else {
        why = "has no outcome '" + outcome + "' for " + format + " (" + allowed + ")";
        return false;
    }
    return true;
}

// The outcome applies to the next show that gets as far as NextOutcome, whereas the fill stays
// until another script replaces it. The part a script lacks keeps its earlier value.
void LocalAdsService::ApplyScript(const LocalAdsScript& script) {
    if (script.outcome) next_[Index(script.format)] = script.outcome;
    if (script.fill) fill_[Index(script.format)] = script.fill;
}

}  // namespace engine
