#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTypes.h"

// A readable note's texts (localisation keys) and how its description is set.
struct NoteData {
    std::string HeaderCode;
    std::string DescriptionCode;
    std::string OkButtonCode;
    engine::TextAnchor DescriptionAlignment = engine::TextAnchor::MiddleCenter;
};

// A note lying in the world; reading it shows its window. So far only the events: the one the HUD
// hears, and the one that names the note read (nothing raises it until notes lie in the world).
class Note : public engine::Behaviour {
public:
    static inline engine::Event<const NoteData&> OnShowNote;
    static inline engine::Event<const std::string&> OnNoteOpened;
};
