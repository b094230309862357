#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/ui/PointerTypes.h"

// The icon one kind of pointer shows: an engine sprite name.
struct Pointers {
    PointerTypes Type = PointerTypes::Default;
    std::string Icon;
    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Icon", Icon);
    }
};

// The look of the target pointers: the icon per kind and how a pointer grows, fades and labels
// itself with distance. content/settings/PointerSettingsSO.json.
class PointerSettingsSO {
public:
    // What a kind without an entry shows, so a pointer is never an invisible box.
    static constexpr const char* DefaultIcon = "ring";

    std::vector<::Pointers> Pointers;
    // Icon scale and alpha factor at distance 0 (x) and at MaxDistance or more (y).
    engine::Vector2 ScaleRange{1.0f, 0.6f};
    engine::Vector2 AlphaRange{1.0f, 0.6f};
    float MaxDistance = 60.0f;
    float MarkerAlpha = 1.0f;
    float MeterCoefficient = 1.0f;
    float MetersToHideText = 3.0f;

    // The first entry of that kind, in list order; a kind without one takes DefaultIcon, logged
    // once per kind.
    const std::string& GetIcon(PointerTypes type) const;

    static PointerSettingsSO Load();

    template <class A>
    void Serialize(A& a) {
        a("Pointers", Pointers);
        a("ScaleRange", ScaleRange);
        a("AlphaRange", AlphaRange);
        a("MaxDistance", MaxDistance);
        a("MarkerAlpha", MarkerAlpha);
        a("MeterCoefficient", MeterCoefficient);
        a("MetersToHideText", MetersToHideText);
    }

private:
    mutable std::vector<bool> _reported;
};
