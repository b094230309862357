#pragma once
#include <deque>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class Item;

// One line's content: what entered (a positive amount) or left (a negative one) the inventory.
struct ExchangeResourceData {
    const ::Item* Item = nullptr;
    int Amount = 0;
};

// A line of the resource messages: the item's icon and its signed count.
class ExchangeResourceMessage : public engine::Behaviour {
public:
    void SetParts(engine::CanvasGroup* group, engine::Image* icon, engine::Text* count, engine::Color positive,
                  engine::Color negative);
    engine::CanvasGroup* Group() const { return _canvasGroup.Get(); }
    const std::string& CountText() const;

    // "+n" for a gain (also +0), the number with its minus sign for a loss.
    void Initialize(const ExchangeResourceData& data);
    static std::string FormatAmount(int amount);

private:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _itemIcon;
    engine::Ref<engine::Text> _itemCount;
    engine::Color _positiveColor{0.5f, 0.95f, 0.5f, 1};
    engine::Color _negativeColor{1.0f, 0.45f, 0.4f, 1};
};

// The "+item" lines of the HUD: every item that enters or leaves the inventory, and every worn
// piece destroyed, is queued and shown one line at a time, 3 s each, then slides up and fades.
// Nothing is merged or dropped; the lines are pooled.
class ExchangeResourceManager : public engine::Behaviour {
public:
    static constexpr const char* LinePrefab = "ExchangeResourceLine";
    static constexpr float CheckCooldown = 0.25f;
    static constexpr float FadeTime = 0.2f;

    void SetSpawnPoint(engine::RectTransform* spawnPoint);
    void OnExhcangeMessage(const Item* item, int amount);

    const std::deque<ExchangeResourceData>& Queue() const { return _updateEvents; }
    bool IsShowPanel() const { return _isShowPanel; }
    // The line on screen, or null.
    ExchangeResourceMessage* ShownLine() const { return _shown.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    engine::Routine Poll();
    engine::Routine ShowLine();

    engine::Ref<engine::RectTransform> _spawnPoint;
    float _showDuration = 3.0f;
    float _panelHideOffset = 200.0f;
    std::deque<ExchangeResourceData> _updateEvents;
    engine::Ref<ExchangeResourceMessage> _shown;
    bool _isShowPanel = false;
};
