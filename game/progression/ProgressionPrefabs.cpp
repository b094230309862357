/*
 * Builds the tutorial, play-mode, quest and start-scene objects in code and registers each builder
 * under the prefab name that content asks for. A builder reads its values from the PrefabContext,
 * creates the widgets, collects pointers to them in a Parts struct and hands that to the component
 * it adds. Objects elsewhere in the scene are named by path and arrive later through callbacks,
 * which hold a Ref to the component and test it before use. Bad content mostly costs a log line
 * and a missing feature, while the object itself is still built.
 */
#include "game/progression/ProgressionPrefabs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ItemsContent.h"
#include "game/progression/ContextTutorialPanel.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/FTUECheck.h"
#include "game/progression/LessonWindow.h"
#include "game/progression/LoadingCard.h"
#include "game/progression/MovePointer.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/ProgressionServicesState.h"
#include "game/progression/QuestCollectableAvailability.h"
#include "game/progression/QuestExitPointer.h"
#include "game/progression/QuestStory.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/TutorialGuides.h"
#include "game/progression/TutorialStepReader.h"
#include "game/progression/TutorialUI.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/PlacedByInventory.h"
#include "game/wildlife/AIController.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Color kInk(0.1f, 0.12f, 0.15f, 1.0f);
const Color kPaper(0.95f, 0.96f, 0.97f, 1.0f);
const Color kAmber(0.95f, 0.62f, 0.22f, 1.0f);

// Images ignore touches unless `hit` is set, so decoration laid over a button does not take its
// presses. An empty sprite name leaves the plain coloured rectangle. The image is returned so that
// callers can chain a corner radius.
engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite = "", bool hit = false) {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetRaycastTarget(hit);
    return image;
}

engine::Button* AddButton(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                          Vector2 position, Vector2 size, Color colour, int fontSize, engine::Text*& caption) {
    // The background image is the touch target, which is why it is added with `hit` on. The label
    // is inset by 16 across and 8 down, so a 260 by 72 button gets a 244 by 64 caption. The
    // caption comes back through the reference, ready to be localized or stored in a Parts struct.
    GameObject* go = engine::CreateWidget(world, name, parent, anchor, position, size);
    AddImage(go, colour, "rounded", true);
    auto* button = go->AddComponent<engine::Button>();
    caption = engine::CreateLabel(world, "Text", go, {0.5f, 0.5f}, {0, 0}, {size.x - 16, size.y - 8}, fontSize, kPaper);
    return button;
}

// Plays the finger's tap while enabled: a press and release every 0.8 s.
class FingerTap : public engine::Behaviour {
public:
    // Each tap starts from full size, and disabling restores full size, so the finger is not left
    // half pressed when the animation stops between beats.
    void OnEnable() override { _time = 0.0f; }
    void OnDisable() override { transform()->SetLocalScale({1, 1, 1}); }
    void Update() override {
        // Unscaled time keeps the finger tapping while the game's time scale is at zero.
        _time += engine::Time::unscaledDeltaTime();
        // The phase runs from 0 to 1 in each beat, and the scale falls to 0.8 at the middle and
        // climbs back to 1. At 1.0 s the remainder is 0.2, the phase 0.25 and the scale 0.9; at
        // phase 0.5 both formulas give 0.8, so the turn has no jump.
        const float phase = std::fmod(_time, 0.8f) / 0.8f;
        const float s = phase < 0.5f ? 1.0f - 0.4f * phase : 0.6f + 0.4f * phase;
        transform()->SetLocalScale({s, s, 1.0f});
    }

private:
    float _time = 0.0f;
};

