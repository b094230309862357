/*
 * Checks the name tables that ENGINE_ENUM_NAMES attaches to an enum, and the lookups built on
 * them. The enums have gaps, a negative value, a nested scope and a listing order unlike their
 * values, so code that treats a value as an index fails. Lookups by name or number give an empty
 * optional for non-members, and the static_asserts require the basic queries to work at compile
 * time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/EnumTraits.h"

namespace kvtest::enums {

enum class SceneNames { SCENE_01 = 1, SCENE_02 = 2, Init = 10, Menu = -4 };
ENGINE_ENUM_NAMES(SceneNames, SCENE_01, SCENE_02, Init, Menu)

struct Holder {
    enum class Mode : unsigned char { Off, On = 200 };
};
ENGINE_ENUM_NAMES(Holder::Mode, Off, On)

}  // namespace kvtest::enums

// A plain enum in the global namespace, listed in an order other than its values.
enum Weather { Clear, Rain, Snow = 7 };
ENGINE_ENUM_NAMES(Weather, Snow, Clear, Rain)

namespace {

using kvtest::enums::Holder;
using kvtest::enums::SceneNames;

static_assert(engine::EnumCount<SceneNames>() == 4);
static_assert(engine::EnumName(SceneNames::Init) == "Init");
static_assert(engine::NamedEnum<Weather>);
static_assert(!engine::NamedEnum<int>);

TEST(EnumTraits, NamesAndValuesOfNonContiguousMembers) {
    EXPECT_EQ(engine::EnumName(SceneNames::SCENE_01), "SCENE_01");
    EXPECT_EQ(engine::EnumName(SceneNames::Menu), "Menu");
    EXPECT_EQ(engine::EnumFromName<SceneNames>("SCENE_02"), SceneNames::SCENE_02);
    EXPECT_EQ(engine::EnumFromName<SceneNames>("Menu"), SceneNames::Menu);
    EXPECT_EQ(engine::EnumFromInt<SceneNames>(10), SceneNames::Init);
    EXPECT_EQ(engine::EnumFromInt<SceneNames>(-4), SceneNames::Menu);
    // The index is the place in the macro's list, not the value: Init is 10 but stands third, so
    // it gives 2.
    EXPECT_EQ(engine::EnumIndex(SceneNames::Init), 2u);
    EXPECT_EQ(engine::EnumToInt(SceneNames::Init), 10);

    const auto& members = engine::EnumMembers<SceneNames>();
    EXPECT_EQ(std::vector<SceneNames>(members.begin(), members.end()),
              (std::vector<SceneNames>{SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::Init,
                                       SceneNames::Menu}));
}

TEST(EnumTraits, UnknownNamesAndValuesAreRejected) {
    // Matching is exact: case, surrounding blanks and a trailing comma each make a name unknown,
    // and digits are not taken as a value.
    for (const char* name : {"", "scene_01", "SCENE_03", " Init", "Init ", "SCENE_01,", "0", "1"}) {
        EXPECT_FALSE(engine::EnumFromName<SceneNames>(name).has_value()) << '"' << name << '"';
    }
    for (int value : {0, 3, 9, 11, -1}) {
        EXPECT_FALSE(engine::EnumFromInt<SceneNames>(value).has_value()) << value;
    }
    // The cast is well defined because an enum class has a fixed underlying type, here int. A
    // non-member has the empty text as its name.
    EXPECT_EQ(engine::EnumName(static_cast<SceneNames>(3)), "");
    EXPECT_FALSE(engine::IsEnumMember(static_cast<SceneNames>(3)));
}

TEST(EnumTraits, PlainAndNestedEnums) {
    EXPECT_EQ(engine::EnumName(Snow), "Snow");
    EXPECT_EQ(engine::EnumFromName<Weather>("Rain"), Rain);
    EXPECT_EQ(engine::EnumFromInt<Weather>(7), Snow);
    // 2 lies between Rain (1) and Snow (7); being inside the range does not make it a member.
    EXPECT_FALSE(engine::EnumFromInt<Weather>(2).has_value());
    EXPECT_EQ(engine::EnumMembers<Weather>()[0], Snow);
    // Clear has the value 0 but is listed second, after Snow.
    EXPECT_EQ(engine::EnumIndex(Clear), 1u);

    EXPECT_EQ(engine::EnumName(Holder::Mode::On), "On");
    EXPECT_EQ(engine::EnumFromInt<Holder::Mode>(200), Holder::Mode::On);
    EXPECT_EQ(engine::EnumCount<Holder::Mode>(), 2u);
}

}  // namespace
