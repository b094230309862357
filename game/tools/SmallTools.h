#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

// The shader test scene's button: runs the test scene at the game's frame rate and opens the
// scene it names.
class ShaderTestSceneUI : public engine::Behaviour {
public:
    static constexpr int TargetFrameRate = 60;

    void SetScene(std::string scene) { _scene = std::move(scene); }
    const std::string& Scene() const { return _scene; }
    void OnSceneClick();

    void Start() override;

private:
    std::string _scene;
};

// A slider with its range and value written beside it, for trying out slider-driven screens.
class InventorySlider : public engine::Behaviour {
public:
    struct Parts {
        engine::Slider* slider = nullptr;
        engine::Text* sliderValue = nullptr;
        engine::Text* maxSliderValue = nullptr;
        engine::Text* minSliderValue = nullptr;
    };
    void SetParts(const Parts& parts) { _parts = parts; }
    void SetRange(float minValue, float maxValue) {
        _minValue = minValue;
        _maxValue = maxValue;
    }

    void OnSliderChanged(float value);
    void DebugSliderValue();

    void Start() override;

private:
    Parts _parts;
    float _maxValue = 1.0f;
    float _minValue = 0.0f;
};

// Logs every drag and pointer event its widget receives, with the game time, to see in the log
// which widget the event system hands a gesture to.
class DragHandler : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler {
public:
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    void Report(const char* what) const;
};

// Formats a number as the slider labels show it: the shortest text that reads back the same.
std::string SliderNumber(float value);