// The dark frame: four panels around a square hole, each large enough to reach past any edge of
// the screen from the hole.
TutorialTouchWindow* BuildFrame(engine::World& world, GameObject* canvas) {
    GameObject* frame = engine::CreateWidget(world, "Frame", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    TutorialTouchWindow::Parts parts;
    parts.center = engine::CreateWidget(world, "Center", frame, {0.5f, 0.5f}, {0, 0}, {200, 200})
                       ->GetComponent<engine::RectTransform>();
    auto panel = [&](const char* name, Vector2 position, Vector2 size) {
        GameObject* go = engine::CreateWidget(world, name, frame, {0.5f, 0.5f}, position, size);
        // Dark, and catching the touches that fall outside the hole.
        parts.blackImages.push_back(AddImage(go, Color(0.02f, 0.03f, 0.05f, 0.0f), "", true));
        // Off at the start, so the frame takes no touches before the tutorial needs it.
        go->SetActive(false);
        return go->GetComponent<engine::RectTransform>();
    };
    // The hole is 200 wide and high, so its edges lie 100 from the centre. The left panel, centred
    // at -1600 and 3000 wide, covers -3100 to -100; the top one, centred at 1100 and 2000 high,
    // covers 100 to 2100. Top and bottom are only as wide as the hole because the side panels,
    // 4000 high, fill the corners. Changing the hole's size means changing all four.
    parts.left = panel("Left", {-1600, 0}, {3000, 4000});
    parts.right = panel("Right", {1600, 0}, {3000, 4000});
    parts.top = panel("Top", {0, 1100}, {200, 2000});
    parts.bottom = panel("Bottom", {0, -1100}, {200, 2000});
    auto* window = frame->AddComponent<TutorialTouchWindow>();
    window->SetParts(parts);
    return window;
}

// The hand: a fingertip at the widget's point, the palm below and to the right of it.
GameObject* BuildFinger(engine::World& world, GameObject* canvas, TutorialUI::Parts& parts) {
    GameObject* finger = engine::CreateWidget(world, "Finger", canvas, {0.5f, 0.5f}, {0, 0}, {90, 120});
    const Color skin(0.98f, 0.86f, 0.72f, 1.0f);
    const Color rim(0.2f, 0.14f, 0.1f, 1.0f);
    AddImage(engine::CreateWidget(world, "Ripple", finger, {0.5f, 0.5f}, {0, 0}, {64, 64}), Color(1, 1, 1, 0.55f), "ring");
    // Each rim is 6 larger than the shape it belongs to, at the same position, which leaves an
    // outline 3 wide: 30 by 64 around 24 by 58, and 62 by 56 around 56 by 50.
    AddImage(engine::CreateWidget(world, "IndexRim", finger, {0.5f, 0.5f}, {6, -26}, {30, 64}), rim, "rounded");
    AddImage(engine::CreateWidget(world, "Index", finger, {0.5f, 0.5f}, {6, -26}, {24, 58}), skin, "rounded");
    AddImage(engine::CreateWidget(world, "PalmRim", finger, {0.5f, 0.5f}, {22, -72}, {62, 56}), rim, "rounded");
    AddImage(engine::CreateWidget(world, "Palm", finger, {0.5f, 0.5f}, {22, -72}, {56, 50}), skin, "rounded");
    parts.finger = finger->transform();
    parts.fingerCanvasGroup = finger->AddComponent<engine::CanvasGroup>();
    // The finger lies over the very thing the player is asked to touch, so the touch has to pass
    // through it.
    parts.fingerCanvasGroup->SetBlocksRaycasts(false);
    auto* tap = finger->AddComponent<FingerTap>();
    // The animation is handed over switched off, on an inactive object; the tutorial gets both
    // through the parts and decides when they run.
    tap->SetEnabled(false);
    parts.fingerAnimator = tap;
    finger->SetActive(false);
    return finger;
}

void BuildHintText(engine::World& world, GameObject* canvas, TutorialUI::Parts& parts) {
    GameObject* hint = engine::CreateWidget(world, "HintText", canvas, {0.5f, 0.5f}, {0, 0}, {460, 76});
    AddImage(hint, Color(0.08f, 0.1f, 0.13f, 0.78f), "rounded")->SetCornerRadius(14);
    // The parts take the label for its words but the box for its transform, so moving the hint
    // moves the background and the text together.
    parts.tutorialText = engine::CreateLabel(world, "Text", hint, {0.5f, 0.5f}, {0, 0}, {440, 70}, 24, kPaper);
    parts.tutorialTextTransform = hint->transform();
    hint->SetActive(false);
}

// Under the HUD's need bars and its +item lines, which the lessons reveal while the line shows;
// over the inventory screen in the strip under its panels, right of the drag hints.
TutorialTaskPanel* BuildTaskPanel(engine::World& world, GameObject* canvas) {
    GameObject* panel = engine::CreateWidget(world, "TaskPanel", canvas, {0.0f, 1.0f}, {230, -330}, {420, 64});
    // The panel has two places: the one given at creation, for the HUD, and this anchor and
    // position for when the inventory is open.
    panel->AddComponent<PlacedByInventory>()->SetInventoryPlace({{0.5f, 0.0f}, {30, 50}});
    AddImage(panel, Color(0.08f, 0.1f, 0.13f, 0.7f), "rounded")->SetCornerRadius(12);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    // Invisible and transparent to touches from the start. Blocking is not turned back on here,
    // because the panel is only there to be read.
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    GameObject* box = engine::CreateWidget(world, "Box", panel, {0.0f, 0.5f}, {34, 0}, {36, 36});
    AddImage(box, Color(1, 1, 1, 0.85f), "ring");
    GameObject* mark = engine::CreateWidget(world, "Mark", box, {0.5f, 0.5f}, {0, 0}, {26, 26});
    AddImage(mark, Color(0.35f, 0.85f, 0.45f, 1.0f), "circle");
    // The mark starts at scale zero rather than inactive. Its transform goes to the task panel, so
    // showing it is a matter of scaling it up.
    mark->transform()->SetLocalScale({0, 0, 0});
    engine::Text* text = engine::CreateLabel(world, "Text", panel, {0.0f, 0.5f}, {240, 0}, {340, 58}, 22, kPaper);
    text->SetAlignment(engine::TextAnchor::MiddleLeft);
    // Filled by position: the order must match the members of TutorialTaskPanel::Parts.
    TutorialTaskPanel::Parts parts{group, mark->transform(), text};
    auto* task = panel->AddComponent<TutorialTaskPanel>();
    task->SetParts(parts);
    return task;
}

LessonWindow* BuildLessonWindow(engine::World& world, GameObject* canvas) {
    GameObject* root = engine::CreateWidget(world, "LessonWindow", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    root->GetComponent<engine::RectTransform>()->StretchToParent();
    // The dimming layer catches touches across the whole screen, so while the lesson is up nothing
    // behind it can be pressed.
    AddImage(root, Color(0.0f, 0.0f, 0.0f, 0.45f), "", true);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The three settings belong together. With alpha alone at zero, the full-screen layer would be
    // invisible yet still swallow every touch.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    GameObject* card = engine::CreateWidget(world, "Card", root, {0.5f, 0.5f}, {0, 10}, {660, 360});
    AddImage(card, kPaper, "rounded")->SetCornerRadius(22);
    AddImage(engine::CreateWidget(world, "Band", card, {0.5f, 1.0f}, {0, -8}, {640, 10}), kAmber, "rounded");
    LessonWindow::Parts parts;
    parts.canvasGroup = group;
    parts.headerText = engine::CreateLabel(world, "Header", card, {0.5f, 1.0f}, {0, -58}, {600, 56}, 34, kInk);
    parts.descriptionText = engine::CreateLabel(world, "Description", card, {0.5f, 0.5f}, {0, 20}, {600, 160}, 25, kInk);
    // The caption lands directly in the parts through AddButton's reference parameter; the window
    // sets its words.
    parts.button = AddButton(world, "OKButton", card, {0.5f, 0.0f}, {0, 62}, {240, 72}, Color(0.2f, 0.52f, 0.32f, 1.0f),
                             28, parts.buttonText);
    parts.button->SetShortcutKey("return");
    auto* window = root->AddComponent<LessonWindow>();
    window->SetParts(parts);
    return window;
}

// Invisible anchors of the touch targets: where the frame's hole, the finger and the hint sit.
void BuildPoints(engine::World& world, GameObject* canvas, const engine::Json* points) {
    GameObject* root = engine::CreateWidget(world, "Points", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The whole screen, so each point's anchor is a place on the screen.
    root->GetComponent<engine::RectTransform>()->StretchToParent();
    // Points are optional. Without them the empty parent remains, and a path that names a point
    // ends in a log line when it is looked up.
    if (!points || !points->IsObject()) return;
    for (const auto& [name, binding] : points->Items()) {
        // A plain reference: clang 14 cannot capture a structured binding in a lambda.
        const auto& point = binding;
        // Reads a pair of numbers, or falls back to the default as a whole: a missing key, an
        // array of one or three entries, or a single entry that is no number gives `def`, never a
        // mix of the two.
        auto pair = [&](const char* key, Vector2 def) {
            const engine::Json* v = point.Find(key);
            if (!v || !v->IsArray() || v->size() != 2 || !(*v)[0].IsNumber() || !(*v)[1].IsNumber()) return def;
            return Vector2{(*v)[0].AsFloat(), (*v)[1].AsFloat()};
        };
        // The key becomes the object's name, which FindChild later matches. With no image the 2 by
        // 2 widget marks a place and draws nothing.
        GameObject* go =
            engine::CreateWidget(world, name, root, pair("anchor", {0.5f, 0.5f}), pair("position", {0, 0}), {2, 2});
        // A hint placed at the point grows from the point's pivot: [1, 0.5] keeps it left of it.
        go->GetComponent<engine::RectTransform>()->SetPivot(pair("pivot", {0.5f, 0.5f}));
    }
}

GameObject* FindChild(GameObject* root, const std::string& name) {
    // Searches inactive objects too and returns the first match, so a name used twice under the
    // root reaches only one of them. The result is null when there is none.
    for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

// values: "scene" (its SceneNames name, for the logs), "loadNextLocationOnFinish", "nextLocation",
// "woodItem" (item name), "cage", "tutorialObjects", "transitionObjects", "arrowInRabbit" (object
// paths), "difficultyWindow" (prefab), "points" (touch targets on the screen: name -> anchor and
// position), "states" (the step list).
GameObject* BuildTutorialUI(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    // Over the HUD and the controls, under the confirmation dialog it holds.
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 40);
    GameObject* root = canvas->gameObject();
    BuildPoints(world, root, ctx.Find("points"));
    // The helpers below each fill their own share of this struct, so all of them must run before
    // SetParts hands it over.
    TutorialUI::Parts parts;
    parts.touchWindow = BuildFrame(world, root);
    BuildHintText(world, root, parts);
    parts.taskPanel = BuildTaskPanel(world, root);
    BuildFinger(world, root, parts);
    parts.lessonWindow = BuildLessonWindow(world, root);

    engine::Text* skipCaption = nullptr;
    engine::Button* skip = AddButton(world, "SkipTutorialButton", root, {1.0f, 1.0f}, {-130, -110}, {220, 48},
                                     Color(0.1f, 0.12f, 0.15f, 0.6f), 22, skipCaption);
    skipCaption->gameObject()->AddComponent<engine::LocalizedText>()->SetKey("Tutorial_SkipTutorial");
    // Over the inventory screen it moves into the top bar's free right corner, off the container's
    // name and weight bar.
    skip->gameObject()->AddComponent<PlacedByInventory>()->SetInventoryPlace({{1.0f, 1.0f}, {-130, -28}});
    // Offered once the lessons begin, not over the cutscene.
    skip->gameObject()->SetActive(false);
    parts.skipButton = skip->gameObject();
    engine::Instantiate("ConfirmationWindow", root->transform());

    auto* ui = root->AddComponent<TutorialUI>();
    ui->SetParts(parts);
    skip->onClick.Subscribe(ui, ENGINE_METHOD(TutorialUI::OnSkipTutorialButtonClicked));

    const std::string scene = ctx.String("scene", "?");
    TutorialUI::SceneSetup setup;
    setup.scene = scene;
    setup.loadNextLocationOnFinish = ctx.Bool("loadNextLocationOnFinish", false);
    // A missing key means SCENE_02, whereas a name that is no scene leaves the default of
    // SceneSetup in place and is logged.
    if (auto next = engine::EnumFromName<SceneNames>(ctx.String("nextLocation", "SCENE_02")))
        setup.nextLocation = *next;
    else
        engine::Log::Warning("[TutorialUI] " + scene + ": nextLocation '" + ctx.String("nextLocation") + "' is no scene");
    // Leaving the item out is allowed and silent; only a name that matches no item is logged, and
    // the pointer then stays null.
    if (ctx.Has("woodItem")) {
        setup.woodItem = ItemsContent::Game().Find(ctx.String("woodItem"));
        if (!setup.woodItem) engine::Log::Warning("[TutorialUI] " + scene + ": woodItem '" + ctx.String("woodItem") + "' is no item");
    }
    setup.difficultyWindow = ctx.String("difficultyWindow", DifficultyWindow::Prefab);
    // The component gets the plain values now. The scene objects are still null at this point and
    // follow in further calls of SetSceneSetup as their paths are resolved.
    ui->SetSceneSetup(setup);

    // Besides the steps, the reader collects the object paths found in them, each with the index
    // of its step. They are worked off at the end of this function, so the steps must be set
    // first: a path under this object's own name is applied at once and needs its step to exist.
    TutorialStepReader reader(scene, ItemsContent::Game());
    if (const engine::Json* states = ctx.Find("states"); states && states->IsArray())
        ui->SetStates(reader.ReadList(*states));
    else
        engine::Log::Warning("[TutorialUI] " + scene + ": no step list");

    // Scene references, resolved once the whole scene exists. Paths under this object's own name
    // reach the touch points.
    engine::Ref<TutorialUI> ref = ui;
    // Gives the object at a path to `apply` by one of two routes. This lambda keeps the context by
    // reference, so it may run only during the build, while the callback it leaves with
    // ResolvePath copies what it needs and can run later.
    auto resolve = [&ctx, scene, root](const std::string& path, std::function<void(GameObject*)> apply) {
        if (path.empty()) return;
        const std::string own = root->name + "/";
        // Tests for a prefix. Only the last segment then counts: under a root named TutorialUI,
        // the path TutorialUI/Points/Hand looks for Hand anywhere below the root.
        if (path.rfind(own, 0) == 0) {
            GameObject* found = FindChild(root, path.substr(path.find_last_of('/') + 1));
            if (!found) engine::Log::Warning("[TutorialUI] " + scene + ": no object " + path);
            // A missing object is logged and still passed on as null, so each callback has to cope
            // with null.
            apply(found);
            return;
        }
        ctx.ResolvePath(path, [apply, path, scene](GameObject* target) {
            if (!target) engine::Log::Warning("[TutorialUI] " + scene + ": no object " + path);
            apply(target);
        });
    };
    // One copy is shared by the callbacks. Each fills in its field and hands over the whole
    // struct, so the order in which paths resolve does not matter and no later call wipes out an
    // earlier result.
    auto setup2 = std::make_shared<TutorialUI::SceneSetup>(setup);
    auto apply = [ref, setup2] {
        if (TutorialUI* tutorial = ref.Get()) tutorial->SetSceneSetup(*setup2);
    };
    resolve(ctx.String("cage"), [setup2, apply](GameObject* go) {
        setup2->collidersCageObject = go;
        apply();
    });
    resolve(ctx.String("arrowInRabbit"), [setup2, apply](GameObject* go) {
        setup2->arrowInRabbit = go;
        apply();
    });
    for (const char* key : {"tutorialObjects", "transitionObjects"}) {
        const engine::Json* list = ctx.Find(key);
        if (!list || !list->IsArray()) continue;
        // Compared as a string because `key` is a pointer: == on two of those would compare
        // addresses, not letters.
        const bool tutorialObjects = std::string(key) == "tutorialObjects";
        for (const engine::Json& path : list->Elements()) {
            if (!path.IsString()) continue;
            resolve(path.AsString(), [setup2, apply, tutorialObjects](GameObject* go) {
                // Unlike the single references above, a missing object is dropped, so the lists
                // hold no null entries from here.
                if (!go) return;
                (tutorialObjects ? setup2->tutorialObjects : setup2->transitionObjects).push_back(go);
                apply();
            });
        }
    }
    for (const TutorialStepReader::PendingReference& pending : reader.References()) {
        resolve(pending.path, [ref, pending](GameObject* go) {
            TutorialUI* tutorial = ref.Get();
            // By the time a path resolves, the tutorial may be gone or hold a shorter list of
            // steps, so both are checked before the index is used.
            if (!tutorial || pending.step >= tutorial->States().size()) return;
            pending.apply(tutorial->States()[pending.step], go);
        });
    }
    return root;
}

// A trigger zone of a tutorial step. values: "state" (the step's TutorialStates name) and the
// usual "collider" (a trigger box).
GameObject* BuildTutorialTrigger(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* trigger = go->AddComponent<TutorialTrigger>();
    // With an unknown name the trigger keeps its default state and is still returned, so a typing
    // error in the content shows up only as this log line.
    if (auto state = engine::EnumFromName<TutorialStates>(ctx.String("state")))
        trigger->State = *state;
    else
        engine::Log::Warning("[TutorialTrigger] " + ctx.name() + ": state '" + ctx.String("state") + "' is no tutorial step");
    return go;
}

// A modal choice card over a dimmed screen on a canvas of its own, hidden until its window shows it.
struct ModalCard {
    GameObject* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    GameObject* card = nullptr;
    engine::Text* header = nullptr;
};
ModalCard BuildModalCard(engine::World& world, const std::string& name, int sortingOrder, Vector2 size) {
    ModalCard modal;
    modal.root = engine::CreateScreenCanvas(world, name, sortingOrder)->gameObject();
    // The dimming layer is a touch target, so presses beside the card do not reach the screens
    // below it.
    AddImage(modal.root, Color(0, 0, 0, 0.55f), "", true);
    modal.group = modal.root->AddComponent<engine::CanvasGroup>();
    modal.group->SetAlpha(0.0f);
    modal.card = engine::CreateWidget(world, "Card", modal.root, {0.5f, 0.5f}, {0, 0}, size);
    AddImage(modal.card, kPaper, "rounded")->SetCornerRadius(24);
    // The header is 60 narrower than the card: a card 820 wide gets a header of 760.
    modal.header = engine::CreateLabel(world, "Header", modal.card, {0.5f, 1.0f}, {0, -56}, {size.x - 60, 60}, 36, kInk);
    return modal;
}

GameObject* BuildPlaymodeWindow(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    const ModalCard modal = BuildModalCard(world, ctx.name(), 60, {820, 520});
    GameObject* root = modal.root;
    GameObject* card = modal.card;
    PlaymodeWindow::Parts parts;
    parts.canvasGroup = modal.group;
    parts.header = modal.header;
    // Builds one mode button and returns its transform, since that is what the parts hold. The
    // Button goes on this same object because PlaymodeWindow::Bind looks for it there. The other
    // three results leave through the reference parameters.
    auto choice = [&](const char* name, float x, engine::Text*& caption, engine::Image*& image, engine::Image*& gradient) {
        GameObject* go = engine::CreateWidget(world, name, card, {0.5f, 0.5f}, {x, 70}, {300, 110});
        image = AddImage(go, Color::white(), "rounded", true);
        go->AddComponent<engine::Button>();
        GameObject* glow = engine::CreateWidget(world, "Highlight", go, {0.5f, 0.5f}, {0, 0}, {300, 110});
        glow->GetComponent<engine::RectTransform>()->SetSizeDelta({300, 110});
        gradient = AddImage(glow, Color(0.99f, 0.78f, 0.45f, 1.0f), "rounded");
        // Disabled until its mode is picked. PlaymodeWindow::Choose switches it on and copies its
        // colour to the button's image. It is no touch target, so it does not take the presses
        // meant for the button.
        gradient->SetEnabled(false);
        caption = engine::CreateLabel(world, "Text", go, {0.5f, 0.5f}, {0, 0}, {280, 100}, 30, kInk);
        return go->transform();
    };
    // Each button is 300 wide and centred 170 from the middle, so story covers -320 to -20 and
    // free 20 to 320, with a gap of 40 between them.
    parts.storyModeButton = choice("StoryButton", -170, parts.storyModeText, parts.storyButtonImage, parts.storyButtonGradient);
    parts.freeModeButton = choice("FreeButton", 170, parts.freeModeText, parts.freeButtonImage, parts.freeButtonGradient);
    parts.description = engine::CreateLabel(world, "Description", card, {0.5f, 0.5f}, {0, -52}, {740, 90}, 23, kInk);
    parts.warningText = engine::CreateLabel(world, "Warning", card, {0.5f, 0.0f}, {0, 138}, {740, 44}, 20,
                                            Color(0.62f, 0.24f, 0.14f, 1.0f));
    parts.acceptButton = AddButton(world, "AcceptButton", card, {0.5f, 0.0f}, {0, 66}, {260, 72}, Color(0.2f, 0.52f, 0.32f, 1.0f),
                                   28, parts.acceptText);
    // PlaymodeWindow::Open finds this component by searching the instance from its root, so it has
    // to stay somewhere inside this object.
    root->AddComponent<PlaymodeWindow>()->SetParts(parts);
    return root;
}

// values: "text" offset; the HUD's one-time hint line under the clock.
GameObject* BuildContextTutorialPanel(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 12);
    GameObject* root = canvas->gameObject();
    GameObject* panel = engine::CreateWidget(world, "Panel", root, {0.5f, 1.0f}, {0, -140}, {620, 60});
    AddImage(panel, Color(0.08f, 0.1f, 0.13f, 0.7f), "rounded")->SetCornerRadius(12);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    // The hint lies over the running game and must not take touches from it.
    group->SetBlocksRaycasts(false);
    engine::Text* text = engine::CreateLabel(world, "Text", panel, {0.5f, 0.5f}, {0, 0}, {600, 56}, 24, kPaper);
    root->AddComponent<ContextTutorialPanel>()->SetParts(group, text);
    return root;
}

// values: "ftuePanel", "bonfire" (object paths).
GameObject* BuildFTUECheck(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* check = go->AddComponent<FTUECheck>();
    // Both callbacks write to the same struct and pass all of it on, so whichever path resolves
    // second completes the set. After the first one, the other member may still be null.
    auto parts = std::make_shared<FTUECheck::Parts>();
    engine::Ref<FTUECheck> ref = check;
    for (const char* key : {"ftuePanel", "bonfire"}) {
        // A key that is left out is skipped without a log line. If both are missing, SetParts is
        // not called at all.
        if (!ctx.Has(key)) continue;
        const bool panel = std::string(key) == "ftuePanel";
        ctx.ResolvePath(ctx.String(key), [ref, parts, panel](GameObject* target) {
            (panel ? parts->ftuePanel : parts->bonfire) = target;
            if (FTUECheck* c = ref.Get()) c->SetParts(*parts);
        });
    }
    return go;
}

// The start scene's backdrop behind the first-run check: the loading card on a screen canvas.
GameObject* BuildStartBackdrop(engine::PrefabContext& ctx) {
    // The sorting order of 100 is above the 60 of the play-mode window and the 40 of the tutorial,
    // so the card covers them.
    GameObject* root = engine::CreateScreenCanvas(ctx.world(), ctx.name(), 100)->gameObject();
    BuildLoadingCard(ctx.world(), root);
    return root;
}

// values: "scene" (for the logs), "links" (per quest number, the paths of this scene's objects).
// The records come from the story's content, the same for every scene.
GameObject* BuildQuestSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* quests = go->AddComponent<QuestSystem>();
    const std::string scene = ctx.String("scene", "?");
    QuestStory story = QuestStory::ReadContent(ItemsContent::Game(), scene);
    // The records move into the QuestSystem here, so from now on they are reached through it and
    // no longer through `story`.
    quests->SetQuests(std::move(story.Quests), story.AvailableQuestCount);
    // Links are read after SetQuests because they are attached to the records the system now
    // holds. The lambda passed along keeps the context by reference, so it may only be called
    // while this builder runs.
    if (const engine::Json* links = ctx.Find("links"))
        QuestStory::ReadLinks(*links, quests->AuthoredQuests(), scene,
                              [&ctx](const std::string& path, const std::string& field,
                                     std::function<void(GameObject*)> apply) {
                                  ctx.ResolvePath(path, std::move(apply), field);
                              });
    return go;
}

// values: "scene" (for the logs), "pointer" (the HUD's arrow, "HUD/MovePointer" by default),
// "exits" ({"SCENE_05": "Exits/ToSCENE_05", ...}: per other location, this location's exit toward
// it). A location that is no gameplay scene, or an exit that is not in the scene, is one log line
// at the load and leaves that location without an arrow.
GameObject* BuildQuestExitPointer(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* binding = go->AddComponent<QuestExitPointer>();
    engine::Ref<QuestExitPointer> ref = binding;
    ctx.ResolvePath(
        ctx.String("pointer", "HUD/MovePointer"),
        [ref](GameObject* target) {
            // A missing object and an object without a MovePointer end the same way: the pointer
            // is set to null.
            if (QuestExitPointer* b = ref.Get()) b->SetPointer(target ? target->GetComponent<MovePointer>() : nullptr);
        },
        "QuestExitPointer's arrow");
    const std::string scene = ctx.String("scene", "?");
    const engine::Json* exits = ctx.Find("exits");
    // A location without exits is valid and silent, while a value of the wrong kind is logged.
    // Both return the object with its component, which then has no exits.
    if (!exits) return go;
    if (!exits->IsObject()) {
        engine::Log::Warning("[QuestExitPointer] " + scene + ": \"exits\" is no table of locations; no exit is led to");
        return go;
    }
    for (const auto& [name, path] : exits->Items()) {
        const std::optional<SceneNames> location = engine::EnumFromName<SceneNames>(name);
        // Two cases end here: a name that is no scene at all, and a real scene that is not a
        // gameplay one. Only this entry is skipped; the rest are still read.
        if (!location || !IsGameplayScene(*location)) {
            engine::Log::Warning("[QuestExitPointer] " + scene + ": '" + name + "' is no location; its exit is left out");
            continue;
        }
        if (!path.IsString()) {
            engine::Log::Warning("[QuestExitPointer] " + scene + ": the exit toward " + name +
                                 " is no object path; that location has no arrow");
            continue;
        }
        // A plain copy for the callback, which may run after this turn of the loop is over, and
        // which cannot capture a structured binding under every compiler.
        const SceneNames toward = *location;
        ctx.ResolvePath(
            path.AsString(),
            [ref, toward](GameObject* exit) {
                if (QuestExitPointer* b = ref.Get()) b->SetExit(toward, exit ? exit->transform() : nullptr);
            },
            "QuestExitPointer's exit toward " + name);
    }
    return go;
}

// Scene dumps show the story's state: the record's number, whether progress is taken, the quest
// under way (its kind, or empty) and the list's length; a quest pick-up's target.
engine::Json QuestComponentState(const engine::Component& component) {
    // The hook is handed a component of unknown type, so each cast tests whether it is one of the
    // two kinds reported here. Any other gives an empty value.
    if (const auto* quests = dynamic_cast<const QuestSystem*>(&component)) {
        // Null when no quest is under way, which the dump shows as an empty text for `current`.
        const Quest* current = quests->CurrentQuest();
        return engine::Json::Object(
            {{"number", quests->Number()},
             {"active", quests->IsActive()},
             {"current", current ? std::string(engine::EnumName(current->Type)) : std::string()},
             {"quests", static_cast<int>(quests->QuestList().size())}});
    }
    if (const auto* availability = dynamic_cast<const QuestCollectableAvailability*>(&component))
        return engine::Json::Object({{"target", availability->TargetQuestNumber()}});
    return engine::Json();
}

}  // namespace

