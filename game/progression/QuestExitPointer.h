#pragma once
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/scenes/SceneNames.h"

namespace engine {
class Transform;
}
class MovePointer;
class Quest;

// Leads a player whose quest lies in another location to the right way out. A scene's table says
// which exit of this location leads toward each other location; when the quest system finds the
// current quest elsewhere, the HUD's arrow is set on the exit toward the quest's location, and a
// quest starting here, the end of the story or free play take it away.
class QuestExitPointer : public engine::Behaviour {
public:
    void SetPointer(MovePointer* pointer);
    void SetExit(SceneNames location, engine::Transform* exit);
    // The exit toward `location`, or nullptr when the table has none.
    engine::Transform* ExitToward(SceneNames location) const;

    void OnLeftLocation(const Quest* quest);
    void OnNewQuest(const Quest* quest, int number);
    void OnCompleteAllQuests();
    void OnSetPlaymode(Playmodes mode);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void RemoveTarget();

    engine::Ref<MovePointer> _pointer;
    std::map<SceneNames, engine::Ref<engine::Transform>> _exits;
};
