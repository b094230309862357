/*
 * Turns items taken from the player's inventory into progress on a structure, and shows that
 * progress in a panel. A press in Bridge::Interact removes one unit and passes it to AddItem,
 * which raises a count in the shared BuildingData record; Recalculate then derives the visible
 * pieces, cage position, panel and completion from those counts. The record belongs to the save
 * slot as well, so deliveries reach the save without a separate copy. OnLoadSave has to size the
 * counts before Initialize sums them, because slots are matched to requirements purely by index.
 */
#include "game/minigames/BuildableObject.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/EnumTraits.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemIcons.h"
#include "game/minigames/BuildingData.h"
#include "game/player/PlayerManager.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

namespace {

template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& list) {
    return {list.begin(), list.end()};
}

// Gives null both for an index past the end and for an empty reference, so the panel's lists may
// differ in length and callers need a single check.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

}  // namespace

// ----- the panel ---------------------------------------------------------------------------------

void BuildableView::SetParts(const Parts& parts) {
    _view = parts.view;
    _panels = Refs(parts.panels);
    _itemIcons = Refs(parts.itemIcons);
    _doneIcons = Refs(parts.doneIcons);
    _itemCounters = Refs(parts.itemCounters);
    // Show grows the panel from zero scale, so it has to rest collapsed until then.
    if (engine::GameObject* view = _view.Get()) view->transform()->SetLocalScale({0, 0, 0});
}

void BuildableView::Awake() {
    if (engine::GameObject* view = _view.Get()) view->transform()->SetLocalScale({0, 0, 0});
}

void BuildableView::Init(const std::vector<BuildingItem>& requirements) {
    for (std::size_t i = 0; i < _itemIcons.size(); ++i)
        if (engine::Image* icon = _itemIcons[i].Get(); icon && i < requirements.size())
            icon->SetSprite(ItemIcons::SpriteOf(requirements[i].Item));
}

void BuildableView::UpdateView(const std::vector<BuildingItem>& requirements, const std::vector<int>& counts) {
    // Bounded by the shortest of the three lists; counters and done icons may be shorter still,
    // since At covers them.
    const std::size_t slots = std::min({requirements.size(), counts.size(), _panels.size()});
    for (std::size_t i = 0; i < slots; ++i) {
        engine::Text* counter = At(_itemCounters, i);
        // With 5 required, a count of 2 shows "2/5"; a count of 5 shrinks the slot, turns on its
        // done icon and blanks the text. Nothing here turns a done slot back.
        if (counts[i] < requirements[i].Count) {
            if (counter) counter->SetText(std::to_string(counts[i]) + "/" + std::to_string(requirements[i].Count));
            continue;
        }
        if (engine::Transform* panel = At(_panels, i)) panel->SetLocalScale({DoneSlotScale, DoneSlotScale, DoneSlotScale});
        if (engine::Image* done = At(_doneIcons, i)) done->SetEnabled(true);
        if (counter) counter->SetText("");
    }
}

void BuildableView::Show() {
    if (_isFinished || _isShowed) return;
    _isShowed = true;
    engine::GameObject* view = _view.Get();
    if (!view) return;
    view->SetActive(true);
    // Cancels the delayed deactivation a recent Hide may have left running, which would otherwise
    // switch off the panel just reopened.
    StopAllRoutines();
    StartRoutine(KVQLibrary::PopScaleFromZero(view->transform(), PopTime));
}

void BuildableView::Hide() {
    if (_isFinished || !_isShowed) return;
    _isShowed = false;
    engine::GameObject* view = _view.Get();
    if (!view) return;
    StopAllRoutines();
    StartRoutine(KVQLibrary::PopScaleToZero(view->transform(), PopTime));
    // Waits as long as the shrink takes, so the panel isn't switched off halfway through it.
    StartRoutine(KVQLibrary::Deactivate(view, PopTime));
}

void BuildableView::Finish() {
    if (_isFinished) return;
    // Latched for good: from here on both Show and Hide return at once, so neither can interrupt
    // the closing animation.
    _isFinished = true;
    _isShowed = false;
    engine::GameObject* view = _view.Get();
    if (!view) return;
    StopAllRoutines();
    StartRoutine(KVQLibrary::PopScaleToZero(view->transform(), PopTime));
    StartRoutine(KVQLibrary::Deactivate(view, FinishHideDelay));
}

std::string BuildableView::CounterText(std::size_t slot) const {
    const engine::Text* counter = At(_itemCounters, slot);
    return counter ? counter->text() : std::string();
}

bool BuildableView::IsDoneShown(std::size_t slot) const {
    const engine::Image* done = At(_doneIcons, slot);
    return done && done->enabled();
}

