#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// Ties a handler of a component to the Button on the component's own object: bound in OnEnable,
// let go in OnDisable, so a disabled view never reacts to a press.
class OwnButtonClick {
public:
    template <class T, class M>
    void Bind(T* owner, engine::NamedMethod<M> handler) {
        if (_button) return;
        auto* button = owner->template GetComponent<engine::Button>();
        if (!button) return;
        button->onClick.Subscribe(owner, handler);
        _button = button;
        _unbind = [owner, handler](engine::Button& b) { b.onClick.Unsubscribe(owner, handler); };
    }
    void Unbind() {
        if (auto* button = _button.Get()) _unbind(*button);
        _button = nullptr;
    }

private:
    engine::Ref<engine::Button> _button;
    std::function<void(engine::Button&)> _unbind;
};
