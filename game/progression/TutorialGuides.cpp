/*
 * Drives two on-screen guides of the tutorial: a dark frame with a square hole, and a task line
 * with a tick. SetSize places the frame, while ShowWindow and HideWindow fade it and share one
 * list of running fades, so a new change replaces the old. The task line stores its text in
 * ShowDelay, appears in Show, and is ticked and faded out by Done.
 */
#include "game/progression/TutorialGuides.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/time/Tween.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/windows/Window.h"

// ----- frame -------------------------------------------------------------------------------------

void TutorialTouchWindow::SetParts(const Parts& parts) {
    _blackImages.clear();
    for (engine::Image* image : parts.blackImages) _blackImages.emplace_back(image);
    _center = parts.center;
    _left = parts.left;
    _right = parts.right;
    _top = parts.top;
    _bottom = parts.bottom;
}

// For a size of 300, half is 150, so the side panels sit at x -1650 and 1650 and the other two at
// y 1150 and -1150. Each panel keeps its other coordinate, and a missing panel is skipped.
void TutorialTouchWindow::SetSize(float size) {
    const float half = size / 2.0f;
    if (auto* center = _center.Get()) center->SetSizeDelta({size, size});
    auto place = [](engine::RectTransform* panel, float x, float y) {
        if (panel) panel->SetLocalPosition({x, y, 0.0f});
    };
    if (auto* left = _left.Get()) place(left, -half - SidePanelOffset, left->localPosition().y);
    if (auto* right = _right.Get()) place(right, half + SidePanelOffset, right->localPosition().y);
    if (auto* top = _top.Get()) {
        place(top, top->localPosition().x, half + VerticalPanelOffset);
        // As wide as the hole, so this panel fills only the column between the side panels instead
        // of darkening them twice.
        top->SetSizeDelta({size, top->sizeDelta().y});
    }
    if (auto* bottom = _bottom.Get()) {
        place(bottom, bottom->localPosition().x, -half - VerticalPanelOffset);
        bottom->SetSizeDelta({size, bottom->sizeDelta().y});
    }
}

void TutorialTouchWindow::ShowWindow(float alpha) {
    // A Deactivate still pending from HideWindow would otherwise switch the panels off under a
    // frame that has just been shown again.
    for (auto& fade : _fades) StopRoutine(fade);
    _fades.clear();
    for (auto& ref : _blackImages) {
        engine::Image* image = ref.Get();
        if (!image) continue;
        image->gameObject()->SetActive(true);
        _fades.push_back(StartRoutine(KVQLibrary::ChangeImageAlpha(ref, alpha, AnimationTime)));
    }
}

void TutorialTouchWindow::HideWindow() {
    for (auto& fade : _fades) StopRoutine(fade);
    _fades.clear();
    for (auto& ref : _blackImages) {
        if (!ref.Get()) continue;
        _fades.push_back(StartRoutine(KVQLibrary::ChangeImageAlpha(ref, 0.0f, AnimationTime)));
        // A little after the fade, so the panel is gone only once it is invisible.
        _fades.push_back(StartRoutine(KVQLibrary::Deactivate(ref.Get()->gameObject(), AnimationTime + 0.1f)));
    }
}

// ----- task line ---------------------------------------------------------------------------------

void TutorialTaskPanel::SetParts(const Parts& parts) {
    _canvasGroup = parts.canvasGroup;
    _mark = parts.mark;
    _tutorialText = parts.tutorialText;
}

void TutorialTaskPanel::ShowDelay(const std::string& text) {
    _lesson = text;
    Invoke("Show", ShowDelayTime, [this] { Show(); });
}

void TutorialTaskPanel::FadeTo(float alpha) {
    engine::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    // An older fade still running would pull the alpha towards its own target.
    engine::Tween::Kill(group, false);
    FadeCanvasGroupUnscaled(group, alpha, FadeTime);
}

void TutorialTaskPanel::Show() {
    FadeTo(1.0f);
    if (auto* text = _tutorialText.Get()) text->SetText(_lesson);
    // The old tick has to stop before the mark is scaled to zero, or it would go on growing it.
    StopRoutine(_tick);
    if (auto* mark = _mark.Get()) mark->SetLocalScale({0, 0, 0});
}

void TutorialTaskPanel::Done() {
    engine::Transform* mark = _mark.Get();
    StopRoutine(_tick);
    // Without a mark there is no tick to wait for, so the line fades at once instead of after 0.5
    // s.
    if (!mark) {
        FadeTo(0.0f);
        return;
    }
    mark->SetLocalScale({0, 0, 0});
    _tick = StartRoutine(KVQLibrary::LocalScale(mark, {1, 1, 1}, TickTime));
    // The line goes once the tick has grown.
    Invoke("HideAfterTick", TickTime, [this] { FadeTo(0.0f); });
}
