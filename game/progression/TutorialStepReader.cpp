/*
 * Turns a scene's JSON step list into TutorialStateSetting records. ReadList calls ReadStep for
 * each entry; plain values are checked and stored at once, item names are looked up in the items
 * content, and object paths are only queued through Reference, each with a callback that fills its
 * field later. Faults are logged and counted in _problems while the field keeps its default, so
 * reading goes on. CheckTriggers stands apart: it needs the finished steps and the scene's
 * triggers, and touches no reader state.
 */
#include "game/progression/TutorialStepReader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/inventory/ItemsContent.h"
#include "game/progression/TutorialGuides.h"
#include "game/wildlife/AIController.h"

using engine::GameObject;
using engine::Json;

namespace {

// A value of another type counts as absent: the number 1 or the string "true" gives the default,
// without a warning.
bool ReadBool(const Json& record, const char* key, bool def) {
    const Json* v = record.Find(key);
    return v && v->IsBool() ? v->AsBool() : def;
}

// The same two actions that TutorialUI::OnStaticCollisionEnter accepts; a new trigger action has
// to be added in both places.
bool IsTriggerAction(PlayerActionsTypes action) {
    return action == PlayerActionsTypes::ExitTrigger || action == PlayerActionsTypes::TriggerCollision;
}

}  // namespace

// The items content is held by reference, so it must outlive the reader.
TutorialStepReader::TutorialStepReader(std::string scene, const ItemsContent& items)
    : _scene(std::move(scene)), _items(items) {}

// Names the step by its State as read so far, so a warning raised before State is read shows the
// default state's name. The index tells such steps apart.
void TutorialStepReader::Warn(std::size_t index, const TutorialStateSetting& step, const std::string& field,
                              const std::string& message) {
    ++_problems;
    engine::Log::Warning("[TutorialUI] " + _scene + " step " + std::to_string(index) + " (" +
                         std::string(engine::EnumName(step.State)) + ") " + field + ": " + message);
}

// Gives null both for a value that is not a string and for an unknown name, after logging either.
// The caller decides whether null is stored or left out.
const Item* TutorialStepReader::ReadItem(const Json& value, std::size_t index, const TutorialStateSetting& step,
                                         const std::string& field) {
    if (!value.IsString()) {
        Warn(index, step, field, "an item name is expected");
        return nullptr;
    }
    const Item* item = _items.Find(value.AsString());
    if (!item) Warn(index, step, field, "'" + value.AsString() + "' is no item");
    return item;
}

// Queues a scene object instead of resolving it, because the objects need not exist while the list
// is read. A missing key or a JSON null means the step names no object and stays silent; an empty
// string or another type is logged and counted here, as there is no step at hand to pass to Warn.
void TutorialStepReader::Reference(const Json& record, const char* key, std::size_t index, const std::string& field,
                                   std::function<void(TutorialStateSetting&, GameObject*)> apply) {
    const Json* v = record.Find(key);
    if (!v || v->IsNull()) return;
    if (!v->IsString() || v->AsString().empty()) {
        ++_problems;
        engine::Log::Warning("[TutorialUI] " + _scene + " step " + std::to_string(index) + " " + field +
                             ": an object path is expected");
        return;
    }
    // The step is kept by index, not by address: ReadStep is still filling a local record that is
    // moved into the list only when it returns.
    _references.push_back({index, v->AsString(), std::move(apply)});
}

// The result has one step for each entry, in the same order, so the index in a PendingReference is
// also the index in this vector. Input that is not an array gives an empty list, which
// TutorialUI::StartTutorial handles. References and the problem count add up over calls, so use a
// new reader for each list.
std::vector<TutorialStateSetting> TutorialStepReader::ReadList(const Json& list) {
    std::vector<TutorialStateSetting> states;
    if (!list.IsArray()) return states;
    states.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) states.push_back(ReadStep(list[i], i));
    return states;
}

// Accepts an enumerator by name or by number: for State, "GetAxe" and 3 both give GetAxe. An
// absent key is silent, and on a fault out keeps the value it had, so the defaults of
// TutorialStateSetting stand.
template <class E>
static void ReadEnum(const Json& record, const char* key, E& out, const std::function<void(const std::string&)>& warn) {
    const Json* v = record.Find(key);
    if (!v) return;
    if (v->IsString()) {
        if (auto value = engine::EnumFromName<E>(v->AsString())) {
            out = *value;
            return;
        }
        warn("'" + v->AsString() + "' is no value of it");
        return;
    }
    if (v->IsIntegral()) {
        if (auto value = engine::EnumFromInt<E>(static_cast<int>(v->AsInt()))) {
            out = *value;
            return;
        }
    }
    // Reached by integers outside the enum and by other types, such as 2.5 or true.
    warn("not a value of it");
}

