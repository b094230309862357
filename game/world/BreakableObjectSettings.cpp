#include "game/world/BreakableObjectSettings.h"

#include "engine/text/Localization.h"

std::string BreakableObjectSettings::GetLocalName() const {
    return engine::Localization::Current().Get(ObjectName);
}
