/*
 * Puts short messages on the screen: the player's thoughts, the save line, the blizzard text and
 * the black curtain of a scene change. Static events of other classes reach InformationUI through
 * Bind, which runs on enable and on disable. A thought goes from OnCallThought to
 * CharacterThought, which works out its reading time and leaves the fade, the rise and the
 * recovery to MainMessage. Save events end in ShowSavePanel, which has its own routines and its
 * own flag, so a thought and a save line can be up together. A part that is missing just leaves
 * out its effect.
 */
#include "game/ui/InformationUI.h"

#include "game/ui/FuelButtonsView.h"

#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionReceiptUI.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/minigames/BuildableObject.h"
#include "game/minigames/FishingMiniGame.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/player/InteractionHandler.h"
#include "game/player/NeedThought.h"
#include "game/player/Vision.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/time/NewDayInformer.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/ui/GameUI.h"
#include "game/ui/PauseUI.h"
#include "game/world/BlizzardController.h"
#include "game/ui/ShootPanelUI.h"
#include "game/wildlife/ShootHandler.h"
#include "engine/core/GameObject.h"

namespace {

// Characters, not bytes: a Russian line must not stay twice as long as an English one.
int CodePoints(const std::string& text) {
    int count = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so leaving them out counts one per
    // character. The Russian "Да" is four bytes, D0 94 D0 B0, and counts as 2, the same as "Hi".
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Complete puts a fade still running at its end value, so the new one starts from a full 0 or 1
// and not from halfway. Kill then takes the old tween off the group, so that two never pull on one
// alpha.
void FadeGroup(engine::CanvasGroup* group, float to) {
    engine::Tween::Complete(group);
    engine::Tween::Kill(group);
    // The tween outlives this call, so its lambdas hold a Ref and look the group up at each step:
    // once the group is gone the getter gives 0 and the setter does nothing.
    engine::Ref<engine::CanvasGroup> ref = group;
    engine::Tween::To([ref] { return ref.Get() ? ref.Get()->alpha() : 0.0f; },
                      [ref](float a) {
                          if (engine::CanvasGroup* g = ref.Get()) g->SetAlpha(a);
                      },
                      to, MainMessage::FadeTime)
        ->SetTarget(group)
        .SetLink(group);
}

}  // namespace

// ----- MainMessage --------------------------------------------------------------------------------

void MainMessage::SetParts(engine::CanvasGroup* group, engine::Transform* panel, engine::Text* text) {
    _canvasGroup = group;
    _backgroundPanel = panel;
    _messageText = text;
}

const std::string& MainMessage::CurrentText() const {
    static const std::string empty;
    engine::Text* text = _messageText.Get();
    return text ? text->text() : empty;
}

// Records the panel's resting place, from which each message starts. ShowMessage calls it too when
// a message comes first, as the position must be read before a rise has moved the panel.
void MainMessage::Start() {
    if (engine::Transform* panel = _backgroundPanel.Get()) {
        _panelStartPosition = panel->localPosition();
        _hasStartPosition = true;
    }
}

void MainMessage::ShowMessage(engine::Vector3 offset, float showTime) {
    _readyToShow = false;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) FadeGroup(group, 1.0f);
    // Zero or less falls back to _showTime, 2 seconds unless SetShowTime changed it. An empty
    // thought lands here, as its length times the delay is 0.
    const float time = showTime > 0.0f ? showTime : _showTime;
    if (engine::Transform* panel = _backgroundPanel.Get()) {
        if (!_hasStartPosition) Start();
        engine::Tween::Complete(panel);
        engine::Tween::Kill(panel);
        // Start from the recorded place and not from where the panel is now: a finished message
        // leaves it RiseHeight higher, so each new one would begin 50 units above the last. The
        // offset moves this message only, as the recorded place is left alone.
        engine::Vector3 start = _panelStartPosition;
        if (offset != engine::Vector3{}) start = start + offset;
        panel->SetLocalPosition(start);
        engine::Tween::LocalMove(panel, start + engine::Vector3{0, RiseHeight, 0}, time)
            ->SetEase(engine::Ease::Linear)
            .SetTarget(panel)
            .SetLink(panel);
    }
    // The pending hide of a message that this one replaces would cut the new one short, so it is
    // cancelled first. The fade out begins as the rise ends, since both take `time`.
    CancelInvoke("HideMessage");
    Invoke("HideMessage", time, [this] { HideMessage(); });
}

// The fade takes 0.2 s of the 1 s recovery, which leaves 0.8 s with nothing on screen before the
// next thought is accepted.
void MainMessage::HideMessage() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) FadeGroup(group, 0.0f);
    CancelInvoke("ReadyToShow");
    Invoke("ReadyToShow", RecoveryTime, [this] { _readyToShow = true; });
}

