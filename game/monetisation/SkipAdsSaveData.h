#pragma once

// The skip-ad tokens the player owns, shared by all slots. No token can be bought yet, so the
// record answers "no token" to the ads system's questions.
class SkipAdsSaveData {
public:
    // The unlimited pack: never owned until the packs are sold.
    bool IsInfiniteSkipAds = false;

    // Creates its token list when a file left it out; changes nothing else.
    void EnsureInitialized() {}

    // Whether a rewarded ad can be replaced by a token now.
    bool HasSkipAds() const { return IsInfiniteSkipAds; }
    // Spends one token (none with the unlimited pack); false when there is none to spend.
    bool TryToUseSkipAds() { return IsInfiniteSkipAds; }

    template <class A>
    void Serialize(A&) {}
};
