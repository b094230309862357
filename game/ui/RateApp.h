#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

class Item;

// Asks for a rating at a few moments of success (a new day, crafting or collecting a listed item,
// the later tasks of the chain) when the moment is calm: not in the tutorial, not under attack,
// not in a time skip, not in the scene's first seconds. A moment that is not calm is let go, not
// kept for later. Submit or later ends the prompt for the scene.
class RateApp : public engine::Behaviour {
public:
    static constexpr const char* TryToShowCallback = "TryToShowRateWindow";
    static constexpr const char* InitializeCallback = "InitializeRateSystem";
    // A moment is judged this long after it happened, once its own screens have settled.
    static constexpr float ShowDelay = 1.0f;
    // Tasks numbered above this (from the eighth of the chain) count.
    static constexpr int TaskNumberAfter = 6;

    void SetItems(std::vector<const Item*> toCraft, std::vector<const Item*> toCollect);
    // The item names of content/settings/RateAppSettings.json; an unknown name is logged and left out.
    void SetItemNames(const std::vector<std::string>& toCraft, const std::vector<std::string>& toCollect);

    bool ReadyToShow() const;
    bool IsReadyToShow() const { return _isReadyToShow; }
    bool IsGameRated() const { return _isGameRated; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnNewDay(int day);
    void OnCraftItem(const Item* item, int count);
    void OnCollectItem(const Item* item, int count);
    void OnTaskComplete(int taskNumber, const std::string& taskType);
    void OnStartSkipping() { _isReadyToShow = false; }
    void OnFinishSkipping() { _isReadyToShow = true; }
    void OnRateComplete();

private:
    void Bind(bool on);
    void ScheduleTry();
    void TryToShowRateWindow();
    void InitializeRateSystem();
    static bool IsRateDone();

    std::vector<const Item*> _itemsToCraft;
    std::vector<const Item*> _itemsToCollect;
    bool _isGameRated = false;
    bool _isReadyToShow = false;
};

// The items whose crafting or collecting may bring up the prompt, by item name.
struct RateAppSettings {
    std::vector<std::string> ItemsToCraft;
    std::vector<std::string> ItemsToCollect;
    template <class A>
    void Serialize(A& a) {
        a("ItemsToCraft", ItemsToCraft);
        a("ItemsToCollect", ItemsToCollect);
    }
    static RateAppSettings Load();
};
