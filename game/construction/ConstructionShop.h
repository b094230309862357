#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The shop of construction kits, reached from the construction mode. Its window is not built yet:
// asking for it is logged and opens nothing, so the mode never waits on a window that cannot close.
class ConstructionShop : public engine::Behaviour {
public:
    static inline engine::Event<> OnOpenConstructionShop;
    static inline engine::Event<> OnCloseConstructionShop;

    void Init();
    int TimesAsked() const { return _timesAsked; }

private:
    int _timesAsked = 0;
};
