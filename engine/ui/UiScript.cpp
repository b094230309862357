/*
 * Lets scripts look at a world's widgets and press them. The dump walks the root canvases and
 * recurses through their widgets into JSON; the other two entry points resolve an object path to a
 * pixel on the screen, and a tap then sends pointer events there through the event system. Layout
 * is brought up to date before rectangles are read, as they would otherwise be stale. The path
 * functions report failure by returning false, with a message if the caller gave a string for it.
 */
#include "engine/ui/UiScript.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Keeps two decimals so that dumps stay short: 12.3456 becomes 1234.56, then 1235, then 12.35.
double Round2(float v) { return std::nearbyint(static_cast<double>(v) * 100.0) / 100.0; }

Json RectJson(const Rect& r) {
    return Json::Object({{"x", Round2(r.x)}, {"y", Round2(r.y)}, {"width", Round2(r.width)}, {"height", Round2(r.height)}});
}

// Builds the entry for one widget and recurses into its children. parentVisible carries down
// whether the ancestors let anything show.
Json Widget(RectTransform* rt, bool parentVisible) {
    GameObject* go = rt->gameObject();
    Json j = Json::Object();
    j["path"] = rt->Path();
    j["name"] = go->name;
    j["active"] = go->activeInHierarchy();
    // Starts from the same test as subtreeVisible below, then also asks the widget's own graphic,
    // if it has one.
    bool visible = parentVisible && go->activeInHierarchy() && CanvasGroup::Resolve(go).alpha > 0.0f;
    Graphic* graphic = go->GetComponent<Graphic>();
    if (graphic) visible = visible && graphic->isActiveAndEnabled() && graphic->EffectiveColor().a > 0.0f;
    // Leaves the graphic out on purpose of the hierarchy: a panel whose own colour is fully
    // transparent is reported as not visible, yet its children can still be.
    bool subtreeVisible = parentVisible && go->activeInHierarchy() && CanvasGroup::Resolve(go).alpha > 0.0f;
    j["visible"] = visible;
    j["rect"] = RectJson(rt->screenRect());
    // What takes the finger here: a full-screen one is a modal backdrop over whatever lies under it.
    if (graphic && graphic->isActiveAndEnabled() && graphic->raycastTarget() && CanvasGroup::Resolve(go).blocksRaycasts)
        j["raycastTarget"] = true;
    if (Text* t = go->GetComponent<Text>()) j["text"] = t->displayedText();
    if (Selectable* s = go->GetComponent<Selectable>()) j["interactable"] = s->IsInteractable();
    if (Toggle* t = go->GetComponent<Toggle>()) j["isOn"] = t->isOn();
    if (Slider* s = go->GetComponent<Slider>()) j["value"] = static_cast<double>(s->value());
    if (Image* im = go->GetComponent<Image>()) {
        if (im->type() == ImageType::Filled) j["fill"] = Round2(im->fillAmount());
        // A symbol drawn from the font's glyphs: which one, as a script cannot read it off the picture.
        if (im->sprite().rfind("icon:", 0) == 0) j["icon"] = im->sprite().substr(5);
    }
    // Set after the Text entry above, so an object with both components reports the input field's
    // text.
    if (InputField* f = go->GetComponent<InputField>()) j["text"] = f->text();
    // A child without a RectTransform is skipped together with whatever lies beneath it.
    Json children = Json::Array();
    for (Transform* c : rt->children())
        if (auto* crt = dynamic_cast<RectTransform*>(c)) children.PushBack(Widget(crt, subtreeVisible));
    if (!children.empty()) j["children"] = std::move(children);
    return j;
}

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// An object counts as its own ancestor, which lets TapPath accept a direct hit with the same test.
// A null b gives false.
bool IsAncestorOf(GameObject* a, GameObject* b) {
    for (Transform* t = b ? b->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == a) return true;
    return false;
}

// Climbs from the hit object to the root, so a label inside a button finds the button's handler.
// Disabled components do not count.
bool HasPointerHandler(GameObject* hit) {
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components()) {
            if (!c->isActiveAndEnabled()) continue;
            Component* p = c.get();
            if (dynamic_cast<IPointerClickHandler*>(p) || dynamic_cast<IPointerDownHandler*>(p) ||
                dynamic_cast<IPointerUpHandler*>(p))
                return true;
        }
    return false;
}

}  // namespace

