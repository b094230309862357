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

// Two digits at least, as the clock shows them ("05", "12", "125").
std::string TwoDigits(int value);

// What a time skip is for. Values never change.
enum class SkipTypes {
    Craft = 0,
    Sleep = 1,
};
ENGINE_ENUM_NAMES(SkipTypes, Craft, Sleep)

// The time-skip progress screen of sleeps and crafts. It raises its start event before it shows and
// its finish event on every close, whatever the skip was: crafting and building complete on that
// close, not on the clock. A title, what the skip is for and how long it takes, then a bar that
// fills over the clock's skip time (TimeSystem::SkippingProccessTime, 3 s) of game time, after which
// it closes itself. A tap closes a sleep's window at once (the clock's skip and the sleep run on);
// a craft's cannot be closed early. While it shows a skip, a second one is ignored.
class TimeSkipUI : public engine::Behaviour {
public:
    static inline engine::Event<> OnStartSkip;
    static inline engine::Event<> OnFinishSkip;

    // The window that opens and closes (a child, so that this component keeps running), its two
    // texts and the bar's fill; each may be missing.
    void SetViews(engine::GameObject* window, engine::Text* header, engine::Text* description, engine::Image* bar);

    // CraftWindow::OnStartSkipTimeOnCrafting.
    void OnStartSkipTimeOnCrafting(SkipTypes type, int minutes, const std::string& itemName, int count);
    // SleepHandler::OnStartSkippingTime: no item, a count of one.
    void OnStartSkippingTime(SkipTypes type, int minutes);
    void StartSkipping(SkipTypes type, int minutes, const std::string& itemName, int count);
    // A tap on the window: closes a sleep's skip, never a craft's.
    void OnProcessButtonClick();

    bool IsShowing() const { return _isShowing; }
    const std::string& Header() const { return _header; }
    const std::string& Description() const { return _description; }
    // 0 when the skip opens, 1 when it closes.
    float Progress() const { return _progress; }

    SkipTypes CurrentType() const { return _currentType; }

    // "01 h 30 min"; below an hour "45 min" (the words localised).
    static std::string DurationText(int minutes);
    // A sleep: "Resting takes 01 h 30 min"; a craft: "Crafting 3 x Arrow takes 01 h 30 min", the
    // count only above 1.
    static std::string Describe(SkipTypes type, int minutes, const std::string& itemName, int count);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe(bool on);
    void Show();
    void Hide();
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
    SkipTypes _currentType = SkipTypes::Craft;
};
