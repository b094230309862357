/*
 * Turns inventory changes into short on-screen lines, played one at a time. The bound events
 * append entries to a queue, and a polling routine wakes every quarter second; when no line is up
 * and the queue has something, it raises a flag and starts a second routine for one line. That
 * routine takes a pooled object, fills it from the front entry, fades it in, holds it, slides and
 * fades it out, and gives it back. Only then does it pop the entry and lower the flag, so the
 * entry stays at the front while its line plays.
 */
#include "game/ui/ExchangeResourceManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/scene/ObjectPool.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemIcons.h"
#include "game/shell/EventBinding.h"
#include "game/ui/UIFades.h"

// ----- ExchangeResourceMessage --------------------------------------------------------------------

void ExchangeResourceMessage::SetParts(engine::CanvasGroup* group, engine::Image* icon, engine::Text* count,
                                       engine::Color positive, engine::Color negative) {
    _canvasGroup = group;
    _itemIcon = icon;
    _itemCount = count;
    _positiveColor = positive;
    _negativeColor = negative;
}

const std::string& ExchangeResourceMessage::CountText() const {
    // The return is a reference, so the fallback string has to outlive the call.
    static const std::string empty;
    engine::Text* text = _itemCount.Get();
    return text ? text->text() : empty;
}

std::string ExchangeResourceMessage::FormatAmount(int amount) {
    return amount < 0 ? std::to_string(amount) : "+" + std::to_string(amount);
}

void ExchangeResourceMessage::Initialize(const ExchangeResourceData& data) {
    // A line taken from the pool can still carry the look of its last use, so it starts clear and
    // ShowLine fades it in.
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
    if (engine::Image* icon = _itemIcon.Get()) icon->SetSprite(ItemIcons::SpriteOf(data.Item));
    if (engine::Text* count = _itemCount.Get()) {
        // Zero takes the positive colour, in step with its "+0" text.
        count->SetColor(data.Amount < 0 ? _negativeColor : _positiveColor);
        count->SetText(FormatAmount(data.Amount));
    }
}

// ----- ExchangeResourceManager --------------------------------------------------------------------

void ExchangeResourceManager::SetSpawnPoint(engine::RectTransform* spawnPoint) { _spawnPoint = spawnPoint; }

void ExchangeResourceManager::OnExhcangeMessage(const Item* item, int amount) {
    // The queue keeps the pointer, not the item, so the item must stay alive until its line is
    // filled in; behind four others that takes over 13 s.
    _updateEvents.push_back({item, amount});
}



engine::Routine ExchangeResourceManager::Poll() {
    while (true) {
        co_await engine::WaitForSeconds{CheckCooldown};
        if (_isShowPanel || _updateEvents.empty()) continue;
        // Raised before the line starts, so a later pass of this loop cannot start a second one
        // over it.
        _isShowPanel = true;
        StartRoutine(ShowLine());
    }
}

engine::Routine ExchangeResourceManager::ShowLine() {
    engine::RectTransform* spawn = _spawnPoint.Get();
    engine::GameObject* line = engine::ObjectPool::Take(LinePrefab, {}, engine::Quaternion::identity(), transform());
    auto* message = line ? line->GetComponent<ExchangeResourceMessage>() : nullptr;
    if (message) {
        line->transform()->SetLocalPosition(spawn ? spawn->localPosition() : engine::Vector3{});
        message->Initialize(_updateEvents.front());
        _shown = message;
        if (engine::CanvasGroup* group = message->Group()) FadeGroup(group, 1.0f, FadeTime);
    }
    // The hold is counted from the start of the fade in: 3 s here, then 0.3 s for the way out, so
    // a line occupies the flag for about 3.3 s.
    co_await engine::WaitForSeconds{_showDuration};
    // OnDisable clears _shown, and then this match fails and the line is left alone; the same test
    // guards the return to the pool.
    if (message && _shown.Get() == message) {
        if (engine::CanvasGroup* group = message->Group()) FadeGroup(group, 0.0f, FadeTime);
        engine::Transform* t = line->transform();
        engine::Tween::LocalMove(t, t->localPosition() + engine::Vector3{0, _panelHideOffset, 0}, FadeTime)
            ->SetTarget(t)
            .SetLink(t);
    }
    // The extra 0.1 s lets the fade and the slide end before the object goes back to the pool.
    co_await engine::WaitForSeconds{FadeTime + 0.1f};
    if (message && _shown.Get() == message) engine::ObjectPool::Return(line);
    _shown = nullptr;
    // Popped even when no line could be taken from the pool, so one failed entry does not hold up
    // those behind it.
    if (!_updateEvents.empty()) _updateEvents.pop_front();
    _isShowPanel = false;
}

void ExchangeResourceManager::OnEnable() {
    Bind(true);
    StartRoutine(Poll());
}

// A line cut short by the disable is made clear and left where it is (parking it in the pool while
// the scene is being torn down would move objects the teardown is walking); the queue waits.
void ExchangeResourceManager::OnDisable() {
    Bind(false);
    if (ExchangeResourceMessage* shown = _shown.Get())
        if (engine::CanvasGroup* group = shown->Group()) group->SetAlpha(0.0f);
    _shown = nullptr;
    // ShowLine lowers the flag only at its end; a line cut short would leave it raised, and Poll
    // would pass over the queue from then on.
    _isShowPanel = false;
}

void ExchangeResourceManager::Bind(bool on) {
    BindEvent(on, InventoryManager::OnExchangeResource, this, ENGINE_METHOD(ExchangeResourceManager::OnExhcangeMessage));
    BindEvent(on, InventoryDragHandler::OnExchangeResource, this,
              ENGINE_METHOD(ExchangeResourceManager::OnExhcangeMessage));
    BindEvent(on, ClothesHandler::OnDestroyClothes, this, ENGINE_METHOD(ExchangeResourceManager::OnExhcangeMessage));
}
