#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ConstructionDummy;
class ConstructionVision;

// The warning line under the construction screen's cards: it knows the preview and the aim. What
// it says about them comes later; for now it keeps them and says nothing.
class ConstructionWarningsUI : public engine::Behaviour {
public:
    void SetVision(ConstructionVision* vision);
    void SetDummy(ConstructionDummy* dummy);
    void ClearDummy();
    void ShowUndestroyableReason(const std::string& objectName) { _lastReason = objectName; }

    ConstructionDummy* Dummy() const;
    const std::string& LastReason() const { return _lastReason; }

private:
    engine::Ref<ConstructionVision> _vision;
    engine::Ref<ConstructionDummy> _dummy;
    std::string _lastReason;
};