// ----- CharacterThought ---------------------------------------------------------------------------

bool CharacterThought::TryToShowMessage(const std::string& message, engine::Vector3 offset) {
    // The flag stays down through display and recovery. At the default 0.08 s per character a line
    // of 25 characters shows for 2 s, so the next is accepted about 3 s after this one began.
    if (!_readyToShow) return false;
    _readyToShow = false;
    if (engine::Text* text = _messageText.Get()) text->SetText(message);
    ShowMessage(offset, _delayPerSymbol * static_cast<float>(CodePoints(message)));
    return true;
}

// ----- InformationUI ------------------------------------------------------------------------------

void InformationUI::SetParts(engine::CanvasGroup* layer, CharacterThought* thought, engine::Image* savePanelBack,
                             engine::Text* savePanelText) {
    _canvasGroup = layer;
    _thought = thought;
    _savePanelBack = savePanelBack;
    _savePanelText = savePanelText;
}

void InformationUI::SetScreenParts(engine::Image* blackCurtain, engine::Text* blizzardInformationText,
                                   engine::GameObject* playerConditionPanel) {
    _blackCurtain = blackCurtain;
    _blizzardInformationText = blizzardInformationText;
    _playerConditionPanel = playerConditionPanel;
}

void InformationUI::ShowPlayerConditionPanel() {
    if (engine::GameObject* panel = _playerConditionPanel.Get()) panel->SetActive(true);
}

void InformationUI::HidePlayerConditionPanel() {
    if (engine::GameObject* panel = _playerConditionPanel.Get()) panel->SetActive(false);
}

// Whatever the target, the scene being left stays black to its end.
void InformationUI::OnStartTransite(SceneNames) {
    engine::Image* curtain = _blackCurtain.Get();
    if (!curtain) return;
    // Begin from clear black, whatever colour the curtain was left with, and enable it only then,
    // so that it darkens over half a second without a flash.
    curtain->SetColor(engine::Color(0, 0, 0, 0));
    curtain->SetEnabled(true);
    StartRoutine(KVQLibrary::ChangeImageAlpha(curtain, 1.0f, TransiteTime));
}

void InformationUI::OnBlizzardActivityChanged(bool isActive) {
    if (engine::Text* text = _blizzardInformationText.Get()) text->SetEnabled(isActive);
}

void InformationUI::Start() {
    if (engine::Text* text = _blizzardInformationText.Get()) {
        text->SetText(engine::Localization::Current().Get(BlizzardInformationLocalizationKey));
        // OnBlizzardActivityChanged follows the changes; the state at the start is asked for here.
        // With no controller the text stays off.
        BlizzardController* blizzard = BlizzardController::Instance();
        text->SetEnabled(blizzard && blizzard->IsActive());
    }
    if (engine::Image* back = _savePanelBack.Get()) {
        // The panel's own colour is kept before it is made clear, because ShowSavePanel fades in
        // up to the alpha kept here. Read after the clearing, it would be 0 and the panel would
        // never be seen.
        _savePanelBackColor = back->color();
        engine::Color clear = _savePanelBackColor;
        clear.a = 0.0f;
        back->SetColor(clear);
    }
    if (engine::Text* text = _savePanelText.Get()) {
        _savePanelTextColor = text->color();
        engine::Color clear = _savePanelTextColor;
        clear.a = 0.0f;
        text->SetColor(clear);
        text->SetText(engine::Localization::Current().Get(SaveDoneKey));
    }
}

// Only the group's three settings change and the objects stay active, so a thought raised under a
// hidden layer plays out unseen. There is no count of who hid the layer: one Show undoes several
// Hides.
void InformationUI::Show() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void InformationUI::Hide() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void InformationUI::OnCallThought(const std::string& thought) {
    if (_isTutorial) return;
    // The answer is ignored: a line refused by a busy view is lost, not kept for later.
    // _thoughtOffset is zero except in construction mode, where thoughts start 200 units lower.
    if (CharacterThought* view = _thought.Get()) view->TryToShowMessage(thought, _thoughtOffset);
}

void InformationUI::OnSave(bool showMessage) {
    // A good save stays quiet while a save panel is up, so it can't replace a failure line with a
    // "saved" one.
    if (!showMessage || _isSaveMessageShowed) return;
    ShowSavePanel(SaveDoneKey, SaveMessageDelay);
}

// Always shown, over a "saved" line still fading: the player must know that quitting now loses
// what was played since the last good save.
void InformationUI::OnSaveFailed() { ShowSavePanel(SaveFailedKey, SaveFailedShowTime); }