// ----- the builder -------------------------------------------------------------------------------

void BuildableObject::SetParts(const Parts& parts) {
    _openedObjects = Refs(parts.openedObjects);
    _view = parts.view;
    _blockingCage = parts.blockingCage;
    _rockBorder = parts.rockBorder;
    _activeCollider = parts.activeCollider;
    _blockingCageStartPoint = parts.cageStart;
    _blockingCageFinishPoint = parts.cageFinish;
    _audioSource = parts.audioSource;
    _buildSounds = parts.buildSounds;
}

// The dereference relies on _data never being null: it is created with the object, and OnLoadSave
// swaps it only for a slot record it has made sure exists.
const std::vector<int>& BuildableObject::Counts() const { return _data->CurrentCounts; }

std::vector<const Item*> BuildableObject::GetCurrentRequiredItem() const {
    std::vector<const Item*> missing;
    if (!_isActive || !_data) return missing;
    for (std::size_t i = 0; i < _requiriments.size() && i < Counts().size(); ++i)
        if (Counts()[i] < _requiriments[i].Count) missing.push_back(_requiriments[i].Item);
    return missing;
}

// Credits the first unfilled requirement for this item, so when an item is listed twice the second
// entry starts filling once the first is full. The whole count goes into that one slot; Bridge
// passes 1 per press, which makes a slot stop exactly at its requirement.
void BuildableObject::AddItem(const Item* item, int count) {
    if (!_isActive || !_data) return;
    for (std::size_t i = 0; i < _requiriments.size() && i < _data->CurrentCounts.size(); ++i) {
        if (_requiriments[i].Item != item || _data->CurrentCounts[i] >= _requiriments[i].Count) continue;
        _data->CurrentCounts[i] += count;
        // The source is in the Sound group, which the sound option mutes.
        if (engine::AudioSource* source = _audioSource.Get(); source && !_buildSounds.empty())
            source->PlayOneShot(_buildSounds[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(_buildSounds.size())))]);
        break;
    }
    Recalculate();
}

void BuildableObject::TryToShowUI() {
    if (!_isActive) return;
    if (BuildableView* view = _view.Get()) view->Show();
}

// Has no check of _isActive, unlike TryToShowUI, so a panel opened while the quest was current can
// still close after it.
void BuildableObject::TryToHideUI() {
    if (BuildableView* view = _view.Get()) view->Hide();
}

// Piece i is shown while n * fraction exceeds i. With 4 pieces and a fraction of 0.5, 2 exceeds 0
// and 1 but not 2, so two pieces show; at 0 none do, and the first appears with the smallest
// progress.
void BuildableObject::ShowPieces(float fraction) {
    if (!gameObject()->activeInHierarchy()) return;
    const float n = static_cast<float>(_openedObjects.size());
    for (std::size_t i = 0; i < _openedObjects.size(); ++i)
        if (engine::GameObject* piece = _openedObjects[i].Get()) piece->SetActive(n * fraction > static_cast<float>(i));
}

// Needs _totalRequiredCount set beforehand: a total of 0 gives a fraction of 1 and completes the
// build at once.
void BuildableObject::Recalculate() {
    _currentRequiredCount = std::accumulate(Counts().begin(), Counts().end(), 0);
    const float fraction =
        _totalRequiredCount > 0 ? static_cast<float>(_currentRequiredCount) / static_cast<float>(_totalRequiredCount) : 1.0f;
    ShowPieces(fraction);
    engine::GameObject* cage = _blockingCage.Get();
    const engine::Transform* start = _blockingCageStartPoint.Get();
    const engine::Transform* finish = _blockingCageFinishPoint.Get();
    if (cage && start && finish) {
        // The cage takes the interpolated local position as its own, so it lines up with the two
        // markers only when all three share a parent space. At 6 of 8 units it stands three
        // quarters of the way.
        const float t = std::clamp(fraction, 0.0f, 1.0f);
        cage->transform()->SetLocalPosition(start->localPosition() + (finish->localPosition() - start->localPosition()) * t);
    }
    if (BuildableView* view = _view.Get()) view->UpdateView(_requiriments, Counts());
    // Comparing sums means "every slot full" only while no count exceeds its requirement;
    // FitCounts ensures that for loaded counts.
    if (_currentRequiredCount >= _totalRequiredCount) Complete();
}

// Also reached through Initialize when the loaded counts are already full, so OnBuildComplete can
// fire on a load as well as on the last delivery.
void BuildableObject::Complete() {
    _isComplete = true;
    // Needed when OnCompleteAllQuests leads here, since the counts may then be short and some
    // pieces still hidden.
    ShowPieces(1.0f);
    if (BuildableView* view = _view.Get()) view->Finish();
    if (engine::GameObject* cage = _blockingCage.Get()) cage->SetActive(false);
    if (engine::GameObject* border = _rockBorder.Get()) border->SetActive(false);
    OnBuildComplete.Invoke();
}

