#pragma once
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "game/player/UpdateRayTypes.h"
#include "game/player/VisionTypes.h"

// One ray of the player's sight. The file names the layers the ray hits ("Layer", a list of
// layer names); `Layer` is their mask, made when the settings are read.
struct VisionData {
    VisionTypes Type = VisionTypes::Default;
    std::vector<std::string> LayerNames;
    engine::LayerMask Layer;
    UpdateRayTypes UpdateType = UpdateRayTypes::Rarely;
    // Metres, counted from one metre behind the camera, where the rays start.
    float Length = 3.0f;
    // A hit must also be the first thing the default ray meets on the way.
    bool UseDefaultOcclusionCheck = false;
    bool Active = true;

    // The mask of `LayerNames`; an unknown name is logged and left out.
    void ResolveLayer();

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Layer", LayerNames);
        a("UpdateType", UpdateType);
        a("Length", Length);
        a("UseDefaultOcclusionCheck", UseDefaultOcclusionCheck);
        a("Active", Active);
    }
};

// content/settings/Vision.json: the ray list, in the order the rays are cast, and the seconds of
// looking before an automatic pick-up.
struct VisionSettings {
    std::vector<VisionData> Visions;
    float PickupDelay = 1.0f;

    static VisionSettings Load();
    void OnLoaded();

    template <class A>
    void Serialize(A& a) {
        a("Visions", Visions);
        a("PickupDelay", PickupDelay);
    }
};