void InformationUI::ShowSavePanel(const char* key, float hold) {
    _isSaveMessageShowed = true;
    // The last panel's fades must go first: its delayed fade out would otherwise wake during the
    // new message and clear it too early.
    for (engine::RoutineHandle& fade : _savePanelFades) StopRoutine(fade);
    _savePanelFades.clear();
    // Fade in plus hold, counted from now. For a good save that is 0.3 + 1.0 = 1.3 s, so the fade
    // out runs from 1.3 to 1.6 s and the flag drops at 1.63 s; after a failed save it drops at
    // 5.63 s.
    const float shown = hold + AnimationTime;
    if (engine::Image* back = _savePanelBack.Get()) {
        _savePanelFades.push_back(StartRoutine(KVQLibrary::ChangeImageAlpha(back, _savePanelBackColor.a, AnimationTime)));
        _savePanelFades.push_back(StartRoutine(KVQLibrary::ChangeImageAlphaDelay(back, 0.0f, AnimationTime, shown)));
    }
    if (engine::Text* text = _savePanelText.Get()) {
        text->SetText(engine::Localization::Current().Get(key));
        // The text helpers take the time before the alpha, the image helpers the alpha before the
        // time. Both are floats, so a swap would still compile.
        _savePanelFades.push_back(StartRoutine(KVQLibrary::TextAlphaToValue(text, AnimationTime, _savePanelTextColor.a)));
        _savePanelFades.push_back(StartRoutine(KVQLibrary::TextAlphaToValueDelay(text, AnimationTime, 0.0f, shown)));
    }
    // Just after the fade out has ended, so two messages never overlap.
    CancelInvoke("ReadyToShowSaveMessage");
    Invoke("ReadyToShowSaveMessage", shown + AnimationTime + 0.03f, [this] { ReadyToShowSaveMessage(); });
}

// Thoughts are muted only when the slot holds tutorial data that is not completed; a missing slot
// or missing data counts as no tutorial. The result also replaces the flag left by an earlier
// load.
void InformationUI::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    _isTutorial = slot && slot->Tutorial && !slot->Tutorial->IsTutorialCompleted;
}

void InformationUI::OnEnable() { Bind(true); }
void InformationUI::OnDisable() { Bind(false); }

// One list serves both subscribing and unsubscribing, so the two can't drift apart: an event added
// here is also let go on disable.
void InformationUI::Bind(bool on) {
    // Every thought of the game, whoever thinks it.
    BindEvent(on, Vision::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, InteractionHandler::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, NewDayInformer::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, InventoryManager::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, InventoryDragHandler::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, ClothSlot::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, NeedThought::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, CraftWindow::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, InventoryView::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, QuestSystem::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, ReceiptPanel::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, GameUI::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, FuelButtonsView::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, BlizzardController::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, ShootPanelUI::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, ShootHandler::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, FishingMiniGame::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, FishingTensionState::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, ConstructionReceiptUI::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));
    BindEvent(on, Bridge::OnCallThought, this, ENGINE_METHOD(InformationUI::OnCallThought));

    BindEvent(on, SaveSystem::OnSave, this, ENGINE_METHOD(InformationUI::OnSave));
    BindEvent(on, SaveSystem::OnSaveFailed, this, ENGINE_METHOD(InformationUI::OnSaveFailed));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(InformationUI::OnLoadSave));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(InformationUI::Hide));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(InformationUI::Show));
    // Pausing may hide the layer twice, by the click and by entering the pause. The second Hide
    // changes nothing, and the one OnExitPause brings the layer back.
    BindEvent(on, GameUI::OnPauseClick, this, ENGINE_METHOD(InformationUI::Hide));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(InformationUI::Hide));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(InformationUI::Show));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this,
              ENGINE_METHOD(InformationUI::OnEnterConstructionMode));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this,
              ENGINE_METHOD(InformationUI::OnExitConstructionMode));
    // A cutscene mutes the thoughts just as the tutorial does. The flag then stays up until
    // OnFinishTutorial or a loaded save clears it.
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(InformationUI::OnStartTutorial));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(InformationUI::OnStartTutorial));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(InformationUI::OnFinishTutorial));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(InformationUI::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(InformationUI::OnFinishMiniGame));
    BindEvent(on, SceneTransitor::OnStartTransite, this, ENGINE_METHOD(InformationUI::OnStartTransite));
    BindEvent(on, BlizzardController::OnBlizzardActivityChanged, this,
              ENGINE_METHOD(InformationUI::OnBlizzardActivityChanged));
}

// Fishing is watched with the thoughts on: the catch talks through them.
void InformationUI::OnStartMiniGame(MiniGameTypes type) {
    if (type != MiniGameTypes::Fishing) Hide();
}

// Fishing is left out here too: it never hid the layer, so its end must not show one that another
// event has hidden.
void InformationUI::OnFinishMiniGame(MiniGameTypes type) {
    if (type != MiniGameTypes::Fishing) Show();
}
