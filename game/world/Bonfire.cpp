#include "game/world/Bonfire.h"

#include <algorithm>

#include "engine/text/Localization.h"
#include "game/shell/EventBinding.h"
#include "game/shell/time/TimeSystem.h"

Bonfire::Bonfire() {
    _type = InteractableTypes::Bonfire;
    _interaction = InteractionTypes::BonfireFuel;
}

std::string Bonfire::GetCursorName() const {
    const char* key = _bonfireType == BonfireTypes::Furnace     ? "Cursor_Furnace"
                      : _bonfireType == BonfireTypes::Fireplace ? "Cursor_Fireplace"
                                                                : "Cursor_Bonfire";
    return engine::Localization::Current().Get(key);
}

void Bonfire::SetMaxHealth(float minutes) {
    _maxHealth = std::max(0.0f, minutes);
    _health = std::min(_health, _maxHealth);
}

void Bonfire::SetHealth(float minutes) { _health = std::clamp(minutes, 0.0f, _maxHealth); }

void Bonfire::OnEnable() { BindEvent(true, TimeSystem::OnNewMinute, this, ENGINE_METHOD(Bonfire::OnNewMinute)); }
void Bonfire::OnDisable() { BindEvent(false, TimeSystem::OnNewMinute, this, ENGINE_METHOD(Bonfire::OnNewMinute)); }

void Bonfire::OnNewMinute(int) { _health = std::max(0.0f, _health - 1.0f); }
