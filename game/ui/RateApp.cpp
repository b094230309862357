/*
 * Turns game events into delayed attempts to open the rating panel. The day, craft, collect and
 * task handlers filter their events and schedule an attempt; whether the moment suits is decided
 * in ReadyToShow when the delay ends. One flag, set after the start delay and switched by time
 * skips, holds attempts back, and another ends them once the panel reports completion. The mark in
 * the save data blocks them as well.
 */
#include "game/ui/RateApp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Settings.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerManager.h"
#include "game/progression/TaskSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/Initializer.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/RateGamePanel.h"

namespace {

// Keeps the order of the names and any duplicates; `field` only tells the warning which list is
// meant.
std::vector<const Item*> Resolve(const std::vector<std::string>& names, const char* field) {
    std::vector<const Item*> items;
    for (const std::string& name : names) {
        if (const Item* item = ItemsContent::Game().Find(name))
            items.push_back(item);
        else
            engine::Log::Warning("[RateApp] " + std::string(field) + " names an unknown item \"" + name +
                                 "\"; it is left out");
    }
    return items;
}

// Compares addresses, not names, so an event must carry the very Item object the list holds. A
// null item never matches.
bool Contains(const std::vector<const Item*>& items, const Item* item) {
    return item && std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

RateAppSettings RateAppSettings::Load() {
    RateAppSettings settings;
    engine::LoadSettings(settings, "RateAppSettings");
    return settings;
}

void RateApp::SetItems(std::vector<const Item*> toCraft, std::vector<const Item*> toCollect) {
    _itemsToCraft = std::move(toCraft);
    _itemsToCollect = std::move(toCollect);
}

void RateApp::SetItemNames(const std::vector<std::string>& toCraft, const std::vector<std::string>& toCollect) {
    SetItems(Resolve(toCraft, "ItemsToCraft"), Resolve(toCollect, "ItemsToCollect"));
}

// A missing save system, save data or analytics block counts as not rated.
bool RateApp::IsRateDone() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    return data && data->Analytics && data->Analytics->RateDone;
}

bool RateApp::ReadyToShow() const {
    if (_isGameRated) return false;
    if (SaveSystem::IsTutorialActive()) return false;
    if (PlayerManager* player = PlayerManager::Instance(); player && player->IsUnderAttack()) return false;
    // False until InitializeRateSystem has run, and again during a time skip.
    if (!_isReadyToShow) return false;
    return !IsRateDone();
}

void RateApp::Start() { Invoke(InitializeCallback, Initializer::RateAppStartTime, [this] { InitializeRateSystem(); }); }

void RateApp::InitializeRateSystem() { _isReadyToShow = !IsRateDone(); }

void RateApp::OnEnable() { Bind(true); }
void RateApp::OnDisable() { Bind(false); }

// These events are static and do not belong to this component, so each subscription made on enable
// needs its counterpart on disable. One shared list keeps the two in step.
void RateApp::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewDay, this, ENGINE_METHOD(RateApp::OnNewDay));
    BindEvent(on, CraftWindow::OnCraftItem, this, ENGINE_METHOD(RateApp::OnCraftItem));
    BindEvent(on, Collectable::OnCollectItem, this, ENGINE_METHOD(RateApp::OnCollectItem));
    BindEvent(on, TaskSystem::OnTaskComplete, this, ENGINE_METHOD(RateApp::OnTaskComplete));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(RateApp::OnStartSkipping));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(RateApp::OnFinishSkipping));
    BindEvent(on, RateGamePanel::OnRateComplete, this, ENGINE_METHOD(RateApp::OnRateComplete));
}

void RateApp::OnNewDay(int day) {
    if (day > 0) ScheduleTry();
}

void RateApp::OnCraftItem(const Item* item, int) {
    if (Contains(_itemsToCraft, item)) ScheduleTry();
}

void RateApp::OnCollectItem(const Item* item, int) {
    if (Contains(_itemsToCollect, item)) ScheduleTry();
}

void RateApp::OnTaskComplete(int taskNumber, const std::string&) {
    // Task 6 is ignored; task 7 is the first to schedule an attempt.
    if (taskNumber > TaskNumberAfter) ScheduleTry();
}

void RateApp::ScheduleTry() { Invoke(TryToShowCallback, ShowDelay, [this] { TryToShowRateWindow(); }); }

void RateApp::TryToShowRateWindow() {
    if (!ReadyToShow()) return;
    // Only the first panel found is opened; with none in the world the attempt simply ends.
    for (RateGamePanel* panel : gameObject()->world().FindObjectsOfType<RateGamePanel>()) {
        panel->Show();
        return;
    }
}

void RateApp::OnRateComplete() {
    // Also stops an attempt still waiting for its delay. It is needed after "later" too, which
    // leaves the saved mark unset.
    _isGameRated = true;
    _isReadyToShow = false;
    SetEnabled(false);
}
