// Widget prefabs for scene files. Every widget prefab reads these values (all optional):
//   "anchorMin", "anchorMax", "pivot", "anchoredPosition", "size" (sizeDelta): [x, y] or {x, y}
//   "anchors": "stretch" | "center" | "top" | "bottom" | "left" | "right" | "topLeft" |
//              "topRight" | "bottomLeft" | "bottomRight" | "topStretch" | "bottomStretch" |
//              "leftStretch" | "rightStretch"  (sets anchors and pivot together)
//   "stretch": true or an inset in units (fills the parent)
//   "group": {"alpha", "interactable", "blocksRaycasts", "ignoreParentGroups"} (a CanvasGroup)
//   "layout": {"minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth",
//              "flexibleHeight", "ignoreLayout"} (a LayoutElement)
//   "eventTrigger": true (an EventTrigger for game code to fill), "mask": true (a RectMask2D)
//   "fit": "horizontal" | "vertical" | "both" (a ContentSizeFitter to the preferred size)
// Widget positions belong in "anchoredPosition": an entry's "position" is a Transform local
// position, relative to the parent's pivot.
// Per prefab:
//   Canvas: "renderMode" ("ScreenSpaceOverlay"|"WorldSpace"|"ScreenSpaceCamera"), "sortingOrder",
//     "overrideSorting", "scaleMode" ("ScaleWithScreenSize" by default |"ConstantPixelSize" | "Expand"),
//     "referenceResolution" ([1280, 720]), "match" (0.5), "scaleFactor", "faceCamera",
//     "planeDistance" (100; the camera itself is set by code)
//   Panel, Image: "color", "sprite", "raycastTarget", "type" ("Simple"|"Sliced"|"Tiled"|"Filled"),
//     "cornerRadius" (8, the "rounded" sprite's), "fillMethod"
//     ("Horizontal"|"Vertical"|"Radial90"|"Radial180"|"Radial360"), "fillAmount", "fillOrigin",
//     "fillClockwise". A Panel stretches over its parent unless anchors are given.
//   RawImage: "color", "texture", "uvRect" ([x, y, w, h])
//   Text: "text", "textKey" (localisation key), "fontSize", "font", "color", "alignment"
//     ("UpperLeft".."LowerRight"), "wrap", "truncate", "richText", "lineSpacing",
//     "raycastTarget" (false by default), "shadow"/"outline": {"color", "distance"}
//   Button: Image values, "interactable", and a child "Text" from "text"/"textKey"/"fontSize"/
//     "textColor"
//   Toggle: "isOn", "interactable", "label"/"labelKey", "toggleGroup" (path of a ToggleGroup);
//     children "Background" and "Background/Checkmark", "Label"
//   ToggleGroup: "allowSwitchOff"
//   Slider: "min", "max", "value", "wholeNumbers", "direction" ("LeftToRight"...), "interactable";
//     children "Background", "Fill Area/Fill", "Handle Slide Area/Handle"
//   ScrollView: "horizontal", "vertical", "movementType" ("Elastic"|"Clamped"|"Unrestricted"),
//     "content": "Vertical" | "Grid" | "None" (layout on the content, sized to fit);
//     children "Viewport" (masked) and "Viewport/Content"
//   InputField: "text", "placeholder"/"placeholderKey", "characterLimit", "readOnly", "fontSize";
//     children "Placeholder" and "Text"
//   Joystick: "mode" ("Fixed"|"Floating"|"Dynamic"), "axis" ("Both"|"Horizontal"|"Vertical"),
//     "deadZone", "handleRange", "hideWhenReleased", "backgroundSize", "handleSize";
//     children "Background" and "Background/Handle"
//   HorizontalLayout, VerticalLayout: "padding" ([left, right, top, bottom] or an object),
//     "spacing", "childAlignment", "controlWidth", "controlHeight", "expandWidth", "expandHeight"
//   GridLayout: "cellSize", "spacing" ([x, y]), "constraint" ("Flexible"|"FixedColumnCount"|
//     "FixedRowCount"), "constraintCount", "startCorner", "startAxis", "childAlignment", "padding"
#include "engine/ui/UiPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Turns a word from the scene file into an enum value by its place in the names table. The table
// must list the words in the enum's numeric order, starting at 0 with no gaps, because the index
// itself is cast to E; a word inserted or moved in a table silently changes the meaning of the
// words after it. The match is exact, including upper and lower case.
template <class E, size_t N>
E EnumValue(PrefabContext& ctx, const char* key, const char* const (&names)[N], E def) {
    // An absent key is normal and gives the default silently; the warning further down is only for
    // a key that is there with an unknown word.
    if (!ctx.Has(key)) return def;
    std::string v = ctx.String(key);
    for (size_t i = 0; i < N; ++i)
        if (v == names[i]) return static_cast<E>(i);
    // A misspelt word costs only this one value: it is logged with the prefab entry's name and the
    // widget is still built with the default.
    Log::Warning("[UiPrefabs] " + ctx.name() + ": unknown " + key + " \"" + v + "\"");
    return def;
}

