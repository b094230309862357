// Fades and colour blends of KVQLibrary: panels, images, texts, sprites and materials.
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::Color;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::WaitForSeconds;
using kvq::kNoDelay;
using kvq::RampAlpha;
using kvq::RunWhile;

namespace {

// The main colour of the object's renderer goes to `to`, mirrored into its emission. The renderer
// gets its own material copy, so other objects sharing the material keep their colour.
Routine RendererColor(Ref<engine::GameObject> obj, Color to, float time, std::string_view routine) {
    engine::GameObject* go = obj.Get();
    if (!go) co_return;
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        kvq::MissingPart(routine, go->name, "MeshRenderer");
        co_return;
    }
    // Holding the shared pointer for the whole blend lets the loop write to the material without
    // asking the renderer for it again after each frame.
    std::shared_ptr<engine::Material> material = renderer->material();
    if (!material) {
        kvq::MissingPart(routine, go->name, "material");
        co_return;
    }
    // Read once, so that each step blends from the same fixed colour. Reading it again every frame
    // would blend from an already changed colour and bend the course of the fade.
    const Color start = material->color();
    kvq::Progress progress(time);
    // The object is checked again after each suspension. The raw go and renderer pointers from
    // above are not used past this point, as they may dangle once a frame has passed.
    while (progress.p <= 1.0f && obj.Get()) {
        progress.Step();
        const Color c = kvq::Lerp(start, to, progress.Fraction());
        material->SetColor(c);
        material->SetEmissionColor(c);
        co_await NextFrame{};
    }
}

}  // namespace

// A group that is already gone at the start ends the routine without a warning; only one lost
// during the fade is reported.
Routine KVQLibrary::DOFadeCanvasGroup(Ref<engine::CanvasGroup> canvasGroup, float targetAlpha, float time) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) co_return;
    // Copied up front because the warning at the end is needed exactly when the group can no
    // longer be asked for its name.
    const std::string name = group->name();
    const float start = group->alpha();
    kvq::Progress progress(time);
    // The one fade on unscaled time: panels fade in and out while the game is slowed or stopped.
    while (progress.p <= 1.0f && (group = canvasGroup.Get())) {
        progress.Advance(Time::unscaledDeltaTime());
        group->SetAlpha(kvq::Lerp(start, targetAlpha, progress.Fraction()));
        co_await NextFrame{};
    }
    // The loop ends either because progress ran out or because the group vanished, so the
    // reference is resolved once more to tell the two apart. A living group gets the exact target,
    // whatever the last step left.
    if ((group = canvasGroup.Get()))
        group->SetAlpha(targetAlpha);
    else
        engine::Log::Warning("Ошибка корутины DOFadeCanvasGroup: потеряна ссылка на " + name);
}

// Not a coroutine itself: it passes the arguments on and returns the routine RampAlpha creates, as
// the other one-line fades do. The target is free, so the end condition is one on progress and not
// on the alpha value.
Routine KVQLibrary::ChangeImageAlpha(Ref<engine::Image> s, float target, float time) {
    return RampAlpha(std::move(s), target, time, kNoDelay, RunWhile::ProgressBelowOne);
}

Routine KVQLibrary::ChangeImageAlphaDelay(Ref<engine::Image> s, float target, float time, float delay) {
    return RampAlpha(std::move(s), target, time, delay, RunWhile::ProgressBelowOne);
}

// The end condition compares values and so has a direction: fades down to a low end use
// ValueAboveEnd, fades up use ValueBelowEnd. Changing the end value of such a fade means checking
// its condition too.
Routine KVQLibrary::alphaToZero(Ref<engine::Image> s, float time) {
    return RampAlpha(std::move(s), 0.0f, time, kNoDelay, RunWhile::ValueAboveEnd);
}

Routine KVQLibrary::ImageAlphaToZero(Ref<engine::Image> s, float time, float delay) {
    return RampAlpha(std::move(s), 0.0f, time, delay, RunWhile::ValueAboveEnd);
}

// The fade ends at limit, which need not be zero.
Routine KVQLibrary::alphaToZeroRaw(Ref<engine::RawImage> s, float time, float limit) {
    return RampAlpha(std::move(s), limit, time, kNoDelay, RunWhile::ValueAboveEnd);
}

