#pragma once
#include <string>

// content/settings/InternetConnectionSettings.json: where the country lookup and the connectivity
// probe go, and how often the connection is checked. The addresses are settings so that no build
// carries them.
struct InternetConnectionSettings {
    // The IP-geolocation service's JSON endpoint (path "/json/"), read for "country_code".
    std::string CountryLookupUrl;
    // The same service's root, asked with HEAD while the game believes it is offline.
    std::string ConnectivityProbeUrl;
    float CheckConnectPerSeconds = 10.0f;

    template <class A>
    void Serialize(A& a) {
        a("CountryLookupUrl", CountryLookupUrl);
        a("ConnectivityProbeUrl", ConnectivityProbeUrl);
        a("CheckConnectPerSeconds", CheckConnectPerSeconds);
        a.CheckRange("CheckConnectPerSeconds", CheckConnectPerSeconds, 0.5f, 3600.0f, 10.0f);
    }
};
