#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// What a time skip is for. Values never change.
enum class SkipTypes {
    Craft = 0,
    Sleep = 1,
};
ENGINE_ENUM_NAMES(SkipTypes, Craft, Sleep)

// The time-skip progress screen. It raises its start event before it shows and its finish event on
// every close, whatever the skip was. So far it shows crafting skips: the craft, then a bar that
// fills over the clock's skip time (TimeSystem::SkippingProccessTime, 3 s), after which it closes
// itself. A craft skip cannot be closed early. While it shows a skip, a second one is ignored.
class TimeSkipUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartSkip;
    static inline engine::Event<> OnFinishSkip;

    // The window that opens and closes (a child, so that this component keeps running), its two
    // texts and the bar's fill; each may be missing.
    void SetViews(engine::GameObject* window, engine::Text* header, engine::Text* description, engine::Image* bar);

    // CraftWindow::OnStartSkipTimeOnCrafting.
    void OnStartSkipTimeOnCrafting(SkipTypes type, int minutes, const std::string& itemName, int count);

    bool IsShowing() const { return _isShowing; }
    const std::string& Header() const { return _header; }
    const std::string& Description() const { return _description; }
    // 0 when the skip opens, 1 when it closes.
    float Progress() const { return _progress; }

    // "2 x Arrow, 1 h 05 min": the count only above 1, hours only from 60 minutes on.
    static std::string CraftDescription(int minutes, const std::string& itemName, int count);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    void Close();
    void Draw();

    engine::Ref<engine::GameObject> _window;
    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Image> _bar;
    std::string _header;
    std::string _description;
    float _elapsed = 0.0f;
    float _progress = 0.0f;
    bool _isShowing = false;
};