TutorialStateSetting TutorialStepReader::ReadStep(const Json& record, std::size_t index) {
    TutorialStateSetting step;
    if (!record.IsObject()) {
        Warn(index, step, "step", "a record is expected; the step waits for nothing");
        // The placeholder keeps its position in the list, so the steps after it keep their indices
        // and their queued references still match.
        step.WaitingAction = PlayerActionsTypes::Sit;
        return step;
    }
    // Builds the warning callback for one field. It refers to the local step, so it may be used
    // only while ReadStep runs, unlike the callbacks given to Reference.
    auto warner = [&](const std::string& field) {
        return [this, index, &step, field](const std::string& message) { Warn(index, step, field, message); };
    };
    // State comes first because the warnings of the later fields name the step by it.
    ReadEnum(record, "State", step.State, warner("State"));
    ReadEnum(record, "ShowType", step.ShowType, warner("ShowType"));
    ReadEnum(record, "WaitingAction", step.WaitingAction, warner("WaitingAction"));
    ReadEnum(record, "InteractionType", step.InteractionType, warner("InteractionType"));
    step.HasPointer = ReadBool(record, "HasPointer", false);
    step.HasLesson = ReadBool(record, "HasLesson", false);
    step.NextLessonByTrigger = ReadBool(record, "NextLessonByTrigger", false);
    // A negative delay becomes 0, so -2 shows the next step as early as 0 does.
    if (const Json* delay = record.Find("DelayBeforeNextLesson"); delay && delay->IsNumber())
        step.DelayBeforeNextLesson = std::max(0.0f, delay->AsFloat());
    step.IsHealthDecrease = ReadBool(record, "IsHealthDecrease", false);
    step.IsNeedToLookAtSomething = ReadBool(record, "IsNeedToLookAtSomething", false);

    // Passes a null object on as a null transform, so a callback can be applied to a path that
    // found nothing. The callbacks below hold a copy of it, since they run after this function has
    // returned.
    auto transformOf = [](GameObject* go) { return go ? go->transform() : nullptr; };
    Reference(record, "Pointer", index, "Pointer",
              [transformOf](TutorialStateSetting& s, GameObject* go) { s.Pointer = transformOf(go); });
    Reference(record, "LookPoint", index, "LookPoint",
              [transformOf](TutorialStateSetting& s, GameObject* go) { s.LookPoint = transformOf(go); });
    // An object that has no collider leaves the field null, just as a missing object does.
    Reference(record, "EnabledColliderOnFinish", index, "EnabledColliderOnFinish", [](TutorialStateSetting& s, GameObject* go) {
        s.EnabledColliderOnFinish = go ? go->GetComponent<engine::Collider>() : nullptr;
    });
    Reference(record, "DisabledCollider", index, "DisabledCollider", [](TutorialStateSetting& s, GameObject* go) {
        s.DisabledCollider = go ? go->GetComponent<engine::Collider>() : nullptr;
    });

    if (const Json* touch = record.Find("Touch"); touch && touch->IsObject()) {
        Reference(*touch, "TutorialWindowPoint", index, "Touch.TutorialWindowPoint",
                  [transformOf](TutorialStateSetting& s, GameObject* go) { s.Touch.TutorialWindowPoint = transformOf(go); });
        // The fraction is cut off and a negative width becomes 0: 300.7 gives 300, -5 gives 0.
        if (const Json* width = touch->Find("TutorialWindowWidth"); width && width->IsNumber())
            step.Touch.TutorialWindowWidth = std::max(0, static_cast<int>(width->AsDouble()));
        // Kept within the range of an alpha, so 1.5 becomes 1.
        if (const Json* alpha = touch->Find("WindowAlpha"); alpha && alpha->IsNumber())
            step.Touch.WindowAlpha = std::clamp(alpha->AsFloat(), 0.0f, 1.0f);
    }
    // Even an empty Info object creates the record, with both strings empty. Its presence is what
    // the InfoPanel check further down looks at.
    if (const Json* info = record.Find("Info"); info && info->IsObject()) {
        LessonData data;
        if (const Json* h = info->Find("Header"); h && h->IsString()) data.Header = h->AsString();
        if (const Json* d = info->Find("Description"); d && d->IsString()) data.Description = d->AsString();
        step.Info = data;
    }
    if (const Json* finger = record.Find("Finger"); finger && finger->IsObject()) {
        step.Finger.IsFingerMoving = ReadBool(*finger, "IsFingerMoving", false);
        step.Finger.HasDelayOnEdges = ReadBool(*finger, "HasDelayOnEdges", false);
        step.Finger.DissapearOnGoingBack = ReadBool(*finger, "DissapearOnGoingBack", false);
        step.Finger.IsGetPointFromInventory = ReadBool(*finger, "IsGetPointFromInventory", false);
        Reference(*finger, "TutorialFingerStartMovingPoint", index, "Finger.TutorialFingerStartMovingPoint",
                  [transformOf](TutorialStateSetting& s, GameObject* go) {
                      s.Finger.TutorialFingerStartMovingPoint = transformOf(go);
                  });
        Reference(*finger, "TutorialFingerFinishMovingPoint", index, "Finger.TutorialFingerFinishMovingPoint",
                  [transformOf](TutorialStateSetting& s, GameObject* go) {
                      s.Finger.TutorialFingerFinishMovingPoint = transformOf(go);
                  });
        Reference(*finger, "TutorialFinger", index, "Finger.TutorialFinger",
                  [](TutorialStateSetting& s, GameObject* go) { s.Finger.TutorialFinger = go; });
        // Read at once, unlike the scene objects around it, because the items content is already
        // available.
        if (const Json* item = finger->Find("ItemToFindInInventory"))
            step.Finger.ItemToFindInInventory = ReadItem(*item, index, step, "Finger.ItemToFindInInventory");
    }
    if (const Json* text = record.Find("Text"); text && text->IsObject())
        Reference(*text, "TutorialTextPoint", index, "Text.TutorialTextPoint",
                  [transformOf](TutorialStateSetting& s, GameObject* go) { s.Text.TutorialTextPoint = transformOf(go); });
    if (const Json* ui = record.Find("UI"); ui && ui->IsObject()) {
        step.UI._isInventoryButtonEnabled = ReadBool(*ui, "_isInventoryButtonEnabled", false);
        step.UI._isHotbarEnabled = ReadBool(*ui, "_isHotbarEnabled", false);
        step.UI._isInteractionButtonEnabled = ReadBool(*ui, "_isInteractionButtonEnabled", false);
        step.UI._isHealthbarEnabled = ReadBool(*ui, "_isHealthbarEnabled", false);
    }
    if (const Json* block = record.Find("Block"); block && block->IsObject()) {
        step.Block.Movement = ReadBool(*block, "Movement", false);
        step.Block.Rotation = ReadBool(*block, "Rotation", false);
        // The key is the short name inside Block, while the warning carries the dotted path.
        ReadEnum(*block, "Needs", step.Block.Needs, warner("Block.Needs"));
    }
    if (const Json* inventory = record.Find("Inventory"); inventory && inventory->IsObject()) {
        step.Inventory.CloseInventory = ReadBool(*inventory, "CloseInventory", false);
        if (const Json* item = inventory->Find("TutorialItemToInteract"))
            step.Inventory.TutorialItemToInteract = ReadItem(*item, index, step, "Inventory.TutorialItemToInteract");
    }
    // An unknown item is logged and left out while the others stay, so a list of three names with
    // one unknown asks for two pick-ups. Duplicates are kept on purpose, each as a pick-up of its
    // own.
    if (const Json* collectables = record.Find("Collectables"); collectables && collectables->IsObject()) {
        if (const Json* items = collectables->Find("CollectableItems"); items && items->IsArray())
            for (const Json& item : items->Elements())
                if (const Item* found = ReadItem(item, index, step, "Collectables.CollectableItems"))
                    step.Collectables.CollectableItems.push_back(found);
    }
    if (const Json* shot = record.Find("Shot"); shot && shot->IsObject()) {
        step.Shot.CanEnterAim = ReadBool(*shot, "CanEnterAim", false);
        step.Shot.CanExitAim = ReadBool(*shot, "CanExitAim", false);
        step.Shot.CanShoot = ReadBool(*shot, "CanShoot", false);
        // The controller may sit on a child of the named object, so the children are searched too.
        Reference(*shot, "Target", index, "Shot.Target", [](TutorialStateSetting& s, GameObject* go) {
            s.Shot.Target = go ? go->GetComponentInChildren<AIController>(true) : nullptr;
        });
    }

    // These checks combine several fields, so they run after everything has been read. They only
    // log and count; the step is returned as it is.
    if (!HasActionSource(step.WaitingAction))
        Warn(index, step, "WaitingAction", std::string(engine::EnumName(step.WaitingAction)) +
                                               " is reported by nothing in the game, so the step cannot end");
    if (step.ShowType == ShowStateType::InfoPanel && !step.Info)
        Warn(index, step, "Info", "a lesson card step without Info opens no card");
    // TutorialUI::OnCollectItem completes the step when it removes the last entry, and an empty
    // list has no entry to remove.
    if (step.WaitingAction == PlayerActionsTypes::Collectable && step.Collectables.CollectableItems.empty())
        Warn(index, step, "Collectables.CollectableItems", "a pick-up step lists nothing to pick up");
    return step;
}

// Looks for at least one trigger with the step's state, for trigger steps only. The result is this
// call's own count and is not part of Problems().
int TutorialStepReader::CheckTriggers(const std::string& scene, const std::vector<TutorialStateSetting>& states,
                                      const std::vector<TutorialTrigger*>& triggers) {
    int problems = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const TutorialStateSetting& step = states[i];
        if (!IsTriggerAction(step.WaitingAction)) continue;
        // Null entries in the trigger list are passed over.
        const bool carried = std::any_of(triggers.begin(), triggers.end(),
                                         [&](const TutorialTrigger* t) { return t && t->State == step.State; });
        if (carried) continue;
        ++problems;
        engine::Log::Warning("[TutorialUI] " + scene + " step " + std::to_string(i) + " (" +
                             std::string(engine::EnumName(step.State)) + ") State: no trigger of the scene carries it");
    }
    return problems;
}
