/*
 * Reads a country code from a reply by checking size, JSON shape and letters in turn, giving
 * nullopt at the first check that fails.
 */
#include "game/shell/save/LocationData.h"

#include "engine/core/Json.h"

std::optional<LocationData> LocationData::FromReply(std::string_view body) {
    // Checked before parsing, so an oversized body costs no parse work.
    if (body.empty() || body.size() > MaxReplyBytes) return std::nullopt;
    engine::Json json;
    try {
        json = engine::Json::Parse(body);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!json.IsObject()) return std::nullopt;
    const engine::Json* code = json.Find("country_code");
    if (!code || !code->IsString()) return std::nullopt;
    const std::string& text = code->AsString();
    if (text.size() < 2 || text.size() > 3) return std::nullopt;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    // Letter case is kept as received: "de" and "DE" both pass and stay different strings.
    return LocationData{text};
}
