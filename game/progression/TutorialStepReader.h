#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "game/progression/TutorialStateSetting.h"

namespace engine {
class GameObject;
class Json;
}  // namespace engine
class ItemsContent;
class TutorialTrigger;

// Reads a tutorial scene's authored step list. A step's fields carry their record's names; scene
// objects are object paths, items are item names. A fault in one field is logged once, naming the
// scene, the step and the field, and the rest of the list is still read: a player is better served
// by a tutorial with one odd step than by none.
class TutorialStepReader {
public:
    // A scene object a step names, filled in once the scene exists.
    struct PendingReference {
        std::size_t step = 0;
        std::string path;
        std::function<void(TutorialStateSetting&, engine::GameObject*)> apply;
    };

    TutorialStepReader(std::string scene, const ItemsContent& items);

    std::vector<TutorialStateSetting> ReadList(const engine::Json& list);
    const std::vector<PendingReference>& References() const { return _references; }
    int Problems() const { return _problems; }

    // Trigger steps whose state no trigger of the scene carries could never end; logged.
    static int CheckTriggers(const std::string& scene, const std::vector<TutorialStateSetting>& states,
                             const std::vector<TutorialTrigger*>& triggers);

private:
    TutorialStateSetting ReadStep(const engine::Json& step, std::size_t index);
    void Warn(std::size_t index, const TutorialStateSetting& step, const std::string& field, const std::string& message);
    const Item* ReadItem(const engine::Json& value, std::size_t index, const TutorialStateSetting& step,
                         const std::string& field);
    void Reference(const engine::Json& record, const char* key, std::size_t index, const std::string& field,
                   std::function<void(TutorialStateSetting&, engine::GameObject*)> apply);

    std::string _scene;
    const ItemsContent& _items;
    std::vector<PendingReference> _references;
    int _problems = 0;
};
