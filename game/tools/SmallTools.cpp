/*
 * Small behaviours for test scenes: a scene opener, a labelled slider and an event logger. They
 * share SliderNumber for turning numbers into text and otherwise work apart.
 */
#include "game/tools/SmallTools.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

std::string SliderNumber(float value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 1.0 becomes "1" and 1234.567
    // becomes "1234.57".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void ShaderTestSceneUI::Start() { engine::Time::SetTargetFrameRate(TargetFrameRate); }

void ShaderTestSceneUI::OnSceneClick() {
    // An unset or unknown name leaves the present scene running.
    if (_scene.empty() || !engine::SceneManager::SceneExists(_scene)) {
        engine::Log::Warning("[ShaderTestSceneUI] no scene \"" + _scene + "\" to open");
        return;
    }
    engine::SceneManager::LoadScene(_scene);
}

// Reads the range once, so SetParts and SetRange must come before it. Each label is optional, the
// slider is not.
void InventorySlider::Start() {
    if (!_parts.slider) {
        engine::Log::Warning("[InventorySlider] " + gameObject()->name + " has no slider");
        return;
    }
    _parts.slider->SetMaxValue(_maxValue);
    _parts.slider->SetMinValue(_minValue);
    if (_parts.maxSliderValue) _parts.maxSliderValue->SetText(SliderNumber(_maxValue));
    if (_parts.minSliderValue) _parts.minSliderValue->SetText(SliderNumber(_minValue));
    // Subscribed last, so no change raised while the range is set reaches the handler. The value
    // label is first written on a later change.
    _parts.slider->onValueChanged.Subscribe(this, &InventorySlider::OnSliderChanged);
}

void InventorySlider::OnSliderChanged(float value) {
    if (_parts.sliderValue) _parts.sliderValue->SetText(SliderNumber(value));
}

void InventorySlider::DebugSliderValue() {
    if (_parts.slider) engine::Log::Info(SliderNumber(_parts.slider->value()));
}

// An object "Icon" under "Panel" logs "Panel:IconOnDrag 12.5"; without a parent the line starts at
// the colon. The space before the time comes from `what`, so each caller must end its text with
// one.
void DragHandler::Report(const char* what) const {
    const engine::Transform* parent = transform()->parent();
    const std::string owner = parent ? parent->gameObject()->name : std::string();
    engine::Log::Info(owner + ":" + gameObject()->name + what + SliderNumber(engine::Time::time()));
}

void DragHandler::OnBeginDrag(engine::PointerEventData&) { Report("OnBeginDrag "); }
void DragHandler::OnDrag(engine::PointerEventData&) { Report("OnDrag "); }
void DragHandler::OnEndDrag(engine::PointerEventData&) { Report("OnEndDrag "); }
void DragHandler::OnPointerEnter(engine::PointerEventData&) { Report("OnPointerEnter "); }
void DragHandler::OnPointerExit(engine::PointerEventData&) { Report("OnPointerExit "); }
