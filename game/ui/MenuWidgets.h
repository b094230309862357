#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Slider;
class Text;
class World;
}  // namespace engine

class SwitchButton;

// The pieces the menus (pause, main menu, save slots, settings) are built from, so that every
// menu's buttons, switches and sliders look and answer alike. Positions are from the parent's
// centre, in reference pixels.
namespace menu {

// The text of `key` when the table has it, else the English fallback as it stands (a missing key
// must not put the key itself, or another language, on a menu).
std::string LocalizedOr(const char* key, const char* fallback);
// A unit word ("h", "min") without the spacing the table may give it for the screens that glue
// units to their numbers.
std::string Unit(const char* key);

// The click and light pulse every menu button gives.
void Feedback();

// Light ink on the menus' dark cards.
inline const engine::Color Ink(0.93f, 0.95f, 0.98f, 1.0f);
inline const engine::Color Muted(0.66f, 0.72f, 0.8f, 1.0f);
inline const engine::Color Card(0.09f, 0.12f, 0.17f, 1.0f);
inline const engine::Color Plain(0.22f, 0.3f, 0.4f, 1.0f);
inline const engine::Color Go(0.2f, 0.55f, 0.34f, 1.0f);
inline const engine::Color Warn(0.62f, 0.24f, 0.2f, 1.0f);

// A screen canvas `name` at sorting order `order` with a full-screen "Window" whose group starts
// hidden (see Window); returns the window, its group through `group`.
engine::GameObject* HiddenWindow(engine::World& world, const std::string& name, int order,
                                 engine::CanvasGroup*& group);
// A full-screen dim with a rounded card of `size` in its middle; returns the card.
engine::GameObject* DimmedCard(engine::World& world, engine::GameObject* window, engine::Vector2 size,
                               float dim = 0.55f);
// A label whose text is the localisation of `key` (none: set by code).
engine::Text* Label(engine::World& world, const std::string& name, engine::GameObject* parent, engine::Vector2 at,
                    engine::Vector2 size, int fontSize, const std::string& key = "",
                    engine::Color colour = Ink);
// A rounded button with a caption (localised from `key` when one is given).
engine::Button* TextButton(engine::World& world, const std::string& name, engine::GameObject* parent,
                           engine::Vector2 at, engine::Vector2 size, engine::Color colour, const std::string& key,
                           int fontSize = 24, engine::Text** caption = nullptr);
// An on/off switch with its label on the left: the row is `width` wide.
SwitchButton* Switch(engine::World& world, const std::string& name, engine::GameObject* parent, engine::Vector2 at,
                     float width, const std::string& key);
// A horizontal slider of whole numbers from `min` to `max`, its label above-left and its value
// text at the right end (returned through `value`).
engine::Slider* Slider(engine::World& world, const std::string& name, engine::GameObject* parent, engine::Vector2 at,
                       float width, const std::string& key, float min, float max, engine::Text** value);

}  // namespace menu
