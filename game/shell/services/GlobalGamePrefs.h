#pragma once

// Keys of the stored preferences. Everything else the game keeps lives in the save file.
class GlobalGamePrefs {
public:
    // The chosen interface language name.
    static constexpr const char* Language = "Language";
    // A web payment still waiting for its result, and its product.
    static constexpr const char* YookassaLastPaymentId = "YookassaPaymentId";
    static constexpr const char* YookassaProductName = "YookassaProductName";
    // A pending order of the second web payment provider, and its product.
    static constexpr const char* XsollaLastOrderId = "XsollaOrderId";
    static constexpr const char* XsollaProductName = "XsollaProductName";
    // Set to 1 once the first country check has been scheduled.
    static constexpr const char* FirstLaunchCountry = "FirstLaunchCountry";
};
