// The cost of the widget pass on a screen of a few hundred widgets: a frame where nothing
// changed (the rectangle walk only), a frame after one value changed (layout again), a hit test
// and building the draw lists.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

RectTransform* Add(const std::string& name, Transform* parent) {
    auto* rt = GameObject::Create(name)->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    return rt;
}

// A grid of `cells` slots, each an icon, a count and a frame, inside a vertical list.
struct UiScreen {
    std::unique_ptr<World> world = std::make_unique<World>();
    Text* count = nullptr;
    explicit UiScreen(int cells) {
        auto* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<RectTransform>();
        canvasGo->AddComponent<Canvas>();
        RectTransform* list = Add("List", canvasGo->transform());
        list->StretchToParent(20);
        list->gameObject()->AddComponent<VerticalLayoutGroup>();
        RectTransform* grid = Add("Grid", list);
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        g->SetCellSize({80, 80});
        g->SetSpacing({4, 4});
        grid->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < cells; ++i) {
            RectTransform* cell = Add("Cell", grid);
            cell->gameObject()->AddComponent<Image>();
            RectTransform* icon = Add("Icon", cell);
            icon->StretchToParent(8);
            icon->gameObject()->AddComponent<Image>()->SetSprite("Axe");
            RectTransform* label = Add("Count", cell);
            label->StretchToParent(2);
            count = label->gameObject()->AddComponent<Text>();
            count->SetText(std::to_string(i));
            count->SetAlignment(TextAnchor::LowerRight);
        }
        EventSystem::For(*world).UpdateLayout();
    }
};

void BM_UiFrameUnchanged(benchmark::State& state) {
    UiScreen s(static_cast<int>(state.range(0)));
    for (auto _ : state) engine::FrameLoop::Step(*s.world, 1.0f / 60.0f);
}
BENCHMARK(BM_UiFrameUnchanged)->Arg(30)->Arg(100);

void BM_UiFrameAfterAChange(benchmark::State& state) {
    UiScreen s(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        s.count->SetText(std::to_string(++n));
        engine::FrameLoop::Step(*s.world, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_UiFrameAfterAChange)->Arg(30)->Arg(100);

void BM_UiHitTest(benchmark::State& state) {
    UiScreen s(100);
    EventSystem& es = EventSystem::For(*s.world);
    for (auto _ : state) benchmark::DoNotOptimize(es.RaycastTop({300, 300}));
}
BENCHMARK(BM_UiHitTest);

void BM_UiDrawLists(benchmark::State& state) {
    UiScreen s(100);
    for (auto _ : state) benchmark::DoNotOptimize(BuildUiDrawLists(*s.world));
}
BENCHMARK(BM_UiDrawLists);

}  // namespace
