/*
 * Builds the screen overlays of the padlock, battery box, cable board and safe, and describes the
 * running games as JSON for scene dumps. The four overlay builders start from one shared frame,
 * which creates the canvas, adds the game's own UI component and wires the exit button; the
 * padlock and the safe then add widgets of their own. For dumps, MiniGameState receives a
 * component, works out its kind by casts and reads its state without changing it.
 * RegisterMiniGamePrefabs ties both halves to the engine, and the order of its calls matters.
 */
#include "game/minigames/MiniGamePrefabs.h"

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/minigames/BatteryMiniGame.h"
#include "game/minigames/FishingPrefabs.h"
#include "game/minigames/ConnectCablesMiniGame.h"
#include "game/minigames/LockpickingMiniGame.h"
#include "game/minigames/QuestSaveableObject.h"
#include "game/minigames/SafeMiniGame.h"
#include "game/minigames/SafeSaver.h"
#include "game/progression/QuestSystem.h"
#include "game/ui/MenuWidgets.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Vector2;

// Above the HUD (which the games hide) and below the pause menu.
constexpr int OverlayOrder = 40;

// The return after the switch answers for a value outside the enum. There is no default case, so a
// compiler that warns about unhandled enumerators can point here when a state is added.
const char* StateName(MiniGame::State state) {
    switch (state) {
        case MiniGame::State::Waiting: return "Waiting";
        case MiniGame::State::Ready: return "Ready";
        case MiniGame::State::Open: return "Open";
        case MiniGame::State::Solved: return "Solved";
    }
    return "Waiting";
}

int StoryQuestOf(const MiniGame& game) {
    const QuestSystem* quests = QuestSystem::Instance();
    if (!quests) return -1;
    const std::vector<Quest>& list = quests->QuestList();
    // Games are matched by address, not by type, so two padlocks in one scene are told apart. The
    // first quest that enables this very game wins, and -1 means no quest does or there is no
    // quest system.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].EnabledMiniGame.Get() == &game) return static_cast<int>(i);
    return -1;
}

Json Vec(engine::Vector3 v) { return Json::Object({{"x", v.x}, {"y", v.y}, {"z", v.z}}); }

// Pixels from the screen's bottom left, as a script's pointer takes them.
Json ScreenPoint(const engine::Camera* camera, const engine::Transform* t) {
    // An empty value stands in for a missing camera or object, so a list built from these points
    // keeps its indices: with the second of four batteries gone, the third is still at index 2.
    if (!camera || !t) return Json();
    const engine::Vector3 p = camera->WorldToScreenPoint(t->position());
    return Json::Object({{"x", p.x}, {"y", p.y}});
}

