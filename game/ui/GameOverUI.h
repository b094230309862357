#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

enum class DamageType;

// The death screen: the game stops (every pausable part, the player's controls among them) and
// offers a revive for an advert or for money, at a price that grows with every death, or a load
// of the last save.
class GameOverUI : public Window {
public:
    static constexpr int ContinuePrice = 29;
    static constexpr int ContinueExtra = 20;
    // A money revive the wallets cannot pay shakes its button by this much of its size.
    static constexpr float RefusedPunch = 0.1f;
    static constexpr float RefusedPunchTime = 0.2f;

    // The price of a paid revive, taken from the wallets.
    static inline engine::Event<int> OnRemoveMoney;
    // The player was revived (for money or an advert).
    static inline engine::Event<> OnRevive;

    struct Parts {
        engine::Text* title = nullptr;
        engine::Text* survived = nullptr;
        engine::GameObject* adButton = nullptr;
        engine::Button* moneyButton = nullptr;
        engine::Button* loadButton = nullptr;
        engine::Text* price = nullptr;
        engine::Text* notEnough = nullptr;
    };
    void SetParts(const Parts& parts);

    // 29 + 20 per death counted so far (the analytics count this death before the screen hears of it).
    static int RevivePrice(int deaths);

    void OnDie(DamageType type);
    void Show() override;
    // "Survived" with the game clock's day, hour and minute as two digits each: the clock's reading
    // (a death at 12:05 of the first day reads 00d 12h 05min), not the time since the slot began.
    static std::string SurvivedText(int minutesSinceStart);
    void ContinueButtonClick();
    void ContinueMoneyButtonClick();
    void LoadButtonClick();

    int Price() const { return _revivePrice; }
    const std::string& Title() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void Revive();

    engine::Ref<engine::Text> _title;
    engine::Ref<engine::Text> _survived;
    engine::Ref<engine::GameObject> _adButton;
    engine::Ref<engine::Button> _moneyButton;
    engine::Ref<engine::Button> _loadButton;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Text> _notEnough;
    int _revivePrice = ContinuePrice;
};
