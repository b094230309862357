#pragma once
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/ui/PointerSettingsSO.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
enum class MiniGameTypes;

// One target's pointer on the pointer layer: over its target while the target is in view, held at
// the screen's border with an arrow when not, growing, fading and labelled with the distance.
// The layer must have its origin at the screen centre and one unit per pixel.
class Pointer : public engine::Behaviour {
public:
    static constexpr const char* MeterFormat = "F1";
    static constexpr const char* MeterKey = "Pointer_Meter";
    static constexpr float FadeTime = 0.2f;

    // Raised every late update by a pointer whose target is gone, until someone clears it.
    static inline engine::Event<Pointer*> OnLostTarget;

    struct Parts {
        engine::RectTransform* icon = nullptr;
        engine::Image* iconImage = nullptr;
        engine::RectTransform* arrow = nullptr;
        engine::CanvasGroup* group = nullptr;
        engine::Text* distance = nullptr;
        engine::Text* tip = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSettings(std::shared_ptr<const PointerSettingsSO> settings);
    // A widget at the screen's top (the quest panel) the pointer stays under while it shows.
    void SetTopClearance(engine::RectTransform* widget);

    void Initialize(PointerTypes type, engine::Transform* target, engine::Transform* player, float xOffset,
                    float yOffset, const std::string& tip);
    void ClearTarget();

    PointerTypes Type() const { return _type; }
    bool HasTarget() const { return _hasTarget; }
    engine::Transform* Target() const;
    float CurrentAlpha() const { return _currentAlpha; }
    // What the label shows now.
    const std::string& DistanceText() const;
    bool IsArrowShown() const;
    engine::Vector2 IconPosition() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnStartMiniGame(MiniGameTypes type);
    void OnFinishMiniGame(MiniGameTypes type);

private:
    void ReadScreen();
    void Place(engine::Vector3 screenPoint);
    float TopInset() const;
    void UpdateByDistance(float distance, engine::Vector3 delta);
    void FadeTo(float alpha);

    std::shared_ptr<const PointerSettingsSO> _settings;
    engine::Ref<engine::RectTransform> _pointerIcon;
    engine::Ref<engine::Image> _pointerIconImage;
    engine::Ref<engine::RectTransform> _pointerRotate;
    engine::Ref<engine::CanvasGroup> _pointerGroup;
    engine::Ref<engine::Text> _pointerDistanceText;
    engine::Ref<engine::Text> _pointerTipText;

    engine::Ref<engine::RectTransform> _topClearance;
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Transform> _player;
    PointerTypes _type = PointerTypes::Default;
    engine::Vector2 _screenSize;
    engine::Vector3 _offset;
    std::string _meterSuffix;
    bool _started = false;
    float _iconWidth = 0.0f;
    float _lastMagnitude = 0.0f;
    float _lastDistance = 0.0f;
    float _currentAlpha = 1.0f;
    bool _hasTarget = false;
    bool _miniGameRunning = false;
};
