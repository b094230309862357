/*
 * While enabled, listens to the quest system and to two sources of play-mode changes, and turns
 * each event into either a target for the pointer or its removal. A quest in another location is
 * looked up in the exit table by its QuestScene; the other events share one removal path. Pointer
 * and exits are refs read again at each event, and without a pointer every event does nothing.
 */
#include "game/progression/QuestExitPointer.h"

#include "engine/core/Transform.h"
#include "game/progression/MovePointer.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"

void QuestExitPointer::SetPointer(MovePointer* pointer) { _pointer = pointer; }

// A null exit erases the location's entry; a second call for one location replaces the first.
void QuestExitPointer::SetExit(SceneNames location, engine::Transform* exit) {
    if (exit)
        _exits[location] = exit;
    else
        _exits.erase(location);
}

engine::Transform* QuestExitPointer::ExitToward(SceneNames location) const {
    const auto found = _exits.find(location);
    return found == _exits.end() ? nullptr : found->second.Get();
}

void QuestExitPointer::OnEnable() { Bind(true); }
void QuestExitPointer::OnDisable() { Bind(false); }

void QuestExitPointer::Bind(bool on) {
    BindEvent(on, QuestSystem::OnLeftLocation, this, ENGINE_METHOD(QuestExitPointer::OnLeftLocation));
    BindEvent(on, QuestSystem::OnNewQuest, this, ENGINE_METHOD(QuestExitPointer::OnNewQuest));
    BindEvent(on, QuestSystem::OnCompleteAllQuests, this, ENGINE_METHOD(QuestExitPointer::OnCompleteAllQuests));
    BindEvent(on, PlaymodeWindow::OnSetMode, this, ENGINE_METHOD(QuestExitPointer::OnSetPlaymode));
    BindEvent(on, TutorialUI::OnSetPlaymode, this, ENGINE_METHOD(QuestExitPointer::OnSetPlaymode));
}

void QuestExitPointer::OnLeftLocation(const Quest* quest) {
    MovePointer* pointer = _pointer.Get();
    if (!pointer || !quest) return;
    // With no exit for that location the old target is removed, so the arrow cannot keep showing
    // the way of an earlier quest.
    if (engine::Transform* exit = ExitToward(quest->QuestScene))
        pointer->SetTarget(exit);
    else
        pointer->RemoveTarget();
}

void QuestExitPointer::RemoveTarget() {
    if (MovePointer* pointer = _pointer.Get()) pointer->RemoveTarget();
}

void QuestExitPointer::OnNewQuest(const Quest*, int) { RemoveTarget(); }
void QuestExitPointer::OnCompleteAllQuests() { RemoveTarget(); }

void QuestExitPointer::OnSetPlaymode(Playmodes mode) {
    if (mode == Playmodes::Free) RemoveTarget();
}
