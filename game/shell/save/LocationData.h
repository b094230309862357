#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the game reads of the IP lookup's reply: only the country. The reply comes from the
// network and decides payment providers, so it is read strictly: a small JSON object whose
// "country_code" is a string of two or three letters; anything else is no answer.
struct LocationData {
    static constexpr std::size_t MaxReplyBytes = 4096;

    std::string country_code;

    static std::optional<LocationData> FromReply(std::string_view body);
};
