#include "game/ui/GameOverUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/HealthController.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/DamageType.h"

void GameOverUI::SetParts(const Parts& parts) {
    _title = parts.title;
    _survived = parts.survived;
    _adButton = parts.adButton;
    _moneyButton = parts.moneyButton;
    _loadButton = parts.loadButton;
    _price = parts.price;
    _notEnough = parts.notEnough;
}

// A count read as negative prices as no death at all.
int GameOverUI::RevivePrice(int deaths) { return ContinuePrice + ContinueExtra * std::max(0, deaths); }

const std::string& GameOverUI::Title() const {
    static const std::string empty;
    engine::Text* title = _title.Get();
    return title ? title->text() : empty;
}

void GameOverUI::OnDie(DamageType type) {
    GameController::Pause();
    const engine::Localization& table = engine::Localization::Current();
    if (engine::Text* title = _title.Get())
        title->SetText(table.Get("Menu_GameOver_" + std::string(engine::EnumName(type))));
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    _revivePrice = RevivePrice(data && data->Analytics ? data->Analytics->Death : 0);
    if (engine::GameObject* ad = _adButton.Get()) ad->SetActive(AdsSystem::IsReadyToShowRewarded());
    if (engine::Text* price = _price.Get()) price->SetText(std::to_string(_revivePrice));
    Show();
}

std::string GameOverUI::SurvivedText(int minutesSinceStart) {
    constexpr int minutesInDay = TimeSystem::HoursInDay * TimeSystem::MinutesInHour;
    const int survived = std::max(0, minutesSinceStart);
    const int parts[3] = {survived / minutesInDay, survived / TimeSystem::MinutesInHour % TimeSystem::HoursInDay,
                          survived % TimeSystem::MinutesInHour};
    char numbers[3][16];
    for (int i = 0; i < 3; ++i) std::snprintf(numbers[i], sizeof numbers[i], "%02d", parts[i]);
    const engine::Localization& table = engine::Localization::Current();
    return table.Get("Menu_SurvivedTime") + " " + numbers[0] + table.Get("Menu_Daysd") + " " + numbers[1] +
           table.Get("Menu_Hoursh") + " " + numbers[2] + table.Get("Menu_Minutes");
}

void GameOverUI::Show() {
    Window::Show();
    TimeSystem* clock = TimeSystem::Instance();
    if (engine::Text* survived = _survived.Get()) survived->SetText(SurvivedText(clock ? clock->GetMinutesSinceStart() : 0));
    if (engine::Text* notEnough = _notEnough.Get()) notEnough->SetEnabled(false);
}

void GameOverUI::ContinueButtonClick() {
    engine::Ref<GameOverUI> self = this;
    AdsSystem::TryToShowRewarded(RewardedPlacementTypes::GameOverRevive, [self] {
        if (GameOverUI* screen = self.Get()) screen->Revive();
    });
}

// The price leaves the wallets before the revive's save, so quitting or loading afterwards cannot
// keep a revive that was never paid for.
void GameOverUI::ContinueMoneyButtonClick() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves || saves->Money() < _revivePrice) {
        if (engine::Button* button = _moneyButton.Get()) {
            engine::Transform* t = button->transform();
            // A shake still running lands at its rest first, so repeated presses never leave the
            // button grown; the game is stopped under this screen, so the shake runs on real time.
            engine::Tween::Kill(t, true);
            engine::Tween::PunchScale(t, engine::Vector3::one() * RefusedPunch, RefusedPunchTime, 10, 1.0f)
                ->SetUpdate(true);
        }
        if (engine::Text* notEnough = _notEnough.Get()) notEnough->SetEnabled(true);
    } else {
        OnRemoveMoney.Invoke(_revivePrice);
        Revive();
    }
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
}

void GameOverUI::LoadButtonClick() {
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    Hide();
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) return;
    // The load reads the file again: the death must be counted there first, or the next revive
    // would cost what this one did. A dead player's slot is kept as last saved by the write.
    saves->SaveMetaData(false);
    saves->PrepareToLoadGameScene(true);
}

void GameOverUI::Revive() {
    Hide();
    OnRevive.Invoke();
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
}

void GameOverUI::OnEnable() { Bind(true); }
void GameOverUI::OnDisable() { Bind(false); }

void GameOverUI::Bind(bool on) {
    BindEvent(on, HealthController::OnDie, this, ENGINE_METHOD(GameOverUI::OnDie));
    if (engine::Button* money = _moneyButton.Get())
        BindEvent(on, money->onClick, this, ENGINE_METHOD(GameOverUI::ContinueMoneyButtonClick));
    if (engine::Button* load = _loadButton.Get())
        BindEvent(on, load->onClick, this, ENGINE_METHOD(GameOverUI::LoadButtonClick));
    if (engine::GameObject* ad = _adButton.Get())
        if (auto* button = ad->GetComponent<engine::Button>())
            BindEvent(on, button->onClick, this, ENGINE_METHOD(GameOverUI::ContinueButtonClick));
}
