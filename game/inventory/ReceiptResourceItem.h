#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class Item;

// One resource of a recipe row: the item's icon and "held/needed", red while short. The rows reuse
// their counters when they are filled again.
class ReceiptResourceItem : public engine::Behaviour {
public:
    // The counter's info button: (its world position, its item).
    static inline engine::Event<engine::Vector3, const Item*> CallToShowReceiptItemInfo;

    void SetParts(engine::Image* icon, engine::Text* counter);
    void SetColours(engine::Color enough, engine::Color notEnough);
    void SetShowTotalCount(bool show) { _showTotalCount = show; }

    void Init(const Item* item, int currentCount, int totalCount);
    void UpdateCounters(int currentCount);
    void OnInfoClick();

    bool IsOpen() const { return _currentCount >= _totalCount; }
    int HavingAmount() const { return _currentCount; }
    int NotEnoughAmount() const;
    int MaxCount() const { return GetIntCount(); }
    int GetIntCount() const { return _totalCount > 0 ? _currentCount / _totalCount : 0; }
    int TotalCount() const { return _totalCount; }
    const Item* GetItem() const { return _item; }

private:
    engine::Ref<engine::Image> _resourceIcon;
    engine::Ref<engine::Text> _resourceCounter;
    bool _showTotalCount = true;
    engine::Color _enoughResourceColor{0.9f, 0.93f, 0.97f, 1.0f};
    engine::Color _notEnoughResourceColor{0.95f, 0.45f, 0.4f, 1.0f};
    const Item* _item = nullptr;
    int _totalCount = 0;
    int _currentCount = -1;
};
