/*
 * Sets up an 800x600 screen for each test, builds canvases and widgets on it in code, and feeds
 * pointer events straight into the world's event system. A test makes a canvas, hangs widgets
 * under its transform, then presses, moves and lifts pointers by id, or asks which object lies on
 * top at a point. The recorder behaviours go on such widgets and append to a string vector held by
 * pointer, so recorders that share one vector show the order of events across objects.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiEvents.h"
#include "support/TestWorld.h"

namespace kvtest {

// An 800x600 screen with helpers to build widgets in code.
class UiTest : public WorldTest {
protected:
    // Screen and input are reached through static calls rather than through the world, so each
    // test starts them from known values.
    UiTest() {
        engine::Screen::SetSize(800, 600);
        engine::Input::Reset();
    }
    ~UiTest() override {
        // The world goes first, so objects torn down with it still find the screen size they were
        // built on.
        world.reset();
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        auto* c = go->AddComponent<engine::Canvas>();
        c->SetSortingOrder(sortingOrder);
        return c;
    }

    // A widget anchored and pivoted at its parent's bottom-left, so positions read as offsets.
    engine::RectTransform* Widget(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                  engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetParent(parent, false);
        // Anchors and pivot at (0, 0) make the anchored position the widget's lower-left corner:
        // {10, 100} with size {700, 40} covers x 10 to 710 and y 100 to 140 of the parent. With
        // both anchors on one point, the size delta is the size itself.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    engine::Image* ImageWidget(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size) {
        return Widget(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
    }

    engine::EventSystem& events() { return engine::EventSystem::For(*world); }
    void Down(int id, engine::Vector2 p) { events().ProcessPointer(engine::PointerEventKind::Down, id, p); }
    void Move(int id, engine::Vector2 p) { events().ProcessPointer(engine::PointerEventKind::Move, id, p); }
    void Up(int id, engine::Vector2 p) { events().ProcessPointer(engine::PointerEventKind::Up, id, p); }
    void Tap(int id, engine::Vector2 p) {
        Down(id, p);
        Up(id, p);
    }
    std::string TopName(engine::Vector2 p) {
        engine::GameObject* go = events().RaycastTop(p);
        return go ? go->name : "<none>";
    }
};

// Writes "Object:event" for every widget event it gets.
class EventRecorder : public engine::Behaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    // The vector is borrowed, so it must outlive the recorder's last event.
    explicit EventRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerEnter(engine::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(engine::PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Add("click", e); }

protected:
    void Add(const char* what) { log_->push_back(name() + ":" + what); }
    // Pointer 0 gets no suffix; pointer 2 pressing Play logs "Play:down#2". Enter and exit use the
    // other overload and so never show an id.
    void Add(const char* what, const engine::PointerEventData& e) {
        log_->push_back(name() + ":" + what + (e.pointerId == 0 ? "" : "#" + std::to_string(e.pointerId)));
    }
    std::vector<std::string>* log_;
};

class DragRecorder : public engine::Behaviour,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler,
                     public engine::IDropHandler {
public:
    explicit DragRecorder(std::vector<std::string>* log) : log_(log) {}
    void OnInitializePotentialDrag(engine::PointerEventData&) override { Add("init"); }
    void OnBeginDrag(engine::PointerEventData&) override { Add("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        Add("drag");
        // Grows in step with the "drag" entries, so the nth delta belongs to the nth drag this
        // object logged.
        deltas.push_back(e.delta);
    }
    void OnEndDrag(engine::PointerEventData&) override { Add("end"); }
    void OnDrop(engine::PointerEventData&) override { Add("drop"); }
    std::vector<engine::Vector2> deltas;

private:
    void Add(const char* what) { log_->push_back(name() + ":" + what); }
    std::vector<std::string>* log_;
};

}  // namespace kvtest
