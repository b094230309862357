/*
 * Checks how a carried weight is graded under a set of rule switches, and how a workbench's
 * outline follows focus. Grading is a static function, so its cases run as a plain table without a
 * world; the workbench is made from its prefab and needs the survival world fixture.
 */
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/render/Outline.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/world/WeightArea.h"
#include "game/world/Workbench.h"

namespace kvtest {
namespace {

TEST(WeightAreaTest, TheCarriedWeightIsGradedByTheFirstRuleThatApplies) {
    using Type = WeightArea::OverWeightType;
    struct Case {
        bool normal, loaded, overloaded;
        float weight;
        Type grade;
    };
    for (const Case c : {
             Case{true, true, true, 5, Type::Normal},
             Case{true, true, true, 10, Type::Normal},
             Case{true, true, true, 15, Type::Loaded},
             Case{true, true, true, 20, Type::Overloaded},
             Case{true, true, false, 5, Type::Loaded},
             Case{false, false, false, 25, Type::Loaded},
             Case{false, true, true, 5, Type::None},
             Case{false, false, true, 15, Type::Normal},
         }) {
        // The limits are 10 and 20: with all three rules on, 10 is still Normal and 20 already
        // Overloaded. With only the overloaded rule off, 5 is Loaded; with only the normal rule
        // off, 5 gives None.
        const WeightArea::Rules rules{c.normal, c.loaded, c.overloaded, 10, 20};
        EXPECT_EQ(WeightArea::Grade(rules, c.weight), c.grade)
            << c.normal << c.loaded << c.overloaded << " at " << c.weight;
    }
}

class WorkbenchTest : public SurvivalWorldTest {};

TEST_F(WorkbenchTest, TheOutlineShowsWhileTheWorkbenchIsLookedAt) {
    auto* bench = engine::Instantiate("Workbench", {0, 0, 0}, nullptr)->GetComponent<Workbench>();
    // An assert, since the lines below dereference the outline.
    ASSERT_NE(bench->GetOutline(), nullptr);
    EXPECT_FALSE(bench->GetOutline()->enabled());
    bench->InitFocus();
    EXPECT_TRUE(bench->GetOutline()->enabled());
    bench->LostFocus();
    EXPECT_FALSE(bench->GetOutline()->enabled());
}

}  // namespace
}  // namespace kvtest
