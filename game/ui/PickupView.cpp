/*
 * Drives the fill of one circle image from the pick-up events of Vision: a start runs a routine
 * that fills it from 0 to 1 over the given seconds, a stop ends that routine and empties the
 * circle. The events are bound from OnEnable until OnDisable.
 */
#include "game/ui/PickupView.h"

#include "engine/ui/Image.h"
#include "game/player/Vision.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"

void PickupView::SetFiller(engine::Image* filler) { _filler = filler; }

float PickupView::FillAmount() const {
    engine::Image* filler = _filler.Get();
    return filler ? filler->fillAmount() : 0.0f;
}

void PickupView::StopFill() {
    if (_fill) StopRoutine(_fill);
    _fill.Clear();
}

// A new pick-up while one fills starts the circle again from empty.
void PickupView::OnStartPickup(float seconds) {
    engine::Image* filler = _filler.Get();
    if (!filler) return;
    filler->SetFillAmount(0.0f);
    // The old routine has to end first, or two would write the same fill amount.
    StopFill();
    _fill = StartRoutine(KVQLibrary::SmoothFillerAmount(filler, 0.0f, 1.0f, seconds));
}

void PickupView::OnStopPickup() {
    StopFill();
    if (engine::Image* filler = _filler.Get()) filler->SetFillAmount(0.0f);
}

void PickupView::OnEnable() {
    BindEvents(true);
}

void PickupView::OnDisable() {
    BindEvents(false);
}

void PickupView::BindEvents(bool on) {
    BindEvent(on, Vision::OnStartPickup, this, ENGINE_METHOD(PickupView::OnStartPickup));
    BindEvent(on, Vision::OnStopPickup, this, ENGINE_METHOD(PickupView::OnStopPickup));
}