Routine KVQLibrary::alphaToOneRaw(Ref<engine::RawImage> s, float time) {
    return RampAlpha(std::move(s), 1.0f, time, kNoDelay, RunWhile::ValueBelowEnd);
}

Routine KVQLibrary::alphaToZeroSprite(Ref<engine::SpriteRenderer> s, float time) {
    return RampAlpha(std::move(s), 0.0f, time, kNoDelay, RunWhile::ValueAboveEnd);
}

Routine KVQLibrary::alphaToOneSprite(Ref<engine::SpriteRenderer> s, float time) {
    return RampAlpha(std::move(s), 1.0f, time, kNoDelay, RunWhile::ValueBelowEnd);
}

// Uses the rising condition of the fades to 1, so dest is expected to lie above the sprite's
// current alpha.
Routine KVQLibrary::alphaToFloatSprite(Ref<engine::SpriteRenderer> s, float dest, float time) {
    return RampAlpha(std::move(s), dest, time, kNoDelay, RunWhile::ValueBelowEnd);
}

// Time comes before target here, the reverse of ChangeImageAlpha, and both are floats. The values
// 0.5, 1.0 mean alpha 1 over half a second here, but alpha 0.5 over one second there.
Routine KVQLibrary::TextAlphaToValue(Ref<engine::Text> s, float time, float target) {
    return RampAlpha(std::move(s), target, time, kNoDelay, RunWhile::ProgressUpToOne);
}

Routine KVQLibrary::TextAlphaToValueDelay(Ref<engine::Text> s, float time, float target, float delay) {
    return RampAlpha(std::move(s), target, time, delay, RunWhile::ProgressUpToOne);
}

Routine KVQLibrary::TextAlphaToZero(Ref<engine::Text> s, float time, float delay) {
    return RampAlpha(std::move(s), 0.0f, time, delay, RunWhile::ValueAboveEnd);
}

Routine KVQLibrary::alphaToOneText(Ref<engine::Text> s, float time) {
    return RampAlpha(std::move(s), 1.0f, time, kNoDelay, RunWhile::ValueBelowEnd);
}

// Works on the given material and not on a copy, so everything that shares it fades along. The
// shared pointer keeps it alive, which is why the loop needs no existence check.
Routine KVQLibrary::ChangeMaterialAlphaChannel(std::shared_ptr<engine::Material> mat, float targetAlpha, float time) {
    if (!mat) co_return;
    const float start = mat->GetColor("_Color").a;
    kvq::Progress progress(time);
    while (progress.p <= 1.0f) {
        progress.Step();
        // The colour is read again each frame and only its alpha replaced, so red, green and blue
        // changes made elsewhere during the fade survive. With a start of 0.2, a target of 1 and a
        // fraction of 0.5, the alpha written is 0.6.
        mat->SetColor("_Color", mat->GetColor("_Color").WithAlpha(kvq::Lerp(start, targetAlpha, progress.Fraction())));
        co_await NextFrame{};
    }
}

// The blend starts at the given from colour, whatever the image shows, so the image jumps if the
// two differ. Until the delay is over its colour is left alone.
Routine KVQLibrary::ColorToColor(Ref<engine::Image> s, Color from, Color to, float time, float delay) {
    co_await WaitForSeconds{delay};
    kvq::Progress progress(time);
    engine::Image* image;
    while ((image = s.Get()) && progress.p <= 1.0f) {
        progress.Step();
        image->SetColor(kvq::Lerp(from, to, progress.Fraction()));
        co_await NextFrame{};
    }
}

// Differs from ChangeMaterialMeshColor only in the name used in warnings. That name is a string
// literal, so the string_view kept in the routine's frame stays valid.
Routine KVQLibrary::ChangeMaterialColor(Ref<engine::GameObject> obj, Color to, float time) {
    return RendererColor(std::move(obj), to, time, "ChangeMaterialColor");
}

Routine KVQLibrary::ChangeMaterialMeshColor(Ref<engine::GameObject> obj, Color to, float time) {
    return RendererColor(std::move(obj), to, time, "ChangeMaterialMeshColor");
}
