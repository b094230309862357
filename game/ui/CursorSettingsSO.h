#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "game/player/CursorIconTypes.h"

// The look cursor's icon for one kind of focus: an engine sprite, its tint and its size.
struct CursorImageData {
    CursorIconTypes Type = CursorIconTypes::Empty;
    std::string Icon = "circle";
    engine::Color Tint{1, 1, 1, 1};
    engine::Vector2 Size{8, 8};
    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Icon", Icon);
        a("Tint", Tint);
        a("Size", Size);
    }
};

// Which icon and size the HUD's look cursor takes for each kind of focused object; the entries
// are addressed by the CursorIconTypes value, in that order. content/settings/CursorSettingsSO.json.
class CursorSettingsSO {
public:
    std::vector<CursorImageData> Data;
    float ChangeSizeDuration = 0.3f;

    // An entry the list lacks answers the default look (a small dark dot), logged once per type.
    const CursorImageData& Get(CursorIconTypes type) const;
    const std::string& GetIcon(CursorIconTypes type) const { return Get(type).Icon; }
    engine::Vector2 GetSize(CursorIconTypes type) const { return Get(type).Size; }

    static CursorSettingsSO Load();

    template <class A>
    void Serialize(A& a) {
        a("Data", Data);
        a("ChangeSizeDuration", ChangeSizeDuration);
    }

private:
    mutable std::vector<bool> _reported;
};