// The fields common to all games come first, then each cast that succeeds appends its own. A
// component that is neither a game nor a quest-gated object gets an empty value.
Json MiniGameState(const engine::Component& component) {
    if (const auto* game = dynamic_cast<const MiniGame*>(&component)) {
        Json state = Json::Object({{"type", std::string(engine::EnumName(game->Type()))},
                                   {"state", std::string(StateName(game->CurrentState()))},
                                   {"quest", StoryQuestOf(*game)}});
        if (const auto* lock = dynamic_cast<const LockpickingMiniGame*>(game)) {
            state.Append("level", lock->CurrentLevel());
            state.Append("levels", lock->Levels());
            Json zones = Json::Array(), pins = Json::Array();
            // A lost zone or pin is written as 0 instead of being skipped, so zones[i] and pins[i]
            // still belong to the same level. Zones are read as world angles, pins as local ones.
            for (const auto& zone : lock->HoleZones()) zones.PushBack(zone.Get() ? zone->eulerAngles().z : 0.0f);
            for (const auto& pin : lock->Holes()) pins.PushBack(pin.Get() ? pin->localEulerAngles().z : 0.0f);
            state.Append("zones", std::move(zones));
            state.Append("pins", std::move(pins));
            if (const engine::Transform* door = lock->LockedDoor()) state.Append("door", Vec(door->localEulerAngles()));
        }
        if (const auto* box = dynamic_cast<const BatteryMiniGame*>(game)) {
            state.Append("toPlace", box->TargetCount());
            // Read from the lit object, not from the batteries: it is true only when that object
            // and its parents are active.
            state.Append("powered", box->OnLight() && box->OnLight()->activeInHierarchy());
            const engine::AudioSource* hum = box->RunningSound();
            state.Append("humPlaying", hum && hum->isPlaying());
            // Screen points are given only while the game is open. In other states both lists are
            // absent, not empty, so a reader must check that they exist.
            if (game->CurrentState() == MiniGame::State::Open) {
                Json batteries = Json::Array(), slots = Json::Array();
                for (const auto& battery : box->Batteries().Batteries)
                    batteries.PushBack(ScreenPoint(box->CameraToInput(), battery.Get() ? battery->transform() : nullptr));
                for (const auto& slot : box->Batteries().TargetPoints)
                    slots.PushBack(ScreenPoint(box->CameraToInput(), slot.Get()));
                state.Append("batteries", std::move(batteries));
                state.Append("slots", std::move(slots));
            }
        }
        if (const auto* board = dynamic_cast<const ConnectCablesMiniGame*>(game)) {
            const bool open = game->CurrentState() == MiniGame::State::Open;
            Json cables = Json::Array();
            for (const auto& point : board->TouchPoints()) {
                // Lost points are skipped here, unlike the batteries, so an entry's place in the
                // list need not be its index in TouchPoints.
                if (!point.Get()) continue;
                Json entry = Json::Object({{"joined", point->IsJoined()}});
                if (open) {
                    entry.Append("end", ScreenPoint(board->CameraToInput(), point->transform()));
                    entry.Append("socket", ScreenPoint(board->CameraToInput(), point->TargetPoint()));
                }
                cables.PushBack(std::move(entry));
            }
            state.Append("cables", std::move(cables));
            state.Append("toJoin", board->CurrentCount());
            const engine::AudioSource* buzz = board->FaultSound();
            state.Append("buzzPlaying", buzz && buzz->isPlaying());
            state.Append("faultShown", board->NotConnectedFX() && board->NotConnectedFX()->activeInHierarchy());
            // The cable counts as met when the first channel's end reaches the second one's start:
            // 0.5 against 0.5 is true, 0.4 against 0.6 is false. With fewer than two channels the
            // field is left out, as there is nothing to compare.
            if (engine::SplineMesh* cable = board->CabelSpline(); cable && cable->channelCount() >= 2)
                state.Append("cableMet", cable->GetChannel(0).clipTo >= cable->GetChannel(1).clipFrom);
        }
        if (const auto* safe = dynamic_cast<const SafeMiniGame*>(game)) {
            const bool open = game->CurrentState() == MiniGame::State::Open;
            Json keys = Json::Array();
            for (const auto& key : safe->LockButtons()) {
                if (!key.Get()) continue;
                // Each key carries its number because lost keys are skipped; find a key by
                // "number", not by its place in the list.
                Json entry = Json::Object({{"number", key->Number()}});
                if (open) entry.Append("screen", ScreenPoint(safe->CameraToInput(), key->transform()));
                keys.PushBack(std::move(entry));
            }
            state.Append("keys", std::move(keys));
            state.Append("typed", safe->InputPassword());
            state.Append("open", safe->IsSafeOpen());
            if (const LockDisplayView* display = safe->LockDisplay()) state.Append("display", display->Shown());
            if (const engine::Collider* front = safe->SafeCollider()) state.Append("frontClosed", front->enabled());
        }
        AppendFishingState(*game, state);
        return state;
    }
    if (const auto* saveable = dynamic_cast<const QuestSaveableObject*>(&component)) {
        Json state = Json::Object({{"targetQuest", saveable->TargetQuest()}, {"active", saveable->IsActive()}});
        // This "open" comes from the saver's data, while the one reported for a safe game comes
        // from the game itself.
        if (const auto* safe = dynamic_cast<const SafeSaver*>(saveable)) state.Append("open", safe->Data().IsOpen);
        return state;
    }
    return Json();
}

// The overlay every game shares: the header at the top (below the banner), the rules below it and the exit button at
// the bottom right, on the dark backings of the HUD.
template <class UI>
UI* BuildOverlayFrame(engine::PrefabContext& ctx, GameObject*& root) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), OverlayOrder);
    // Callers return this root as the finished overlay, so it is handed out through the reference
    // while the function's result stays free for the typed UI.
    root = canvas->gameObject();
    // Its top edge clears the advertising banner's 50-pixel strip at the top centre, which would
    // otherwise cover the header.
    GameObject* top = engine::CreateWidget(world, "Top", root, {0.5f, 1.0f}, {0, -114}, {760, 112});
    top->AddComponent<engine::Image>()->SetColor(engine::Color(0.05f, 0.07f, 0.1f, 0.72f));
    engine::Text* header = menu::Label(world, "Header", top, {0, 24}, {720, 44}, 30);
    engine::Text* rules = menu::Label(world, "Rules", top, {0, -22}, {720, 52}, 20, "", menu::Muted);
    engine::Text* caption = nullptr;
    engine::Button* exit = menu::TextButton(world, "Exit", root, {0, 0}, {200, 60}, menu::Warn, "", 24, &caption);
    auto* exitRect = exit->gameObject()->GetComponent<engine::RectTransform>();
    // The anchors go first because the position is measured from them. With the button's 200 by 60
    // size around its centre, {-130, 60} leaves 30 units to the right edge and 30 to the bottom.
    exitRect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    exitRect->SetAnchoredPosition({-130, 60});
    UI* ui = root->AddComponent<UI>();
    ui->SetLabels(header, rules, caption);
    engine::Ref<UI> ref = ui;
    // The handler holds a Ref and asks it at each click, so a click that arrives after the UI is
    // gone does nothing.
    exit->onClick.Add([ref] {
        if (UI* u = ref.Get()) u->OnExitMiniGameButtonPress();
    });
    // The test is made at compile time, so the other UI types need no SetExitButton for this
    // template to build.
    if constexpr (std::is_same_v<UI, BatteryMiniGameUI>) ui->SetExitButton(exit->transform());
    return ui;
}

