/*
 * Starts from the fallback palette and overwrites just the fields whose property the material has,
 * so a material may set a few colours and leave the rest.
 */
#include "engine/render/SkyPalette.h"

#include "engine/render/Material.h"

namespace engine {

namespace {
// Leaves the target untouched when the property is absent. The field's type picks the overload,
// and with it GetColor or GetFloat.
void Read(const Material& m, const char* property, Color& into) {
    if (m.HasProperty(property)) into = m.GetColor(property);
}
void Read(const Material& m, const char* property, float& into) {
    if (m.HasProperty(property)) into = m.GetFloat(property);
}
}  // namespace

SkyPalette SkyPalette::From(const Material& m) {
    SkyPalette p;
    Read(m, "_HorizonDayColor", p.horizonDay);
    Read(m, "_MidDayColor", p.midDay);
    Read(m, "_ZenithDayColor", p.zenithDay);
    Read(m, "_SunsetColor", p.sunset);
    Read(m, "_SunsetSecondaryColor", p.sunsetSecondary);
    Read(m, "_HorizonNightColor", p.horizonNight);
    Read(m, "_MidNightColor", p.midNight);
    Read(m, "_ZenithNightColor", p.zenithNight);
    Read(m, "_TwilightStart", p.twilightStart);
    Read(m, "_NightStart", p.nightStart);
    return p;
}

}  // namespace engine
