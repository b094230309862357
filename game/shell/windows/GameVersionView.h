/*
 * Keeps a reference to a label that must be set before Start, the one point where the version text
 * is written.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Shows the game's version as "v. 1.4.2".
class GameVersionView : public engine::Behaviour {
public:
    static constexpr const char* Prefix = "v. ";

    void SetVersionText(engine::Text* text) { _versionText = text; }
    void Start() override;

private:
    engine::Ref<engine::Text> _versionText;
};