GameObject* BuildLockpickingOverlay(engine::PrefabContext& ctx) {
    GameObject* root = nullptr;
    auto* ui = BuildOverlayFrame<LockpickingMiniGameUI>(ctx, root);
    // The hold area: the screen between the header and the exit button.
    GameObject* hold = engine::CreateWidget(ctx.world(), "HoldArea", root, {0.5f, 0.5f}, {0, -20}, {900, 420});
    // Fully transparent, so the area does not tint the close-up behind it.
    hold->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.0f));
    auto* trigger = hold->AddComponent<engine::EventTrigger>();
    engine::Ref<LockpickingMiniGameUI> ref = ui;
    // Press and release are both forwarded, since the UI has to learn when a hold starts and when
    // it ends. Both handlers go through the Ref for the same reason as the exit button's.
    trigger->AddListener(engine::EventTriggerType::PointerDown, [ref](engine::PointerEventData&) {
        if (auto* u = ref.Get()) u->OnPress();
    });
    trigger->AddListener(engine::EventTriggerType::PointerUp, [ref](engine::PointerEventData&) {
        if (auto* u = ref.Get()) u->OnRelease();
    });
    return root;
}

GameObject* BuildBatteryOverlay(engine::PrefabContext& ctx) {
    GameObject* root = nullptr;
    // The typed result is not needed, as this overlay adds nothing to the frame; root is filled
    // through the reference.
    BuildOverlayFrame<BatteryMiniGameUI>(ctx, root);
    return root;
}

GameObject* BuildCablesOverlay(engine::PrefabContext& ctx) {
    GameObject* root = nullptr;
    BuildOverlayFrame<ConnectCablesMiniGameUI>(ctx, root);
    return root;
}

// The safe's hint line under the rules, on a backing of its own.
GameObject* BuildSafeOverlay(engine::PrefabContext& ctx) {
    GameObject* root = nullptr;
    auto* ui = BuildOverlayFrame<SafeMiniGameUI>(ctx, root);
    // The frame's top panel is centred at -114 and 112 high, so it ends at -170. This one is
    // centred at -204 and 52 high, so it starts at -178, 8 units lower. Moving or resizing either
    // means checking the other.
    GameObject* hint = engine::CreateWidget(ctx.world(), "Hint", root, {0.5f, 1.0f}, {0, -204}, {560, 52});
    hint->AddComponent<engine::Image>()->SetColor(engine::Color(0.05f, 0.07f, 0.1f, 0.72f));
    ui->SetPasswordText(menu::Label(ctx.world(), "PasswordNumbers", hint, {0, 0}, {540, 44}, 26));
    return root;
}

}  // namespace

void RegisterMiniGamePrefabs() {
    // Before the base's reader: the mine's and the story's quest-gated objects show their own state.
    RegisterMineScenePrefabs();
    RegisterStoryObjectPrefabs();
    engine::DebugHooks::AddComponentState(&MiniGameState);
    // These names are matched as plain strings with each game's miniGameUITemplate; the padlock's
    // builder, for one, sets "LockpickingMiniGameUI". Rename both sides together, as the compiler
    // cannot notice a mismatch.
    engine::PrefabRegistry::Register("LockpickingMiniGameUI", BuildLockpickingOverlay);
    engine::PrefabRegistry::Register("BatteryMiniGameUI", BuildBatteryOverlay);
    engine::PrefabRegistry::Register("SafeMiniGameUI", BuildSafeOverlay);
    engine::PrefabRegistry::Register("ConnectCablesMiniGameUI", BuildCablesOverlay);
    RegisterSafePrefabs();
    RegisterCableBoardPrefabs();
    RegisterMiniGameScenePrefabs();
    RegisterFishingPrefabs();
}
