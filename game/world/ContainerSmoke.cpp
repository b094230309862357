/*
 * A smoke effect follows the play mode, the loaded save and the player's entry into the trigger,
 * with a flag in the slot's quest data remembering that it was put out. Free mode and the player's
 * entry both go through Clear, which lowers the flag and hides the effect. Other modes only show
 * the effect and leave the flag alone.
 */
#include "game/world/ContainerSmoke.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerManager.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

namespace {
QuestSystemPlayerData* Quests() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    // The slot owns the quest data, so callers fetch this pointer anew for each use. It is null
    // without a save system, a slot or quest data.
    return slot ? slot->Quests.get() : nullptr;
}
}  // namespace

void ContainerSmoke::SetFx(engine::GameObject* fx) { _fx = fx; }

void ContainerSmoke::Bind(bool on) {
    BindEvent(on, PlaymodeWindow::OnSetMode, this, ENGINE_METHOD(ContainerSmoke::OnSetPlaymode));
    BindEvent(on, TutorialUI::OnSetPlaymode, this, ENGINE_METHOD(ContainerSmoke::OnSetPlaymode));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ContainerSmoke::OnLoadSave));
}

void ContainerSmoke::OnEnable() { Bind(true); }
void ContainerSmoke::OnDisable() { Bind(false); }

void ContainerSmoke::Clear() {
    // The two steps are independent: without quest data the effect is still hidden, but nothing is
    // remembered.
    if (QuestSystemPlayerData* quests = Quests()) quests->Scene03ContainerSmokeIsActive = false;
    if (engine::GameObject* fx = _fx.Get()) fx->SetActive(false);
}

void ContainerSmoke::OnSetPlaymode(Playmodes playmode) {
    if (playmode == Playmodes::Free) {
        Clear();
    } else if (engine::GameObject* fx = _fx.Get()) {
        fx->SetActive(true);
    }
}

void ContainerSmoke::OnLoadSave(SaveData& data) {
    // A smoke the player already walked into stays out after a reload.
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // This handler only ever hides; a flag that is still true leaves the effect as it stands.
    if (slot && slot->Quests && !slot->Quests->Scene03ContainerSmokeIsActive)
        if (engine::GameObject* fx = _fx.Get()) fx->SetActive(false);
}

void ContainerSmoke::OnTriggerEnter(engine::Collider& other) {
    const QuestSystemPlayerData* quests = Quests();
    if (!quests || !quests->Scene03ContainerSmokeIsActive) return;
    // The parents are searched too, since the collider that enters may sit on a child of the
    // player's object.
    if (!other.gameObject()->GetComponentInParent<PlayerManager>()) return;
    Clear();
}
