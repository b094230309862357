#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiInternal.h"

namespace engine {
namespace uidetail {
namespace {
unsigned g_version = 1;
unsigned g_epoch = 1;
int g_screenW = 0, g_screenH = 0;
}  // namespace

void MarkChanged() { ++g_version; }
void MarkComponentsChanged() {
    ++g_epoch;
    ++g_version;
}
unsigned ComponentEpoch() { return g_epoch; }

unsigned long long Stamp(const World& world) {
    if (Screen::width() != g_screenW || Screen::height() != g_screenH) {
        g_screenW = Screen::width();
        g_screenH = Screen::height();
        ++g_version;
    }
    return (static_cast<unsigned long long>(g_version) << 32) | world.hierarchyVersion();
}

}  // namespace uidetail

UIBehaviour::UIBehaviour() { uidetail::MarkComponentsChanged(); }
UIBehaviour::~UIBehaviour() { uidetail::MarkComponentsChanged(); }

RectTransform* UIBehaviour::rectTransform() const {
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) return rt;
    return gameObject()->AddComponent<RectTransform>();
}

void UIBehaviour::Awake() { rectTransform(); }
void UIBehaviour::OnEnable() { uidetail::MarkChanged(); }
void UIBehaviour::OnDisable() { uidetail::MarkChanged(); }
void UIBehaviour::OnDestroy() { uidetail::MarkComponentsChanged(); }
void UIBehaviour::SetDirty() const { uidetail::MarkChanged(); }

}  // namespace engine
