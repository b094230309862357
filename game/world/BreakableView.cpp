/*
 * While this behaviour is enabled, three events of BreakableObject drive the bar: one sets the
 * name and fill and shows it, one changes the fill and starts the pop, one hides it. Visibility
 * rests on the canvas group's alpha alone, so the object stays active and subscribed while nothing
 * is seen. Each part is skipped when its reference gives null.
 */
#include "game/world/BreakableView.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/world/BreakableObject.h"

void BreakableView::SetParts(engine::CanvasGroup* group, engine::Image* healthFiller, engine::Text* objectName) {
    _canvasGroup = group;
    _healthFiller = healthFiller;
    _objectName = objectName;
    // The bar starts invisible and waits for the first OnInitializeHealthView.
    if (group) group->SetAlpha(0.0f);
}

bool BreakableView::IsShown() const {
    const engine::CanvasGroup* group = _canvasGroup.Get();
    return group && group->alpha() > 0.0f;
}

float BreakableView::Fill() const {
    const engine::Image* filler = _healthFiller.Get();
    return filler ? filler->fillAmount() : 0.0f;
}

std::string BreakableView::ObjectName() const {
    const engine::Text* text = _objectName.Get();
    return text ? text->text() : std::string();
}

void BreakableView::OnEnable() { Bind(true); }
void BreakableView::OnDisable() { Bind(false); }

void BreakableView::Bind(bool on) {
    BindEvent(on, BreakableObject::OnInitializeHealthView, this, ENGINE_METHOD(BreakableView::OnInitializeHealthView));
    BindEvent(on, BreakableObject::OnUpdateHealth, this, ENGINE_METHOD(BreakableView::OnUpdateHealth));
    BindEvent(on, BreakableObject::OnDisableHealthView, this, ENGINE_METHOD(BreakableView::OnDisableHealthView));
}

void BreakableView::OnInitializeHealthView(const std::string& name, float value) {
    if (engine::Text* text = _objectName.Get()) text->SetText(name);
    if (engine::Image* filler = _healthFiller.Get()) filler->SetFillAmount(value);
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(1.0f);
}

void BreakableView::OnUpdateHealth(float value) {
    if (engine::Image* filler = _healthFiller.Get()) filler->SetFillAmount(value);
    // The running pop is stopped first, so blows less than PopTime (0.2 s) apart don't leave two
    // routines scaling the same transform.
    StopRoutine(_pop);
    _pop = StartRoutine(KVQLibrary::PopScale(transform(), PopTime, true));
}

void BreakableView::OnDisableHealthView() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
}