Json DumpUiTree(World& world) {
    EventSystem& es = EventSystem::For(world);
    es.UpdateLayout();
    Json out = Json::Object();
    out["screen"] = Json::Object({{"width", Screen::width()}, {"height", Screen::height()}});
    Json canvases = Json::Array();
    for (Canvas* c : es.SortedCanvases()) {
        // A nested canvas is left out here because it belongs to its root canvas's tree.
        if (c->rootCanvas() != c) continue;
        Json entry = Widget(c->rectTransform(), true);
        entry["sortingOrder"] = c->sortingOrder();
        entry["scaleFactor"] = Round2(c->scaleFactor());
        entry["worldSpace"] = c->renderMode() == RenderMode::WorldSpace;
        // A canvas drawn by a camera lies under every overlay canvas, whatever its sorting order.
        Camera* camera = c->renderMode() == RenderMode::ScreenSpaceCamera ? c->worldCamera() : nullptr;
        // False for a camera canvas whose camera is missing or disabled, as well as for the other
        // render modes.
        entry["camera"] = camera && camera->isActiveAndEnabled();
        canvases.PushBack(std::move(entry));
    }
    out["canvases"] = std::move(canvases);
    return out;
}

// Writes centre only on success. Unlike TapPath it does not test whether the point is on the
// screen or covered by something else.
bool WidgetCentre(World& world, std::string_view path, Vector2& centre, std::string* error) {
    std::string p(path);
    GameObject* go = world.FindByPath(path);
    auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    if (!go || !go->activeInHierarchy() || !rt) {
        // The reasons are tried in order: missing object, no RectTransform, and inactive as what
        // remains.
        SetError(error, !go ? "no object at " + p : !rt ? p + " is not a widget" : p + " is inactive");
        return false;
    }
    EventSystem::For(world).ForceLayout();
    centre = rt->screenCenter();
    return true;
}

// Runs its checks before sending anything, so a false return means that no pointer event was sent.
bool TapPath(World& world, std::string_view path, std::string* error) {
    std::string p(path);
    GameObject* go = world.FindByPath(path);
    if (!go) {
        SetError(error, "no object at " + p);
        return false;
    }
    if (!go->activeInHierarchy()) {
        SetError(error, p + " is inactive");
        return false;
    }
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (!rt) {
        SetError(error, p + " is not a widget");
        return false;
    }
    EventSystem& es = EventSystem::For(world);
    // The centre and the raycast below both depend on current rectangles.
    es.ForceLayout();
    Canvas* canvas = rt->canvas();
    if (!canvas || !canvas->isActiveAndEnabled()) {
        SetError(error, p + " is not on an enabled canvas");
        return false;
    }
    if (canvas->renderMode() == RenderMode::WorldSpace) {
        SetError(error, p + " is on a world-space canvas");
        return false;
    }
    Vector2 centre = rt->screenCenter();
    // The edges count as on screen: at a width of 1280, a centre at x = 1280 passes and 1280.5
    // fails.
    if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(Screen::width()) ||
        centre.y > static_cast<float>(Screen::height())) {
        SetError(error, p + " is off screen");
        return false;
    }
    GameObject* hit = es.RaycastTop(centre);
    if (!hit) {
        SetError(error, "nothing takes pointer hits at the centre of " + p);
        return false;
    }
    // The widget itself, something on it, or (for a widget that takes no hits, such as a label)
    // what it sits on; anything else is in the way.
    if (!IsAncestorOf(go, hit) && !IsAncestorOf(hit, go)) {
        SetError(error, p + " is covered by " + hit->transform()->Path());
        return false;
    }
    // Without this test a tap on a plain picture would be reported as a success although nothing
    // could react to it.
    if (!HasPointerHandler(hit)) {
        SetError(error, "nothing at " + p + " handles a tap");
        return false;
    }
    // A finger of its own, so a held script pointer or the mouse is not disturbed.
    int id = 2;
    // Counts up from 2 to the first free id: with 0, 2 and 3 in use, the tap gets 4.
    auto used = es.ActivePointerIds();
    while (std::find(used.begin(), used.end(), id) != used.end()) ++id;
    // Press and release share one id and one point, so they form a single pointer's tap. The true
    // that follows says the events were sent, not what the handler did with them.
    es.ProcessPointer(PointerEventKind::Down, id, centre);
    es.ProcessPointer(PointerEventKind::Up, id, centre);
    return true;
}

}  // namespace engine