// Indexed by EnumValue for TextAnchor, so the order is fixed: three rows from upper to lower, each
// left to right. "MiddleCenter" is entry 4, for example. Text alignment and the childAlignment of
// the row, column and grid layouts share this table.
const char* const kAnchors[] = {"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};

// Accepts [x, y] or an object with x and y, and returns false for a missing value or one of
// another shape. In the object form each part is optional and a missing one keeps what the caller
// put in out, so out must be filled with the fallback beforehand.
bool ReadVec2(const Json* j, Vector2& out) {
    if (!j) return false;
    try {
        // Only an array of exactly two elements counts; [1, 2, 3] falls through both branches and
        // is reported as unreadable.
        if (j->IsArray() && j->size() == 2) {
            out = {(*j)[0].AsFloat(), (*j)[1].AsFloat()};
            return true;
        }
        if (j->IsObject()) {
            if (auto* x = j->Find("x")) out.x = x->AsFloat();
            if (auto* y = j->Find("y")) out.y = y->AsFloat();
            return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

// Reads a vector with a fallback for each part: with a default of (160, 30), {"x": 200} gives
// (200, 30). An absent key returns the default silently, while a malformed one also logs a
// warning.
Vector2 Vec2(PrefabContext& ctx, const char* key, Vector2 def) {
    const Json* j = ctx.Find(key);
    if (!j) return def;
    Vector2 v = def;
    if (!ReadVec2(j, v)) {
        Log::Warning("[UiPrefabs] " + ctx.name() + ": value '" + key + "' is not a 2-vector");
        // Returns def rather than v, because a failed read of the object form may already have
        // replaced x before y threw.
        return def;
    }
    return v;
}

// For values nested inside an object such as "group" or "layout", where PrefabContext's own
// readers do not reach. The type is checked before the conversion, so a value of the wrong type,
// such as the string "12", gives the default without a warning.
float Num(const Json& obj, const char* key, float def) {
    const Json* v = obj.Find(key);
    return v && v->IsNumber() ? v->AsFloat() : def;
}

// The boolean counterpart of Num: only a real true or false counts, so 1 or "true" gives the
// default.
bool Flag(const Json& obj, const char* key, bool def) {
    const Json* v = obj.Find(key);
    return v && v->IsBool() ? v->AsBool() : def;
}

// Reads a colour nested in another object, as an HTML colour string or as an object with r, g, b
// and a. Channels left out of the object keep the default's, so {"a": 0.5} only changes the
// opacity.
Color ColourOf(const Json* j, Color def) {
    if (!j) return def;
    Color c = def;
    if (j->IsString() && Color::TryParseHtml(j->AsString(), c)) return c;
    if (j->IsObject()) {
        c.r = Num(*j, "r", def.r);
        c.g = Num(*j, "g", def.g);
        c.b = Num(*j, "b", def.b);
        c.a = Num(*j, "a", def.a);
    }
    return c;
}

// A single number pads all four sides alike. An array must have four elements in the order left,
// right, top, bottom, which is not the clockwise order known from CSS. In an object, sides left
// out are 0. Anything else is logged and gives the default RectOffset.
RectOffset Padding(PrefabContext& ctx) {
    RectOffset p;
    const Json* j = ctx.Find("padding");
    if (!j) return p;
    if (j->IsNumber()) {
        float v = j->AsFloat();
        return {v, v, v, v};
    }
    if (j->IsArray() && j->size() == 4) return {(*j)[0].AsFloat(), (*j)[1].AsFloat(), (*j)[2].AsFloat(), (*j)[3].AsFloat()};
    if (j->IsObject())
        return {Num(*j, "left", 0), Num(*j, "right", 0), Num(*j, "top", 0), Num(*j, "bottom", 0)};
    Log::Warning("[UiPrefabs] " + ctx.name() + ": bad padding");
    return p;
}

// Creates the object with its RectTransform first, so that the builders can set the rectangle
// before they add other components. Builders pass a null parent for the prefab's root, which
// Parent then attaches, and a widget for the inner children.
RectTransform* NewWidget(const std::string& name, World& world, Transform* parent) {
    GameObject* go = GameObject::Create(name, world);
    auto* rt = go->AddComponent<RectTransform>();
    if (parent) rt->SetParent(parent, false);
    return rt;
}

// Anchor presets, with the matching pivot.
bool ApplyAnchorPreset(RectTransform* rt, const std::string& preset) {
    struct P {
        const char* name;
        Vector2 min, max, pivot;
    };
    // Anchors and pivot are fractions of a rectangle with y pointing up, so 1 is the top. Each
    // pivot lies on the edge or corner that the anchors name: "topRight" has both at (1, 1), so an
    // anchored position of (0, 0) puts the widget's top right corner on the parent's. The stretch
    // presets spread the anchors over the full width, height or both.
    static const P presets[] = {
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},      {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},         {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},        {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {"topLeft", {0, 1}, {0, 1}, {0, 1}},              {"topRight", {1, 1}, {1, 1}, {1, 1}},
        {"bottomLeft", {0, 0}, {0, 0}, {0, 0}},           {"bottomRight", {1, 0}, {1, 0}, {1, 0}},
        {"topStretch", {0, 1}, {1, 1}, {0.5f, 1}},        {"bottomStretch", {0, 0}, {1, 0}, {0.5f, 0}},
        {"leftStretch", {0, 0}, {0, 1}, {0, 0.5f}},       {"rightStretch", {1, 0}, {1, 1}, {1, 0.5f}},
    };
    // Returns false for an unknown name with the transform untouched, which lets ApplyCommon log
    // the warning with the entry's name.
    for (const P& p : presets)
        if (preset == p.name) {
            rt->SetAnchors(p.min, p.max);
            rt->SetPivot(p.pivot);
            return true;
        }
    return false;
}

// The values every widget prefab understands.
void ApplyCommon(PrefabContext& ctx, RectTransform* rt, bool stretchByDefault = false) {
    // The steps run from general to specific, and later ones overwrite earlier ones: preset,
    // single anchors, pivot, stretch, then size and position. Builders set their default size
    // before calling this, so a scene value replaces it and an absent one leaves it alone.
    GameObject* go = rt->gameObject();
    // Presence alone counts here, not whether the value can be used: a Panel with an unknown
    // "anchors" word gets the warning and is not stretched by default.
    bool anchored = ctx.Has("anchors") || ctx.Has("anchorMin") || ctx.Has("anchorMax");
    if (ctx.Has("anchors") && !ApplyAnchorPreset(rt, ctx.String("anchors")))
        Log::Warning("[UiPrefabs] " + ctx.name() + ": unknown anchors \"" + ctx.String("anchors") + "\"");
    // A corner that is not given falls back to the current one, so single anchors refine a preset.
    // "anchors": "top" with "anchorMin": [0, 1] ends with min (0, 1) and the preset's max (0.5,
    // 1).
    if (ctx.Has("anchorMin") || ctx.Has("anchorMax"))
        rt->SetAnchors(Vec2(ctx, "anchorMin", rt->anchorMin()), Vec2(ctx, "anchorMax", rt->anchorMax()));
    // Comes after the preset because the preset sets a pivot too; the explicit one has to win.
    if (ctx.Has("pivot")) rt->SetPivot(Vec2(ctx, "pivot", rt->pivot()));
    // A present value other than the boolean false asks for a stretch, and a number is also the
    // inset: 12 passes 12, true passes 0. Otherwise the stretch happens only for a prefab that
    // stretches by default and was given no anchor key.
    if (const Json* s = ctx.Find("stretch"); (s && !(s->IsBool() && !s->AsBool())) || (stretchByDefault && !anchored)) {
        rt->StretchToParent(s && s->IsNumber() ? s->AsFloat() : 0.0f);
    }
    // Size and position follow the stretch so that explicit values have the last word. With
    // stretched anchors the size is a difference from the parent's: [-20, 0] makes the widget 20
    // narrower than the parent, not of negative width.
    if (ctx.Has("size")) rt->SetSizeDelta(Vec2(ctx, "size", rt->sizeDelta()));
    if (ctx.Has("anchoredPosition")) rt->SetAnchoredPosition(Vec2(ctx, "anchoredPosition", {}));
    // The component is added only for an object; a value of another type adds nothing. Members
    // left out are still written with the defaults given here, so {"alpha": 0.5} gives a group
    // that is interactable and blocks raycasts.
    if (const Json* g = ctx.Find("group"); g && g->IsObject()) {
        auto* cg = go->AddComponent<CanvasGroup>();
        cg->SetAlpha(Num(*g, "alpha", 1));
        cg->SetInteractable(Flag(*g, "interactable", true));
        cg->SetBlocksRaycasts(Flag(*g, "blocksRaycasts", true));
        cg->SetIgnoreParentGroups(Flag(*g, "ignoreParentGroups", false));
    }
    if (const Json* l = ctx.Find("layout"); l && l->IsObject()) {
        auto* le = go->AddComponent<LayoutElement>();
        le->SetMinWidth(Num(*l, "minWidth", -1));
        le->SetMinHeight(Num(*l, "minHeight", -1));
        le->SetPreferredWidth(Num(*l, "preferredWidth", -1));
        le->SetPreferredHeight(Num(*l, "preferredHeight", -1));
        le->SetFlexibleWidth(Num(*l, "flexibleWidth", -1));
        le->SetFlexibleHeight(Num(*l, "flexibleHeight", -1));
        le->SetIgnoreLayout(Flag(*l, "ignoreLayout", false));
    }
    if (ctx.Bool("eventTrigger", false)) go->AddComponent<EventTrigger>();
    if (ctx.Bool("mask", false)) go->AddComponent<RectMask2D>();
    // An axis that is not asked for keeps the fitter's own mode, so "horizontal" sets only the
    // width's fit; "both" passes each of the two tests.
    if (ctx.Has("fit")) {
        std::string fit = ctx.String("fit");
        auto* f = go->AddComponent<ContentSizeFitter>();
        if (fit == "horizontal" || fit == "both") f->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        if (fit == "vertical" || fit == "both") f->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    }
}

// Shared by Panel, Image and Button, which differ in the default colour they pass as def.
// ScrollView, InputField and Joystick set up their images themselves, so values such as "sprite"
// or "type" have no effect there.
void ApplyImage(PrefabContext& ctx, Image* img, Color def) {
    img->SetColor(ctx.Colour("color", def));
    img->SetSprite(ctx.String("sprite"));
    img->SetRaycastTarget(ctx.Bool("raycastTarget", true));
    // Both tables are read by EnumValue, so they must stay in the order of the image type and fill
    // method enums.
    static const char* const types[] = {"Simple", "Sliced", "Tiled", "Filled"};
    static const char* const methods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    // The component's current value serves as the default here, so an absent key leaves the type
    // as Image set it up; the fill method works the same way. The fill values are written whatever
    // the type is.
    img->SetType(EnumValue(ctx, "type", types, img->type()));
    img->SetFillMethod(EnumValue(ctx, "fillMethod", methods, img->fillMethod()));
    img->SetFillAmount(ctx.Float("fillAmount", 1));
    img->SetFillOrigin(ctx.Int("fillOrigin", 0));
    img->SetFillClockwise(ctx.Bool("fillClockwise", true));
    if (ctx.Has("cornerRadius")) img->SetCornerRadius(ctx.Float("cornerRadius", img->cornerRadius()));
}

// Adds a shadow, or the outline, which is handled through its Shadow base since both take the same
// two values. A missing or non-object value adds no component, so "shadow": {} is the shortest way
// to get one with default looks.
void ApplyEffect(GameObject* go, const Json* j, bool outline) {
    if (!j || !j->IsObject()) return;
    Shadow* s = outline ? go->AddComponent<UiOutline>() : go->AddComponent<Shadow>();
    // Colour and distance start from the new component's own values, so the scene file need only
    // name what differs: {"distance": {"x": 2}} changes x and keeps the default y and colour.
    s->SetEffectColor(ColourOf(j->Find("color"), s->effectColor()));
    Vector2 d = s->effectDistance();
    ReadVec2(j->Find("distance"), d);
    s->SetEffectDistance(d);
}

// A text on an object: content by key (localised) or literal.
Text* AddText(GameObject* go, const std::string& literal, const std::string& key, int fontSize, Color color,
              TextAnchor alignment) {
    auto* t = go->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetColor(color);
    t->SetAlignment(alignment);
    // Off by default, so that a label lying over a button or an input field does not take the hits
    // meant for the graphic below. Callers whose text should take hits switch it on afterwards, as
    // BuildToggle does.
    t->SetRaycastTarget(false);
    t->SetText(literal);
    // Only texts with a key carry a LocalizedText; a literal text stays a plain Text. The
    // component goes on after the Text it works with.
    if (!key.empty()) go->AddComponent<LocalizedText>()->SetKey(key);
    return t;
}

// Attaches a prefab's root to the parent named by the context; without one it stays a root object.
// Builders call this before ApplyCommon, so that the parent is in place when anchors, stretch and
// position are written.
void Parent(PrefabContext& ctx, RectTransform* rt) {
    if (ctx.parent()) rt->SetParent(ctx.parent(), false);
}

// Unlike the other prefabs, the root's scaling and sorting live in the Canvas component, so most
// keys are read straight into it.
GameObject* BuildCanvas(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    auto* c = rt->gameObject()->AddComponent<Canvas>();
    // Looked up by index like the other tables. The order is the enum's and not that of
    // preference: the default scale mode, ScaleWithScreenSize, is the second entry.
    static const char* const modes[] = {"ScreenSpaceOverlay", "WorldSpace", "ScreenSpaceCamera"};
    static const char* const scales[] = {"ConstantPixelSize", "ScaleWithScreenSize", "Expand"};
    c->SetRenderMode(EnumValue(ctx, "renderMode", modes, RenderMode::ScreenSpaceOverlay));
    c->SetSortingOrder(ctx.Int("sortingOrder", 0));
    c->SetOverrideSorting(ctx.Bool("overrideSorting", false));
    c->SetScaleMode(EnumValue(ctx, "scaleMode", scales, CanvasScaleMode::ScaleWithScreenSize));
    c->SetReferenceResolution(Vec2(ctx, "referenceResolution", {1280, 720}));
    c->SetMatchWidthOrHeight(ctx.Float("match", 0.5f));
    // Written only when the key is present, so that Canvas keeps its own value otherwise;
    // planeDistance is handled the same way.
    if (ctx.Has("scaleFactor")) c->SetScaleFactor(ctx.Float("scaleFactor", 1));
    c->SetFaceCamera(ctx.Bool("faceCamera", false));
    if (ctx.Has("planeDistance")) c->SetPlaneDistance(ctx.Float("planeDistance", 100));
    if (ctx.Has("size")) rt->SetSizeDelta(Vec2(ctx, "size", rt->sizeDelta()));
    if (const Json* g = ctx.Find("group"); g && g->IsObject()) ApplyCommon(ctx, rt);
    return rt->gameObject();
}

// One builder for Panel and Image. The flag changes two things: a panel fills its parent unless
// anchors are given, and its default colour is white at 0.4 opacity instead of solid white.
GameObject* BuildImageLike(PrefabContext& ctx, bool panel) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    ApplyCommon(ctx, rt, panel);
    ApplyImage(ctx, rt->gameObject()->AddComponent<Image>(), panel ? Color(1, 1, 1, 0.4f) : Color::white());
    return rt->gameObject();
}

GameObject* BuildRawImage(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    ApplyCommon(ctx, rt);
    auto* img = rt->gameObject()->AddComponent<RawImage>();
    img->SetColor(ctx.Colour("color", Color::white()));
    img->SetTexture(ctx.String("texture"));
    img->SetRaycastTarget(ctx.Bool("raycastTarget", true));
    // Takes effect only as an array of four numbers, in the order x, y, width, height; with any
    // other shape the image keeps its own rectangle.
    if (const Json* uv = ctx.Find("uvRect"); uv && uv->IsArray() && uv->size() == 4)
        img->SetUvRect(Rect((*uv)[0].AsFloat(), (*uv)[1].AsFloat(), (*uv)[2].AsFloat(), (*uv)[3].AsFloat()));
    return rt->gameObject();
}

// The default size is set before ApplyCommon and the text's options after AddText, so scene values
// replace both the 160 by 30 box and what AddText chose.
GameObject* BuildText(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    rt->SetSizeDelta({160, 30});
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    Text* t = AddText(go, ctx.String("text"), ctx.String("textKey"), ctx.Int("fontSize", 14),
                      ctx.Colour("color", Color(0.196f, 0.196f, 0.196f, 1)),
                      EnumValue(ctx, "alignment", kAnchors, TextAnchor::UpperLeft));
    if (ctx.Has("font")) t->SetFont(ctx.String("font"));
    // The two booleans choose between two modes each: "wrap": false lets lines run past the sides,
    // and "truncate": false lets them run past the bottom or top.
    t->SetHorizontalOverflow(ctx.Bool("wrap", true) ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow);
    t->SetVerticalOverflow(ctx.Bool("truncate", true) ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow);
    t->SetSupportRichText(ctx.Bool("richText", true));
    t->SetLineSpacing(ctx.Float("lineSpacing", 1));
    // Overrides the false set by AddText if the scene asks for it; a text otherwise lets hits
    // through to what lies below.
    t->SetRaycastTarget(ctx.Bool("raycastTarget", false));
    // The two are independent, so a text can carry a shadow and an outline together; the shadow
    // component is added first.
    ApplyEffect(go, ctx.Find("shadow"), false);
    ApplyEffect(go, ctx.Find("outline"), true);
    return go;
}

// The button's own image takes the hits and serves as its target graphic, while the label is a
// child filling it. "color" therefore tints the image and "textColor" the label.
GameObject* BuildButton(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    rt->SetSizeDelta({160, 30});
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    auto* img = go->AddComponent<Image>();
    ApplyImage(ctx, img, Color::white());
    auto* b = go->AddComponent<Button>();
    b->SetTargetGraphic(img);
    b->SetInteractable(ctx.Bool("interactable", true));
    RectTransform* label = NewWidget("Text", ctx.world(), rt);
    label->StretchToParent();
    AddText(label->gameObject(), ctx.String("text"), ctx.String("textKey"), ctx.Int("fontSize", 14),
            ctx.Colour("textColor", Color(0.196f, 0.196f, 0.196f, 1)), TextAnchor::MiddleCenter);
    return go;
}

// Lays out a 20 by 20 box at the top left with the checkmark inside it, and the label to the
// right. The box is the target graphic and the checkmark the graphic that shows the on state.
GameObject* BuildToggle(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    rt->SetSizeDelta({160, 20});
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    auto* toggle = go->AddComponent<Toggle>();
    RectTransform* bg = NewWidget("Background", ctx.world(), rt);
    // Anchors and pivot are all at the top left corner, so the box keeps its size and place there
    // when the toggle is made larger.
    bg->SetAnchors({0, 1}, {0, 1});
    bg->SetPivot({0, 1});
    bg->SetSizeDelta({20, 20});
    auto* bgImage = bg->gameObject()->AddComponent<Image>();
    RectTransform* check = NewWidget("Checkmark", ctx.world(), bg);
    // The inset applies to each side: 20 - 2 * 3 leaves a 14 by 14 checkmark in the box.
    check->StretchToParent(3);
    auto* checkImage = check->gameObject()->AddComponent<Image>();
    checkImage->SetColor(Color(0.196f, 0.196f, 0.196f, 1));
    checkImage->SetSprite("Checkmark");
    checkImage->SetRaycastTarget(false);
    RectTransform* label = NewWidget("Label", ctx.world(), rt);
    label->StretchToParent();
    // The label spans the toggle but starts at x = 24, 4 units to the right of the 20 wide box.
    // Changing the box size means changing this offset too.
    label->SetOffsetMin({24, 0});
    Text* labelText = AddText(label->gameObject(), ctx.String("label"), ctx.String("labelKey"), ctx.Int("fontSize", 14),
                              ctx.Colour("textColor", Color(0.196f, 0.196f, 0.196f, 1)), TextAnchor::MiddleLeft);
    labelText->SetRaycastTarget(true);  // a tap on the label flips the toggle
    toggle->SetTargetGraphic(bgImage);
    toggle->SetGraphic(checkImage);
    // Set after the graphics are assigned, so the checkmark is known when the first state is
    // applied, and without notifying since loading a scene is not a user's change.
    toggle->SetIsOnWithoutNotify(ctx.Bool("isOn", false));
    toggle->SetInteractable(ctx.Bool("interactable", true));
    if (ctx.Has("toggleGroup")) {
        // The group may be elsewhere in the scene, so it is looked up by path and joined in a
        // callback. The callback can outlive this function: it holds a Ref instead of a raw
        // pointer, in case the toggle is destroyed first, and its own copy of the name instead of
        // ctx.
        Ref<Toggle> ref(toggle);
        ctx.ResolvePath(ctx.String("toggleGroup"), [ref, name = ctx.name()](GameObject* target) {
            // A path that leads nowhere and an object without a ToggleGroup are handled alike: a
            // warning is logged and the toggle stays without a group.
            ToggleGroup* g = target ? target->GetComponent<ToggleGroup>() : nullptr;
            if (!g) {
                Log::Warning("[UiPrefabs] " + name + ": no ToggleGroup at the toggleGroup path");
                return;
            }
            if (Toggle* t = ref.Get()) t->SetGroup(g);
        });
    }
    return go;
}

// The group draws nothing and need not be the toggles' parent: they find it through the path in
// their "toggleGroup" value.
GameObject* BuildToggleGroup(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    ApplyCommon(ctx, rt);
    rt->gameObject()->AddComponent<ToggleGroup>()->SetAllowSwitchOff(ctx.Bool("allowSwitchOff", false));
    return rt->gameObject();
}

// Builds the track, fill and handle first, then hands the fill and handle rectangles to the
// slider, and only then sets range and value.
GameObject* BuildSlider(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    rt->SetSizeDelta({160, 20});
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    auto* slider = go->AddComponent<Slider>();
    RectTransform* bg = NewWidget("Background", ctx.world(), rt);
    // The track covers the middle half of the height: in the default 20 high slider it runs from 5
    // to 15. The zero size delta makes it match the anchored area exactly.
    bg->SetAnchors({0, 0.25f}, {1, 0.75f});
    bg->SetSizeDelta({0, 0});
    bg->gameObject()->AddComponent<Image>()->SetColor(Color(0.8f, 0.8f, 0.8f, 1));
    RectTransform* fillArea = NewWidget("Fill Area", ctx.world(), rt);
    fillArea->SetAnchors({0, 0.25f}, {1, 0.75f});
    // The track's anchors again, but 20 narrower than the slider, so 140 in the default width of
    // 160.
    fillArea->SetSizeDelta({-20, 0});
    fillArea->SetAnchoredPosition({-5, 0});
    RectTransform* fill = NewWidget("Fill", ctx.world(), fillArea);
    fill->SetSizeDelta({10, 0});
    fill->gameObject()->AddComponent<Image>()->SetRaycastTarget(false);
    RectTransform* handleArea = NewWidget("Handle Slide Area", ctx.world(), rt);
    handleArea->StretchToParent();
    // Replaces the width left by the stretch: the area is narrower than the slider by 20, the
    // handle's own width, so the handle's travel is shorter than the track.
    handleArea->SetSizeDelta({-20, 0});
    RectTransform* handle = NewWidget("Handle", ctx.world(), handleArea);
    handle->SetSizeDelta({20, 0});
    auto* handleImage = handle->gameObject()->AddComponent<Image>();
    handleImage->SetSprite("Knob");
    slider->SetTargetGraphic(handleImage);
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    static const char* const dirs[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
    slider->SetDirection(EnumValue(ctx, "direction", dirs, Slider::Direction::LeftToRight));
    // The range and the whole-number mode come before the value, so the value is applied to the
    // scene's range and not to the component's initial one.
    slider->SetMinValue(ctx.Float("min", 0));
    slider->SetMaxValue(ctx.Float("max", 1));
    slider->SetWholeNumbers(ctx.Bool("wholeNumbers", false));
    // The fallback is read back from the slider after the minimum was set: with "min": 5 and no
    // "value", the slider starts at 5.
    slider->SetValueWithoutNotify(ctx.Float("value", slider->minValue()));
    slider->SetInteractable(ctx.Bool("interactable", true));
    return go;
}

// The hierarchy is root, masked viewport, content. The root carries the background image and the
// ScrollRect, the mask cuts off what lies outside the viewport, and the layout and fitter sit on
// the content that is moved.
GameObject* BuildScrollView(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    rt->SetSizeDelta({200, 200});
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    auto* bg = go->AddComponent<Image>();
    bg->SetColor(ctx.Colour("color", Color(1, 1, 1, 0.4f)));
    auto* scroll = go->AddComponent<ScrollRect>();
    RectTransform* viewport = NewWidget("Viewport", ctx.world(), rt);
    viewport->StretchToParent();
    viewport->SetPivot({0, 1});
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = NewWidget("Content", ctx.world(), viewport);
    // The content hangs from the viewport's top edge and spans its width, with the size delta's x
    // of 0 meaning exactly as wide. With the pivot at the top, a change of height extends it
    // downwards and leaves the first row in place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0, 1});
    // The height of 300 is a starting value. A content size fitter replaces it in the "Vertical"
    // and "Grid" layouts; with "None" it stays until something else sets it.
    content->SetSizeDelta({0, 300});
    std::string layout = ctx.String("content", "Vertical");
    if (layout == "Vertical") {
        auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        // Rows keep their own height instead of sharing spare space, since the content is fitted
        // to its rows anyway.
        v->SetChildForceExpandHeight(false);
        v->SetSpacing(ctx.Float("spacing", 0));
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    } else if (layout == "Grid") {
        auto* g = content->gameObject()->AddComponent<GridLayoutGroup>();
        g->SetCellSize(Vec2(ctx, "cellSize", g->cellSize()));
        // The grid takes its gaps from "cellSpacing", as a vector, while the vertical layout above
        // takes a single number from "spacing".
        g->SetSpacing(Vec2(ctx, "cellSpacing", g->spacing()));
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    } else if (layout != "None") {
        // After the warning an unknown word acts like "None": the content has neither layout nor
        // fitter, but the view is still wired up.
        Log::Warning("[UiPrefabs] " + ctx.name() + ": unknown content layout \"" + layout + "\"");
    }
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(ctx.Bool("horizontal", false));
    scroll->SetVertical(ctx.Bool("vertical", true));
    // The order is the enum's, with "Unrestricted" first although "Elastic" is the default.
    static const char* const moves[] = {"Unrestricted", "Elastic", "Clamped"};
    scroll->SetMovementType(EnumValue(ctx, "movementType", moves, ScrollRect::MovementType::Elastic));
    return go;
}

// The field owns two stacked texts of the same font size, the placeholder at half opacity and the
// entered text. Neither takes hits, so taps land on the background image.
GameObject* BuildInputField(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    rt->SetSizeDelta({160, 30});
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    auto* bg = go->AddComponent<Image>();
    bg->SetColor(ctx.Colour("color", Color::white()));
    auto* field = go->AddComponent<InputField>();
    int size = ctx.Int("fontSize", 14);
    RectTransform* ph = NewWidget("Placeholder", ctx.world(), rt);
    // The inset of 6 on each side leaves 148 by 18 for the text in a default field of 160 by 30.
    // The entered text uses the same inset so that it appears exactly where the placeholder was.
    ph->StretchToParent(6);
    Text* placeholder = AddText(ph->gameObject(), ctx.String("placeholder"), ctx.String("placeholderKey"), size,
                                Color(0.196f, 0.196f, 0.196f, 0.5f), TextAnchor::MiddleLeft);
    RectTransform* tx = NewWidget("Text", ctx.world(), rt);
    tx->StretchToParent(6);
    Text* text = AddText(tx->gameObject(), "", "", size, Color(0.196f, 0.196f, 0.196f, 1), TextAnchor::MiddleLeft);
    // Entered text stays on one line and runs on sideways instead of wrapping.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    field->SetTargetGraphic(bg);
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(ctx.Int("characterLimit", 0));
    field->SetReadOnly(ctx.Bool("readOnly", false));
    // The initial text goes through the field rather than straight into the Text, so that both
    // hold the same content. It comes after the text component, placeholder and limit are set, and
    // notifies no listener.
    field->SetTextWithoutNotify(ctx.String("text"));
    field->SetInteractable(ctx.Bool("interactable", true));
    return go;
}

// The root is the touch area, 300 by 300 by default, and larger than the visible stick inside it.
// OnScreenJoystick sits on the root next to the image that takes the hits.
GameObject* BuildJoystick(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    rt->SetSizeDelta({300, 300});
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    // The touch area takes hits but shows nothing.
    auto* area = go->AddComponent<Image>();
    area->SetColor(Color(1, 1, 1, 0));
    RectTransform* bg = NewWidget("Background", ctx.world(), rt);
    // Kept in a variable because the handle's default size is derived from it.
    Vector2 bgSize = Vec2(ctx, "backgroundSize", {160, 160});
    bg->SetSizeDelta(bgSize);
    auto* bgImage = bg->gameObject()->AddComponent<Image>();
    bgImage->SetColor(Color(1, 1, 1, 0.5f));
    bgImage->SetSprite("Circle");
    RectTransform* handle = NewWidget("Handle", ctx.world(), bg);
    // Defaults to half the background on each axis: 80 by 80 for the default 160, or 100 by 50 for
    // a "backgroundSize" of [200, 100].
    handle->SetSizeDelta(Vec2(ctx, "handleSize", {bgSize.x * 0.5f, bgSize.y * 0.5f}));
    auto* handleImage = handle->gameObject()->AddComponent<Image>();
    handleImage->SetSprite("Circle");
    handleImage->SetRaycastTarget(false);
    auto* stick = go->AddComponent<OnScreenJoystick>();
    // The parts are assigned before the mode and the hiding option, so those settings find the
    // rectangles they act on.
    stick->SetBackground(bg);
    stick->SetHandle(handle);
    static const char* const modes[] = {"Fixed", "Floating", "Dynamic"};
    static const char* const axes[] = {"Both", "Horizontal", "Vertical"};
    stick->SetMode(EnumValue(ctx, "mode", modes, JoystickMode::Fixed));
    stick->SetAxisOptions(EnumValue(ctx, "axis", axes, JoystickAxis::Both));
    stick->SetDeadZone(ctx.Float("deadZone", 0));
    stick->SetHandleRange(ctx.Float("handleRange", 1));
    stick->SetHideWhenReleased(ctx.Bool("hideWhenReleased", false));
    return go;
}

// The two layouts share their values through a common base class, so only the component type
// depends on the flag.
GameObject* BuildRowOrColumn(PrefabContext& ctx, bool vertical) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    ApplyCommon(ctx, rt);
    GameObject* go = rt->gameObject();
    // The cast gives the conditional a common type: pointers to two sibling classes do not convert
    // to each other, but with one side turned into the base pointer the other follows.
    HorizontalOrVerticalLayoutGroup* g = vertical ? static_cast<HorizontalOrVerticalLayoutGroup*>(
                                                        go->AddComponent<VerticalLayoutGroup>())
                                                  : go->AddComponent<HorizontalLayoutGroup>();
    g->SetPadding(Padding(ctx));
    g->SetSpacing(ctx.Float("spacing", 0));
    g->SetChildAlignment(EnumValue(ctx, "childAlignment", kAnchors, TextAnchor::UpperLeft));
    // Without any values the layout sets the children's sizes and spreads spare space among them
    // on both axes. To keep the children's own sizes, a scene has to switch the control values
    // off.
    g->SetChildControlWidth(ctx.Bool("controlWidth", true));
    g->SetChildControlHeight(ctx.Bool("controlHeight", true));
    g->SetChildForceExpandWidth(ctx.Bool("expandWidth", true));
    g->SetChildForceExpandHeight(ctx.Bool("expandHeight", true));
    return go;
}

// Unlike the row and column, "spacing" is a vector here, with a gap for each axis; an axis left
// out keeps the component's own gap.
GameObject* BuildGrid(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    ApplyCommon(ctx, rt);
    auto* g = rt->gameObject()->AddComponent<GridLayoutGroup>();
    g->SetPadding(Padding(ctx));
    g->SetCellSize(Vec2(ctx, "cellSize", g->cellSize()));
    g->SetSpacing(Vec2(ctx, "spacing", g->spacing()));
    static const char* const constraints[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
    // The starting corner has only four choices and its own enum, so kAnchors, with nine entries,
    // cannot be used for it; "childAlignment" below does use kAnchors.
    static const char* const corners[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
    static const char* const axes[] = {"Horizontal", "Vertical"};
    g->SetConstraint(EnumValue(ctx, "constraint", constraints, GridLayoutGroup::Constraint::Flexible));
    // Written even for "Flexible", so the count is already 2, or the scene's number, if the
    // constraint is changed later.
    g->SetConstraintCount(ctx.Int("constraintCount", 2));
    g->SetStartCorner(EnumValue(ctx, "startCorner", corners, GridLayoutGroup::Corner::UpperLeft));
    g->SetStartAxis(EnumValue(ctx, "startAxis", axes, GridLayoutGroup::StartAxis::Horizontal));
    g->SetChildAlignment(EnumValue(ctx, "childAlignment", kAnchors, TextAnchor::UpperLeft));
    return rt->gameObject();
}

// A bare rectangle with only the common values: useful as an invisible container, or to carry a
// group, mask or layout element.
GameObject* BuildWidget(PrefabContext& ctx) {
    RectTransform* rt = NewWidget(ctx.name(), ctx.world(), nullptr);
    Parent(ctx, rt);
    ApplyCommon(ctx, rt);
    return rt->gameObject();
}

}  // namespace

// Ties the names used in scene files to the builders, so it has to run before a scene using them
// is loaded. The names are part of the scene format: renaming one breaks existing scenes.
void RegisterUiPrefabs() {
    PrefabRegistry::Register("Canvas", BuildCanvas);
    PrefabRegistry::Register("Widget", BuildWidget);
    // The registry calls a builder with the context alone, so the lambdas supply the extra flag
    // for builders that serve two prefabs.
    PrefabRegistry::Register("Panel", [](PrefabContext& ctx) { return BuildImageLike(ctx, true); });
    PrefabRegistry::Register("Image", [](PrefabContext& ctx) { return BuildImageLike(ctx, false); });
    PrefabRegistry::Register("RawImage", BuildRawImage);
    PrefabRegistry::Register("Text", BuildText);
    PrefabRegistry::Register("Button", BuildButton);
    PrefabRegistry::Register("Toggle", BuildToggle);
    PrefabRegistry::Register("ToggleGroup", BuildToggleGroup);
    PrefabRegistry::Register("Slider", BuildSlider);
    PrefabRegistry::Register("ScrollView", BuildScrollView);
    PrefabRegistry::Register("InputField", BuildInputField);
    PrefabRegistry::Register("Joystick", BuildJoystick);
    PrefabRegistry::Register("HorizontalLayout", [](PrefabContext& ctx) { return BuildRowOrColumn(ctx, false); });
    PrefabRegistry::Register("VerticalLayout", [](PrefabContext& ctx) { return BuildRowOrColumn(ctx, true); });
    PrefabRegistry::Register("GridLayout", BuildGrid);
}

}  // namespace engine
