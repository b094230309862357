/*
 * Works out the device's language and region from locale text and checks whether a network
 * interface is up. The constructor reads the locale from the environment once and passes it
 * through Parse, which splits it into language, script and region; later changes to the
 * environment have no effect. SetLanguage can replace the language afterwards, by game name or by
 * locale. Reachability scans the system's interfaces, unless an override is set or a recent result
 * is still cached.
 */
#include "engine/services/LocalDeviceInfoService.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::array<const char*, 15> kLanguageNames = {
    "English",  "Russian",  "German",  "Ukrainian", "ChineseSimplified",
    "ChineseTraditional", "French", "Spanish", "Italian", "Portuguese",
    "Japanese", "Korean",   "Turkish", "Polish",    "Thai"};

struct LanguageCode {
    const char* code;
    const char* name;
};

// Has no entry for ChineseTraditional: one code can't tell the two Chinese forms apart, so
// LanguageFromLocale decides "zh" before it reaches this table. The "zh" row is what makes
// SetLanguage accept the code.
constexpr std::array<LanguageCode, 14> kLanguageCodes = {{{"en", "English"},
                                                          {"ru", "Russian"},
                                                          {"de", "German"},
                                                          {"uk", "Ukrainian"},
                                                          {"fr", "French"},
                                                          {"es", "Spanish"},
                                                          {"it", "Italian"},
                                                          {"pt", "Portuguese"},
                                                          {"ja", "Japanese"},
                                                          {"ko", "Korean"},
                                                          {"tr", "Turkish"},
                                                          {"pl", "Polish"},
                                                          {"th", "Thai"},
                                                          {"zh", "ChineseSimplified"}}};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower on a negative char, such as a UTF-8 byte, is undefined.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool AllAlpha(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "Hant", "TW"}. Separators may be '_' or '-'.
struct LocaleParts {
    std::string language;  // lower case
    std::string script;    // as written, e.g. "Hans"
    std::string region;    // upper case
};

LocaleParts Parse(std::string_view locale) {
    LocaleParts parts;
    auto cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // With <= an empty text still gives one empty piece, and so does a trailing separator. "pt_BR"
    // gives "pt" from 0 to 2, then "BR" from 3 to 5, and start becomes 6, which ends the loop.
    while (start <= locale.size()) {
        size_t end = locale.find_first_of("_-", start);
        if (end == std::string_view::npos) end = locale.size();
        pieces.push_back(locale.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.empty()) return parts;
    parts.language = Lower(pieces[0]);
    for (size_t i = 1; i < pieces.size(); ++i) {
        auto p = pieces[i];
        // Length tells the parts apart: four letters are a script, kept in lower case for the
        // comparison in LanguageFromLocale, and the first two-letter piece is the region. Other
        // pieces, such as the digits in "es_419", are ignored.
        if (p.size() == 4 && AllAlpha(p))
            parts.script = Lower(p);
        else if (p.size() == 2 && AllAlpha(p) && parts.region.empty())
            parts.region = Upper(p);
    }
    return parts;
}

}  // namespace

LocalDeviceInfoService::LocalDeviceInfoService() {
    std::string locale = LocaleFromEnvironment();
    language_ = LanguageFromLocale(locale);
    region_ = RegionFromLocale(locale);
}

std::string LocalDeviceInfoService::LocaleFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    return "C";
}

std::string LocalDeviceInfoService::LanguageFromLocale(std::string_view locale) {
    LocaleParts parts = Parse(locale);
    if (parts.language == "zh") {
        // The script wins over the region: "zh_Hans_HK" is simplified although HK alone would give
        // traditional.
        if (parts.script == "hant") return "ChineseTraditional";
        if (parts.script == "hans") return "ChineseSimplified";
        if (parts.region == "TW" || parts.region == "HK" || parts.region == "MO")
            return "ChineseTraditional";
        return "ChineseSimplified";
    }
    for (auto& entry : kLanguageCodes)
        if (parts.language == entry.code) return entry.name;
    return "English";
}

std::string LocalDeviceInfoService::RegionFromLocale(std::string_view locale) {
    return Parse(locale).region;
}

std::string LocalDeviceInfoService::CanonicalLanguageName(std::string_view text) {
    std::string wanted = Lower(text);
    for (const char* name : kLanguageNames)
        if (Lower(name) == wanted) return name;
    return {};
}

bool LocalDeviceInfoService::SetLanguage(std::string_view nameOrLocale) {
    if (std::string name = CanonicalLanguageName(nameOrLocale); !name.empty()) {
        language_ = name;
        return true;
    }
    LocaleParts parts = Parse(nameOrLocale);
    bool known = false;
    // LanguageFromLocale answers English for codes it doesn't know, so the code is checked here
    // first; otherwise "xx" would switch the language to English instead of being refused.
    for (auto& entry : kLanguageCodes)
        if (parts.language == entry.code) known = true;
    if (!known) {
        Log::Warning("[LocalDeviceInfoService] unknown language \"" + std::string(nameOrLocale) +
                     "\": keeping " + language_);
        return false;
    }
    language_ = LanguageFromLocale(nameOrLocale);
    return true;
}

NetworkReachability LocalDeviceInfoService::Reachability() const {
    if (reachabilityOverride_) return *reachabilityOverride_;
    // Callers may poll every frame; the interface list changes far more slowly than that.
    auto now = std::chrono::steady_clock::now();
    if (reachabilityChecked_ && now - reachabilityCheckedAt_ < std::chrono::seconds(2))
        return cachedReachability_;
    // Marked before the query, so a failed getifaddrs is also cached as NotReachable and isn't
    // retried for two seconds.
    reachabilityChecked_ = true;
    reachabilityCheckedAt_ = now;
    cachedReachability_ = NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return cachedReachability_;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface may have no address, and reading its family would then dereference null.
        if (!i->ifa_addr) continue;
        int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = i->ifa_flags;
        if ((flags & IFF_LOOPBACK) || !(flags & IFF_UP) || !(flags & IFF_RUNNING)) continue;
        cachedReachability_ = NetworkReachability::LAN;
        // One match is enough. Leaving by break rather than return lets freeifaddrs release the
        // list.
        break;
    }
    freeifaddrs(list);
    return cachedReachability_;
}


}  // namespace engine
