/*
 * Joins the prefix and the version from the device service once, at Start.
 */
#include "game/shell/windows/GameVersionView.h"

#include <string>

#include "engine/services/Services.h"
#include "engine/ui/Text.h"

void GameVersionView::Start() {
    if (auto* text = _versionText.Get()) text->SetText(std::string(Prefix) + engine::Services::Device().AppVersion());
}
