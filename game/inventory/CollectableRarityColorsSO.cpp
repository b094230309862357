/*
 * Loads the colour table and answers questions about a rarity from it. The look-ups rest on Find,
 * a scan that stops at the first match, and a rarity without an entry falls back to white or
 * "Default" instead of failing.
 */
#include "game/inventory/CollectableRarityColorsSO.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"

CollectableRarityColorsSO CollectableRarityColorsSO::Load() {
    CollectableRarityColorsSO table;
    engine::LoadSettings(table, "CollectableRarityColorsSO");
    return table;
}

const CollectableRarityColors* CollectableRarityColorsSO::Find(WheelRarity rarity) const {
    for (const CollectableRarityColors& entry : RarityColors)
        if (entry.Rarity == rarity) return &entry;
    return nullptr;
}

engine::Color CollectableRarityColorsSO::GetColor(WheelRarity rarity) const {
    const CollectableRarityColors* entry = Find(rarity);
    return entry ? entry->Color : engine::Color::white();
}

std::string CollectableRarityColorsSO::GetHEXColor(WheelRarity rarity) const {
    const engine::Color c = GetColor(rarity);
    // Each channel held inside 0..1 (a NaN reads as 0) and rounded to a byte.
    auto byte = [](float v) {
        const float held = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
        // Rounded, not cut off: 0.5 gives 127.5, which becomes 128 and prints as 80.
        return static_cast<unsigned>(std::lround(held * 255.0f));
    };
    // Eight digits and the closing zero; no channel exceeds 255, so each takes exactly two digits.
    char text[9];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

std::string CollectableRarityColorsSO::GetLocalizedName(WheelRarity rarity) const {
    if (!Find(rarity)) return "Default";
    return engine::Localization::Current().Get("Rarity_Name_" + std::string(engine::EnumName(rarity)));
}
