/*
 * Clears the static open-screen flags and takes sibling index 1 at Start; a flag added later needs
 * clearing here too.
 */
#include "game/shell/windows/UIHandler.h"

#include "engine/core/Transform.h"

void UIHandler::ResetFlags() {
    _isInventoryOpen = false;
    _isShopOpen = false;
    _isConstructionShopOpen = false;
    _isSkillsWindowOpen = false;
    _isPauseOpen = false;
}

void UIHandler::Start() { transform()->SetSiblingIndex(1); }
