#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"

namespace engine {
class Image;
}

enum class UIMaskTypes { Frozen = 0, Damage = 1, Crawl = 2 };
ENGINE_ENUM_NAMES(UIMaskTypes, Frozen, Damage, Crawl)

// One full-screen mask: the image, the seconds of each fade and the alpha it shows at.
struct UIMasks {
    UIMaskTypes Type = UIMaskTypes::Frozen;
    engine::Ref<engine::Image> Mask;
    float AnimationTime = 0.5f;
    float Alpha = 1.0f;
    // Shown, or still fading out.
    bool IsShowed = false;
    // Times it was shown since the scene started (for scene dumps: a flash is over in 1.5 s).
    int TimesShown = 0;
};

// The screen masks over the HUD: frost while the body freezes or stands in a freezing zone, a
// short red flash for a hurt from outside, and the darkened edges of a crouch. A mask is asked
// for again only after its fade-out has ended, so a second hit during a flash does not lengthen
// it. The list is addressed by UIMaskTypes: frost, damage, crawl.
class UIMask : public engine::Behaviour {
public:
    static constexpr float DamageShowTime = 1.5f;

    void SetMasks(std::vector<UIMasks> masks);
    const UIMasks* Get(UIMaskTypes type) const;

    // Refused during the tutorial and while the mask is shown.
    void TryToShowMask(UIMaskTypes type);
    // Always runs, shown or not.
    void TryToHideMask(UIMaskTypes type);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    UIMasks* Find(UIMaskTypes type);
    void OnChangeMaskStatus(bool freezing);
    void OnEnterFreezeZone() { TryToShowMask(UIMaskTypes::Frozen); }
    void OnExitFreezeZone() { TryToHideMask(UIMaskTypes::Frozen); }
    void OnGettingOutsideDamage() { TryToShowMask(UIMaskTypes::Damage); }
    void OnSit(float) { TryToShowMask(UIMaskTypes::Crawl); }
    void OnStand(float) { TryToHideMask(UIMaskTypes::Crawl); }

    std::vector<UIMasks> _masks;
};