void BuildableObject::Initialize() {
    QuestSaveableObject::Initialize();
    _currentRequiredCount = std::accumulate(Counts().begin(), Counts().end(), 0);
    // Reset first so a repeated call doesn't add the requirements up twice.
    _totalRequiredCount = 0;
    for (const BuildingItem& need : _requiriments) _totalRequiredCount += need.Count;
    if (BuildableView* view = _view.Get()) {
        view->Init(_requiriments);
        view->UpdateView(_requiriments, Counts());
    }
    Recalculate();
}

void BuildableObject::OnNewQuest(const Quest* quest, int currentQuestNumber) {
    QuestSaveableObject::OnNewQuest(quest, currentQuestNumber);
    // Runs after the base call so the collider follows the _isActive value that call leaves
    // behind.
    if (engine::Collider* collider = _activeCollider.Get()) collider->SetEnabled(_isActive);
}

void BuildableObject::OnCompleteAllQuests() {
    QuestSaveableObject::OnCompleteAllQuests();
    Complete();
}

void BuildableObject::OnPrepareSave() {
    // Stores the shared pointer itself, so the slot and the builder keep working on one record.
    if (SaveSystem* saves = SaveSystem::Instance())
        if (SaveSlotData* slot = saves->SaveSlot()) slot->Bridge = _data;
}

// A record written by another layout of the bridge: one count per requirement, each between 0
// and what the requirement takes, so no later step reads past the list.
void BuildableObject::FitCounts(const std::string& slotName) {
    std::vector<int>& counts = _data->CurrentCounts;
    const std::string path = slotName + ".Bridge.CurrentCounts";
    // The length is settled before the loop below, which indexes the requirements by count. For
    // requirements of 5 and 3, a saved {7} becomes {7, 0} here and {5, 0} after clamping.
    if (counts.size() != _requiriments.size()) {
        engine::Log::Warning("[BuildableObject] " + path + " holds " + std::to_string(counts.size()) + " counts for " +
                             std::to_string(_requiriments.size()) + " requirements: " +
                             (counts.size() < _requiriments.size() ? "padded with 0" : "cut"));
        counts.resize(_requiriments.size(), 0);
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // The inner max keeps the upper bound from dropping below 0, as std::clamp is undefined
        // when its bounds are reversed.
        const int held = std::clamp(counts[i], 0, std::max(0, _requiriments[i].Count));
        if (held == counts[i]) continue;
        engine::Log::Warning("[BuildableObject] " + path + "[" + std::to_string(i) + "] is " + std::to_string(counts[i]) +
                             ", " + std::to_string(held) + " used");
        counts[i] = held;
    }
}

void BuildableObject::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // Without an active slot the builder carries on with the record it already holds.
    if (slot) {
        if (!slot->Bridge) slot->Bridge = std::make_shared<BuildingData>();
        _data = slot->Bridge;
    }
    if (!_data->IsInitialized) {
        _data->IsInitialized = true;
        _data->CurrentCounts.insert(_data->CurrentCounts.end(), _requiriments.size(), 0);
    }
    // Done before the base call, so anything that call triggers finds one count per requirement.
    FitCounts(std::string(engine::EnumName(data.ActiveSlotType)));
    QuestSaveableObject::OnLoadSave(data);
}

// ----- the spot ----------------------------------------------------------------------------------

std::string Bridge::GetName() { return engine::Localized(NameKey); }

void Bridge::InitFocus() {
    if (BuildableObject* builder = _questObject.Get()) builder->TryToShowUI();
}

void Bridge::LostFocus() {
    if (BuildableObject* builder = _questObject.Get()) builder->TryToHideUI();
}

// Hands over at most one unit per press, trying missing items in requirement order. If A and B are
// missing and only B is carried, B is taken. The thought is raised when nothing needed is carried
// or no inventory is available; an inactive or fully supplied builder returns an empty list and
// the press does nothing.
void Bridge::Interact() {
    BuildableObject* builder = _questObject.Get();
    if (!builder) return;
    const std::vector<const Item*> needed = builder->GetCurrentRequiredItem();
    if (needed.empty()) return;
    PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (inventory)
        for (const Item* item : needed) {
            if (!item || inventory->GetItemCount(item) < 1) continue;
            inventory->Remove(item, 1, true);
            builder->AddItem(item, 1);
            return;
        }
    OnCallThought.Invoke(engine::Localized(NoResourceThought));
}
