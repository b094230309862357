#pragma once
#include "engine/core/GameObject.h"
#include "game/monetisation/AdsSystem.h"

namespace kvtest {

// The start-up scene's ads system over the installed ads service. With the test double's answers
// on the next drain, it has started and loaded a frame or two later.
inline AdsSystem* StartAdsSystem() { return engine::GameObject::Create("AdsSystem")->AddComponent<AdsSystem>(); }

}  // namespace kvtest
