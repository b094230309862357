#pragma once
// The small parts every mini game's scene object is built from: children placed in their parent,
// the station's sheet metal, the close-up camera and light, and the items a game asks for. One
// place, so the padlock, the safe, the cable board, the ice hole and what follows look and behave
// alike at a close-up.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/minigames/MiniGame.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class PrefabContext;
class VirtualCamera;
}  // namespace engine

// The layer of the collider the player's view focuses on a mini game's object.
inline constexpr int MiniGameLayer = 12;
// A close-up camera's priority: above the player's camera rig, so it takes the view while the game
// is open.
inline constexpr int CloseUpPriority = 20;

// An empty child of `parent` at `at`, turned by `euler` (degrees).
engine::GameObject* MiniGameEmpty(const std::string& name, engine::GameObject* parent, engine::Vector3 at,
                                  engine::Vector3 euler = {});

// A material of `colour` with the station's sheet metal on it, one copy every `repeat` metres (the
// plain colour where the texture is missing).
std::shared_ptr<engine::Material> MetalMaterial(engine::Color colour, const std::string& name, float repeat);

// A virtual camera child of `root` at `at` looking along `euler`, at the close-up priority.
engine::VirtualCamera* CloseUpCamera(engine::GameObject* root, engine::Vector3 at, engine::Vector3 euler, float fov,
                                     float nearClip = 0.02f);

// The close-up light, dark until the game opens: a point light child "CloseUpLight" and, on the
// root, the animator ("CloseUpLight", bool "Appear") that fades it in over 0.5 s and out over 0.3 s.
// A missing controller is logged under `logTag`.
engine::Animator* CloseUpLight(engine::GameObject* root, engine::Vector3 at, engine::Color colour, float range,
                               const std::string& logTag = "[MiniGame]");

// The items a game asks for, from the value "items": [{"item": "Knife", "count": 1}] (count 1 when
// left out); an unknown name is logged under `logTag` and left out.
MiniGameItemNeeds ReadItemNeeds(engine::PrefabContext& ctx, const std::string& logTag = "[MiniGame]");