void RegisterProgressionPrefabs() {
    // Two separate hooks are added: the quest components are described in this file, the
    // progression services elsewhere.
    engine::DebugHooks::AddComponentState(&QuestComponentState);
    engine::DebugHooks::AddComponentState(&ProgressionServicesState);
    // The names are the contract with scene content and with Instantiate calls: renaming one here
    // without changing its users leaves them with no prefab.
    engine::PrefabRegistry::Register("QuestSystem", BuildQuestSystem);
    engine::PrefabRegistry::Register("QuestExitPointer", BuildQuestExitPointer);
    RegisterQuestCollectableAvailabilityReader();
    engine::PrefabRegistry::Register("TutorialUI", BuildTutorialUI);
    engine::PrefabRegistry::Register("TutorialTrigger", BuildTutorialTrigger);
    // Registered under the same constant that PlaymodeWindow::Open instantiates, so the two names
    // cannot drift apart.
    engine::PrefabRegistry::Register(PlaymodeWindow::PrefabName, BuildPlaymodeWindow);
    engine::PrefabRegistry::Register("ContextTutorialPanel", BuildContextTutorialPanel);
    engine::PrefabRegistry::Register("FTUECheck", BuildFTUECheck);
    engine::PrefabRegistry::Register("StartBackdrop", BuildStartBackdrop);
    RegisterCutscenePrefab();
}
