#include "game/shell/save/SaveRepair.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/shell/save/SaveSystem.h"

namespace {

// The tree is applied on the main thread only, one record inside another.
std::vector<std::string>& Parts() {
    static std::vector<std::string> parts;
    return parts;
}

}  // namespace

SaveRepairScope::SaveRepairScope(std::string part) { Parts().push_back(std::move(part)); }

SaveRepairScope::~SaveRepairScope() { Parts().pop_back(); }

std::string SaveRepairScope::Path() {
    std::string path;
    for (const std::string& part : Parts()) {
        if (!path.empty() && !part.starts_with('[')) path += '.';
        path += part;
    }
    return path;
}

void ReportSaveRepair(std::string_view source, const std::string& what) {
    const std::string path = SaveRepairScope::Path();
    engine::Log::Warning("[" + std::string(source) + "] " + what + (path.empty() ? "" : " (at " + path + ")"));
    if (SaveSystem* saves = SaveSystem::Instance()) saves->KeepOriginalBeforeNextWrite();
}
