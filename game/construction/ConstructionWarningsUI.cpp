/*
 * Keeps the aim and the preview for the warning line; a new dummy replaces the old one, and
 * clearing it leaves the vision set.
 */
#include "game/construction/ConstructionWarningsUI.h"

#include "game/construction/ConstructionDummy.h"
#include "game/construction/ConstructionVision.h"

void ConstructionWarningsUI::SetVision(ConstructionVision* vision) { _vision = vision; }
void ConstructionWarningsUI::SetDummy(ConstructionDummy* dummy) { _dummy = dummy; }
void ConstructionWarningsUI::ClearDummy() { _dummy = nullptr; }
ConstructionDummy* ConstructionWarningsUI::Dummy() const { return _dummy.Get(); }
