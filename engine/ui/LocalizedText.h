#pragma once
#include <string>

#include "engine/ui/UIBehaviour.h"

namespace engine {

// Fills the Text on its object from the localisation table by key, when enabled and whenever the
// language changes (RefreshAll).
class LocalizedText : public UIBehaviour {
public:
    const std::string& key() const { return key_; }
    void SetKey(std::string key);
    void Refresh();
    // Re-reads every enabled LocalizedText of the current World (after a language change).
    static void RefreshAll();

    void OnEnable() override;

private:
    std::string key_;
};

}  // namespace engine
