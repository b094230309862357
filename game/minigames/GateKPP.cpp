/*
 * Keeps a gate's open state in a record shared with the save slot, and makes the two leaves and
 * the button follow it. A press travels through the button's static event to Open, which marks the
 * record, slides the leaves and saves. Free mode and the delayed start put the leaves in place at
 * once instead. The button is refreshed after each of these changes, since it works only while the
 * gate can still be opened.
 */
#include "game/minigames/GateKPP.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "game/minigames/GateData.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"

// ----- button ------------------------------------------------------------------------------------

void GakeKPPButton::Initialize(bool status) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(status);
    if (engine::Light* light = _light.Get()) light->SetEnabled(status);
}

bool GakeKPPButton::IsLit() const {
    const engine::Light* light = _light.Get();
    return light && light->enabled();
}

std::string GakeKPPButton::GetName() { return engine::Localized(NameKey); }

void GakeKPPButton::Interact() {
    // The base interaction runs before the listeners do. The event is static and carries no
    // sender, so a press reaches every gate that is bound at that time.
    Interactable::Interact();
    OnPressGateButton.Invoke();
}

// ----- gate --------------------------------------------------------------------------------------

void GateKPP::SetParts(const Parts& parts) {
    _button = parts.button;
    _moveableRightPart = parts.rightPart;
    _moveableLeftPart = parts.leftPart;
    _targetRightPoint = parts.rightPoint;
    _targetLeftPoint = parts.leftPoint;
    _gateSource = parts.gateSource;
}

bool GateKPP::IsOpen() const { return _data && _data->IsOpen; }

// Copies local positions, so a leaf and its point need parents with the same frame to coincide. A
// leaf without its point stays where it is.
void GateKPP::PutLeavesOpen() {
    if (engine::Transform* leaf = _moveableRightPart.Get())
        if (engine::Transform* point = _targetRightPoint.Get()) leaf->SetLocalPosition(point->localPosition());
    if (engine::Transform* leaf = _moveableLeftPart.Get())
        if (engine::Transform* point = _targetLeftPoint.Get()) leaf->SetLocalPosition(point->localPosition());
}

void GateKPP::RefreshButtonState() {
    // Without a record the button is off, as it is once the gate is open.
    if (GakeKPPButton* button = _button.Get()) button->Initialize(_isActive && _data && !_data->IsOpen);
}

void GateKPP::Open() {
    // A second press ends here, so the slide, the sound and the save happen once.
    if (!_data || _data->IsOpen || !_isActive) return;
    // Set before the leaves move, so a save or a press during the slide already finds the gate
    // open.
    _data->IsOpen = true;
    const bool sound = Settings::Current().Sound;
    if (engine::AudioSource* source = _gateSource.Get(); source && sound) source->Play();
    if (engine::Transform* point = _targetRightPoint.Get())
        StartRoutine(KVQLibrary::LocalLinearMovement(_moveableRightPart, point->localPosition(), _movingTime));
    if (engine::Transform* point = _targetLeftPoint.Get())
        StartRoutine(KVQLibrary::LocalLinearMovement(_moveableLeftPart, point->localPosition(), _movingTime));
    // Waits as long as the slide takes. The setting is read again because it can change in the
    // meantime.
    Invoke("DisableSound", _movingTime, [this] {
        if (!Settings::Current().Sound) return;
        if (engine::AudioSource* source = _gateSource.Get()) source->SetEnabled(false);
    });
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
}

void GateKPP::OnPressGateButton() {
    Open();
    RefreshButtonState();
}

void GateKPP::OnSetMode(Playmodes mode) {
    // Free mode opens the gate whether or not _isActive is set, with no slide, sound or save.
    if (mode != Playmodes::Free || !_data) return;
    _data->IsOpen = true;
    PutLeavesOpen();
    RefreshButtonState();
}

void GateKPP::Initialize() {
    QuestSaveableObject::Initialize();
    StartRoutine(KVQLibrary::DelayedCall(
        [this] {
            // Evaluated when the delay ends, so a record loaded in the meantime counts. Without
            // any record the leaves stand open.
            if (!_data || _data->IsOpen) PutLeavesOpen();
            RefreshButtonState();
        },
        GlobalConstants::DELAY_02));
}

void GateKPP::OnNewQuest(const Quest* quest, int currentQuestNumber) {
    QuestSaveableObject::OnNewQuest(quest, currentQuestNumber);
    // Comes after the base call because the button's state depends on _isActive.
    RefreshButtonState();
}

void GateKPP::OnCompleteAllQuests() { Initialize(); }

void GateKPP::OnPrepareSave() {
    if (SaveSystem* saves = SaveSystem::Instance())
        if (SaveSlotData* slot = saves->SaveSlot()) slot->Gate = _data;
}

void GateKPP::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // An initialised record is taken as it is; quest progress no longer decides whether the gate
    // is open.
    if (slot && slot->Gate && slot->Gate->IsInitialized) {
        _data = slot->Gate;
    } else {
        if (slot) {
            if (!slot->Gate) slot->Gate = std::make_shared<GateData>();
            // Gate and slot now share one object, so a later change to IsOpen shows in both.
            _data = slot->Gate;
        }
        // A slot that reached the gate's scene only now opens it when the story has passed it.
        _data->IsInitialized = true;
        // The comparison is strict: with a target of 5, quest 5 leaves the gate closed and quest 6
        // opens it. Without a slot or its quests it starts closed.
        _data->IsOpen = slot && slot->Quests && TargetQuestNumber < slot->Quests->CurrentQuestNumber;
    }
    // Runs last, so anything the base load triggers here already finds the chosen record.
    QuestSaveableObject::OnLoadSave(data);
}

void GateKPP::OnEnable() {
    QuestSaveableObject::OnEnable();
    Bind(true);
}

void GateKPP::OnDisable() {
    QuestSaveableObject::OnDisable();
    Bind(false);
}

// One list serves both directions, so each handler bound on enable is also released on disable.
void GateKPP::Bind(bool on) {
    BindEvent(on, PlaymodeWindow::OnSetMode, this, ENGINE_METHOD(GateKPP::OnSetMode));
    BindEvent(on, TutorialUI::OnSetPlaymode, this, ENGINE_METHOD(GateKPP::OnSetMode));
    BindEvent(on, GakeKPPButton::OnPressGateButton, this, ENGINE_METHOD(GateKPP::OnPressGateButton));
}
