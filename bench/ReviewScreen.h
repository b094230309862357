/*
 * Builds a complete UI tree in a world of its own as soon as the struct is constructed, so a bench
 * only has to step or render that world. The constructor sets the screen size, makes a scaling
 * canvas, hangs the HUD, list, grid and dialog under it and ends with a layout pass. Each widget
 * below the canvas goes through Add, directly or by AddImage or AddText, which keeps placement and
 * the object count in one place. Positions are in units of a 1280x720 reference, measured from the
 * parent's bottom left corner unless a layout group or other anchors take over.
 */
#pragma once
// A screen as large as the game's fullest: a HUD, an inventory list of 200 rows in a scroll view,
// a 40-cell grid and a modal dialog over them (about 1,400 widgets), at 1920x1080. Shared by the
// UI bench (CPU cost of the pass) and the render bench (draw calls).
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace kvbench {

struct ReviewScreen {
    // Made by its initialiser before the constructor body runs, so it exists when the first
    // GameObject::Create there, which names no world, is called.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    // Not owned: it points at a component set while the HUD is built, so don't use it once the
    // world is gone.
    engine::Text* clock = nullptr;  // the HUD text that changes every second
    // Raised once per Add and once by hand for the canvas. The screen comes to 1,360, of which the
    // rows give 200 x 6 = 1,200 and the cells 40 x 3 = 120.
    int objects = 0;

    // Both anchors and the pivot sit at the bottom left, so with no stretch between the anchors
    // the size delta is the plain size and `at` is the offset of the widget's own bottom left
    // corner.
    engine::RectTransform* Add(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                               engine::Vector2 size) {
        auto* rt = engine::GameObject::Create(name)->AddComponent<engine::RectTransform>();
        rt->SetParent(parent, false);
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        ++objects;
        return rt;
    }
    engine::Image* AddImage(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                            engine::Vector2 size, const char* sprite = "") {
        auto* img = Add(name, parent, at, size)->gameObject()->AddComponent<engine::Image>();
        img->SetSprite(sprite);
        return img;
    }
    engine::Text* AddText(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                          engine::Vector2 size, const std::string& text, int fontSize) {
        auto* t = Add(name, parent, at, size)->gameObject()->AddComponent<engine::Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        // Labels take no pointer hits, which leaves them to the button or image behind.
        t->SetRaycastTarget(false);
        return t;
    }

    ReviewScreen() {
        using namespace engine;
        // A static setting that outlives this struct, so a bench needing another size must set its
        // own.
        Screen::SetSize(1920, 1080);
        auto* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        auto* canvas = canvasGo->AddComponent<Canvas>();
        canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        canvas->SetReferenceResolution({1280, 720});
        // 1920/1280 and 1080/720 are both 1.5, so width and height agree and the match value does
        // not alter the scale at this size.
        canvas->SetMatchWidthOrHeight(0.5f);
        ++objects;
        Transform* root = canvasGo->transform();

        // HUD: six stat bars (frame, fill, icon, label), the clock and the money.
        RectTransform* hud = Add("Hud", root, {0, 0}, {1280, 720});
        for (int i = 0; i < 6; ++i) {
            Image* frame = AddImage("Stat", hud, {20, 680.0f - 30.0f * static_cast<float>(i)}, {200, 24}, "rounded");
            Image* fill = AddImage("Fill", frame->transform(), {2, 2}, {196, 20});
            fill->SetType(ImageType::Filled);
            fill->SetFillAmount(0.7f);
            AddImage("Icon", frame->transform(), {-26, 0}, {24, 24}, "circle");
            AddText("Value", frame->transform(), {150, 0}, {50, 24}, std::to_string(70 + i) + "%", 16);
        }
        clock = AddText("Clock", hud, {1100, 680}, {160, 30}, "Day 3 07:15", 22);
        AddText("Money", hud, {1100, 650}, {160, 30}, "1 250", 22);

        // Inventory: a scroll view of 200 rows, each a button with an icon, three texts and a tag.
        Image* scroll = AddImage("Inventory", root, {40, 60}, {560, 540}, "rounded");
        RectTransform* viewport = Add("Viewport", scroll->transform(), {10, 10}, {540, 520});
        viewport->gameObject()->AddComponent<RectMask2D>();
        viewport->gameObject()->AddComponent<Image>();
        RectTransform* content = Add("Content", viewport, {0, 0}, {540, 0});
        // Replaces Add's corner anchors: the content now spans the viewport's width and hangs from
        // its top edge, growing downwards.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        // With stretched anchors the size delta is added to the viewport's width, so the 540 given
        // to Add must go back to 0; the fitter below supplies the height.
        content->SetSizeDelta({0, 0});
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        list->SetSpacing(4);
        list->SetChildForceExpandHeight(false);
        content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        auto* sr = scroll->gameObject()->AddComponent<ScrollRect>();
        sr->SetViewport(viewport);
        sr->SetContent(content);
        sr->SetHorizontal(false);
        for (int i = 0; i < 200; ++i) {
            RectTransform* row = Add("Row", content, {0, 0}, {540, 48});
            row->gameObject()->AddComponent<Image>();
            row->gameObject()->AddComponent<Button>();
            // Rows of 48 with gaps of 4 make about 200 x 48 + 199 x 4 = 10,396 units, while the
            // 520 high viewport shows about ten.
            row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(48);
            AddImage("Icon", row, {6, 6}, {36, 36}, "circle");
            AddText("Name", row, {50, 12}, {260, 28}, "Item number " + std::to_string(i), 18);
            // The remainders vary the texts between rows: row 10 reads "x2" and "3.5 kg".
            AddText("Count", row, {320, 12}, {60, 28}, "x" + std::to_string(i % 9 + 1), 18);
            AddText("Weight", row, {390, 12}, {80, 28}, std::to_string(i % 7) + ".5 kg", 16);
            AddImage("Tag", row, {500, 14}, {20, 20}, "triangle");
        }

        // A 40-cell grid (the hotbar and the crafting slots).
        RectTransform* grid = Add("Grid", root, {640, 60}, {600, 320});
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        // Eight columns fit the 600 width: 8 x 68 + 7 x 6 = 586.
        g->SetCellSize({68, 68});
        g->SetSpacing({6, 6});
        for (int i = 0; i < 40; ++i) {
            RectTransform* cell = AddImage("Cell", grid, {0, 0}, {68, 68}, "rounded")->rectTransform();
            AddImage("Icon", cell, {8, 8}, {52, 52}, "circle");
            AddText("Count", cell, {36, 2}, {30, 20}, std::to_string(i), 14);
        }

        // A modal dialog over everything, dimming the screen.
        Image* dim = AddImage("Dim", root, {0, 0}, {1280, 720});
        dim->SetColor({0, 0, 0, 0.5f});
        // Centred by its numbers: 440 + 400 + 440 = 1280 and 260 + 200 + 260 = 720.
        Image* window = AddImage("Dialog", dim->transform(), {440, 260}, {400, 200}, "rounded");
        window->gameObject()->AddComponent<CanvasGroup>();
        AddText("Title", window->transform(), {20, 150}, {360, 40}, "Leave the cabin?", 26);
        AddText("Body", window->transform(), {20, 80}, {360, 60}, "The storm has not passed. You may freeze.", 18);
        for (int i = 0; i < 2; ++i) {
            Image* b = AddImage("Choice", window->transform(), {40.0f + 180.0f * static_cast<float>(i), 20}, {140, 44}, "rounded");
            b->gameObject()->AddComponent<Button>();
            AddText("Label", b->transform(), {10, 8}, {120, 28}, i == 0 ? "Go" : "Stay", 20);
        }
        // Runs after the last widget is added, so the first full layout is part of construction,
        // not of a caller's timed loop.
        EventSystem::For(*world).UpdateLayout();
    }
};

}  // namespace kvbench
