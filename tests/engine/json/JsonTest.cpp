/*
 * Pins down the Json value type: building and editing trees, writing them as text, parsing text
 * back, and refusing malformed input or wrong types. Many tests make a round trip through Dump and
 * Parse, because losses in either direction show up there. Equality ignores the order of object
 * keys, so order is checked separately by listing the keys. Limits get special attention: integers
 * and doubles at the ends of their range, invalid UTF-8, deep nesting, repeated keys and strings
 * long enough to be written in pieces.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace {

using engine::Json;

// Lists the keys in stored order, which comparing two objects would not reveal.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : object.Items()) keys.push_back(k);
    return keys;
}

TEST(Json, ObjectsKeepInsertionOrderThroughDumpAndParse) {
    Json j;
    j["Version"] = 3;
    j["Zeta"] = "z";
    j["Alpha"] = Json::Array({1, 2.5, "three", nullptr, true});
    // Indexing a missing key creates a null, and indexing that null by key turns it into an
    // object, so nested objects need no setup.
    j["Middle"]["Inner"] = false;
    j["Middle"]["Another"] = Json::Object();
    j.Set("Zeta", "replaced");  // in place: the key keeps its position

    const std::vector<std::string> expected{"Version", "Zeta", "Alpha", "Middle"};
    EXPECT_EQ(Keys(j), expected);
    for (int indent : {-1, 0, 2, 4}) {
        Json back = Json::Parse(j.Dump(indent));
        EXPECT_EQ(Keys(back), expected) << indent;
        EXPECT_EQ(Keys(back.At("Middle")), (std::vector<std::string>{"Inner", "Another"}));
        EXPECT_EQ(back, j);
        // Writing the parsed copy again must give the same text, so saving a file repeatedly does
        // not change it.
        EXPECT_EQ(back.Dump(indent), j.Dump(indent));
    }
    EXPECT_EQ(j.At("Zeta").AsString(), "replaced");
}

TEST(Json, DumpLayout) {
    Json j = Json::Object({{"a", Json::Array({1, 2})}, {"b", Json::Object()}, {"c", Json::Array()}});
    EXPECT_EQ(j.Dump(), R"({"a":[1,2],"b":{},"c":[]})");
    // Empty containers stay closed on one line even when the rest is indented.
    EXPECT_EQ(j.Dump(2), "{\n  \"a\": [\n    1,\n    2\n  ],\n  \"b\": {},\n  \"c\": []\n}");
}

TEST(Json, DoublesReadBackBitForBitAndStayDoubles) {
    // The list includes negative zero, the smallest subnormal, the smallest normal and the largest
    // doubles, and floats widened to double, where a short or careless decimal form would lose
    // bits.
    const double cases[] = {0.1,
                            1.0 / 3.0,
                            2.0 / 3.0,
                            1.0,
                            -0.0,
                            100.0,
                            123456789.12345679,
                            1e21,
                            1e-7,
                            5e-324,
                            2.2250738585072014e-308,
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            9007199254740993.0,
                            static_cast<double>(0.1f),
                            static_cast<double>(16777217.0f)};
    for (double d : cases) {
        Json back = Json::Parse(Json(d).Dump());
        // A whole number such as 1.0 must be written with its fraction, or it would come back as
        // an integer.
        EXPECT_TRUE(back.IsFloat()) << Json(d).Dump();
        // Bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back.AsDouble()), std::bit_cast<std::uint64_t>(d))
            << Json(d).Dump();
    }
    EXPECT_EQ(Json(1.0).Dump(), "1.0");
    EXPECT_EQ(Json(0.1).Dump(), "0.1");
    // JSON has no NaN or infinity; writing null keeps the file parseable.
    EXPECT_EQ(Json(std::nan("")).Dump(), "null");
    EXPECT_EQ(Json(HUGE_VAL).Dump(), "null");
}

TEST(Json, IntegersKeepTheirFullRange) {
    // 9007199254740993 is 2^53 + 1, which no double can hold, so it survives only if integers
    // never pass through a double.
    for (std::int64_t v : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
                           std::int64_t{9007199254740993}, std::numeric_limits<std::int64_t>::max()}) {
        Json back = Json::Parse(Json(v).Dump());
        EXPECT_TRUE(back.IsInt());
        EXPECT_EQ(back.AsInt(), v);
    }
    // Beyond int64 a value is kept as a double, not wrapped to a negative number.
    Json big = Json::Parse("18446744073709551615");
    EXPECT_TRUE(big.IsFloat());
    EXPECT_GT(big.AsDouble(), 1.8e19);
    EXPECT_TRUE(Json(std::numeric_limits<std::uint64_t>::max()).IsFloat());
}

TEST(Json, StringsRoundTripIncludingEscapesAndUtf8) {
    // The text with a zero byte is given its length, 3 + 1 + 6 = 10, because a plain literal would
    // stop at the zero.
    const std::string cases[] = {"", "plain", "quote \" backslash \\ slash /", "line\nbreak\ttab\r",
                                 std::string("nul\0inside", 10), "\x01\x1f control",
                                 "Привет, 你好, 안녕, ไทย", "emoji \xF0\x9F\x98\x80"};
    for (const std::string& s : cases) {
        Json back = Json::Parse(Json(s).Dump());
        EXPECT_EQ(back.AsString(), s);
    }
    EXPECT_EQ(Json::Parse(R"("\u00e9\ud83d\ude00")").AsString(), "\xC3\xA9\xF0\x9F\x98\x80");
    // Invalid UTF-8 must not make the file unreadable: it is replaced, and the rest survives.
    Json bad(std::string("ok \xFF\xC3 end"));
    Json back = Json::Parse(bad.Dump());
    EXPECT_EQ(back.AsString(), "ok \xEF\xBF\xBD\xEF\xBF\xBD end");
}

TEST(Json, ParseRejectsTextThatIsNotJson) {
    // Besides broken syntax the list holds things that lenient readers accept: trailing commas,
    // comments, single quotes, leading zeros, NaN, and extra text after a complete value.
    const char* cases[] = {"",        "   ",          "{",           "[1,]",          "{\"a\":1,}",
                           "nul",     "1 2",          "{'a':1}",     "// comment\n1", "[1] x",
                           "{\"a\"}", "\"unclosed",   "01",          "NaN",           "\"\\x\"",
                           "[",       "{\"a\":1 \"b\":2}"};
    for (const char* text : cases) {
        EXPECT_THROW(Json::Parse(text), engine::JsonParseError) << text;
    }
    try {
        // The message has to say where the error is, so that a damaged file can be traced.
        Json::Parse("[1, 2,, 3]");
        FAIL();
    } catch (const engine::JsonParseError& e) {
        EXPECT_NE(std::string(e.what()).find("byte"), std::string::npos) << e.what();
    }
}

TEST(Json, DuplicateKeysKeepTheLastValueAtTheFirstPosition) {
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
    // Large objects take another path in the parser.
    std::string text = "{";
    // Forty distinct keys are followed by a second k5, so the size stays 40 and the new value 500
    // sits at index 5, where k5 first stood.
    for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k5\":500}";
    Json big = Json::Parse(text);
    EXPECT_EQ(big.size(), 40u);
    EXPECT_EQ(big.At("k5").AsInt(), 500);
    EXPECT_EQ(big.Items()[5].first, "k5");
    EXPECT_EQ(big.At("k39").AsInt(), 39);
}

TEST(Json, AccessorsThrowOnTheWrongType) {
    Json j = Json::Parse(R"({"s":"x","i":3,"f":2.5,"w":3.0,"b":true,"n":null,"a":[1]})");
    EXPECT_THROW(j.At("s").AsInt(), engine::JsonTypeError);
    EXPECT_THROW(j.At("s").AsDouble(), engine::JsonTypeError);
    EXPECT_THROW(j.At("i").AsString(), engine::JsonTypeError);
    EXPECT_THROW(j.At("i").AsBool(), engine::JsonTypeError);
    // Booleans and numbers do not convert into each other in either direction.
    EXPECT_THROW(j.At("b").AsInt(), engine::JsonTypeError);
    EXPECT_THROW(j.At("n").AsBool(), engine::JsonTypeError);
    EXPECT_THROW(j.At("f").AsInt(), engine::JsonTypeError);  // fractional
    EXPECT_EQ(j.At("w").AsInt(), 3);                         // integral double is accepted
    EXPECT_DOUBLE_EQ(j.At("i").AsDouble(), 3.0);
    EXPECT_FLOAT_EQ(j.At("f").AsFloat(), 2.5f);
    EXPECT_THROW(j.At("missing"), engine::JsonTypeError);
    EXPECT_THROW(j.At("a").At("x"), engine::JsonTypeError);
    EXPECT_THROW(j.At("a")["x"], engine::JsonTypeError);
    EXPECT_THROW(j.At("s")[0], engine::JsonTypeError);
    // A bad index on a real array raises out_of_range; indexing something that is not an array is
    // a type error.
    EXPECT_THROW(j.At("a")[1], std::out_of_range);
    EXPECT_THROW(j.At("s").PushBack(1), engine::JsonTypeError);
    EXPECT_THROW(j.At("a").Items(), engine::JsonTypeError);
    // Find is the lookup that does not throw: it gives null for a missing key and also for a value
    // that is not an object.
    EXPECT_EQ(j.Find("missing"), nullptr);
    EXPECT_EQ(j.At("a").Find("x"), nullptr);
}

// The writer asks for room a piece of a string at a time, six bytes for each byte (\u0001): long
// strings of the widest escapes, and sequences that straddle a piece's end, must come out whole.
TEST(Json, LongStringsOfEscapesAndUtf8ComeOutWhole) {
    std::vector<std::string> cases = {std::string(2000, '\x01'), std::string(1500, '"')};
    // These lengths lie just around 512 and 1024. After 509 letters the four-byte emoji fills
    // bytes 509 to 512, so it crosses the 512 mark.
    for (std::size_t at : {509u, 510u, 511u, 512u, 1023u, 1024u}) {
        cases.push_back(std::string(at, 'a') + "\xF0\x9F\x98\x80" + std::string(600, '\x1f') + "\xC3\xA9");
        cases.push_back(std::string(at, '\t') + "\xE2\x82\xAC tail");
    }
    for (const std::string& s : cases) {
        const std::string text = Json(s).Dump();
        EXPECT_EQ(Json::Parse(text).AsString(), s) << s.size();
    }
    // Each control byte becomes six characters, and the two quotes bring the length to 3602.
    EXPECT_EQ(Json(std::string(600, '\x01')).Dump().size(), 2 + 600 * 6u);
    // Bad bytes at a piece's end are replaced one by one, as anywhere else.
    const std::string bad = std::string(511, 'b') + "\xE2\x82";
    EXPECT_EQ(Json::Parse(Json(bad).Dump()).AsString(), std::string(511, 'b') + "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Json, AppendReserveAndDumpTo) {
    Json j;
    // Appending a key to a null value makes it an object.
    j.Append("z", 1);
    j.Reserve(8);
    j.Append("a", Json::Array());
    j["a"].Reserve(4);
    j["a"].PushBack(2);
    EXPECT_EQ(Keys(j), (std::vector<std::string>{"z", "a"}));
    // A number has no elements to make room for, so Reserve throws and does not turn it into an
    // array.
    EXPECT_THROW(Json(3).Reserve(2), engine::JsonTypeError);
    EXPECT_THROW(Json("s").Append("k", 1), engine::JsonTypeError);
    // DumpTo adds to what the buffer holds, in the same text as Dump.
    std::string out = "head ";
    j.DumpTo(out, 2);
    EXPECT_EQ(out, "head " + j.Dump(2));
    EXPECT_EQ(j.Dump(2), "{\n  \"z\": 1,\n  \"a\": [\n    2\n  ]\n}");
}

TEST(Json, EditingObjectsAndArrays) {
    Json j;
    // Reading through [] inserts the missing key with a null, so a lookup that must leave the
    // object unchanged needs Find, Contains or At.
    Json& inserted = j["new"];
    EXPECT_TRUE(inserted.IsNull());
    EXPECT_TRUE(j.Contains("new"));
    // PushBack turns the fresh null into an array, just as a key turns it into an object.
    j["list"].PushBack(1);
    j["list"].PushBack("two");
    EXPECT_EQ(j["list"].size(), 2u);
    EXPECT_EQ(j["list"][1].AsString(), "two");
    j["list"][0] = 10;
    EXPECT_EQ(j.At("list").Elements()[0].AsInt(), 10);
    EXPECT_TRUE(j.Erase("new"));
    // Erase reports whether the key was there, so the second call returns false.
    EXPECT_FALSE(j.Erase("new"));
    EXPECT_EQ(Keys(j), std::vector<std::string>{"list"});
    EXPECT_EQ(Json(5).size(), 0u);
}

TEST(Json, Equality) {
    // An integer and a double are equal when their values are, but a number never equals a string
    // or a boolean here.
    EXPECT_EQ(Json(1), Json(1.0));
    EXPECT_NE(Json(1), Json(1.5));
    EXPECT_NE(Json(1), Json("1"));
    EXPECT_NE(Json(true), Json(1));
    EXPECT_EQ(Json(), Json(nullptr));
    // Key order does not matter between objects, while the order of elements in arrays does.
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":[1,2]})"), Json::Parse(R"({"b":[1,2],"a":1})"));
    EXPECT_NE(Json::Parse(R"({"a":1})"), Json::Parse(R"({"a":1,"b":2})"));
    EXPECT_NE(Json::Parse("[1,2]"), Json::Parse("[2,1]"));
    EXPECT_NE(Json::Array(), Json::Object());
}

// Builds arrays inside arrays: depth 3 with inner "1" gives [[[1]]].
std::string Nested(std::size_t depth, const char* inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// A damaged file nested thousands deep must be refused, not crash the reader, and a tree built
// deeper than any file can be must still be written and freed.
TEST(Json, DepthIsLimitedWhenParsingAndUnlimitedForDumpAndDestruction) {
    // The limit itself is still accepted; one level more is refused.
    EXPECT_NO_THROW(Json::Parse(Nested(Json::kMaxDepth, "1")));
    for (std::size_t depth : {Json::kMaxDepth + 1, std::size_t{20000}}) {
        try {
            Json::Parse(Nested(depth));
            ADD_FAILURE() << depth << " levels parsed";
        } catch (const engine::JsonParseError& e) {
            EXPECT_NE(std::string(e.what()).find("nested deeper than 256 levels"), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Json::Parse(std::string(300, '{')), engine::JsonParseError);

    // Far beyond the parser's limit, and deep enough to exhaust a typical stack if writing or
    // freeing took a call per level.
    constexpr std::size_t kDepth = 200000;
    Json deep = 7;
    for (std::size_t i = 0; i < kDepth; ++i) {
        Json outer = Json::Array();
        // Odd steps wrap the tree in an array and even ones in an object. The last step, 199999,
        // is odd, so the outermost layer is an array.
        if (i % 2) {
            outer.PushBack(std::move(deep));
        } else {
            outer = Json::Object();
            outer.Set("k", std::move(deep));
        }
        deep = std::move(outer);
    }
    const std::string line = deep.Dump();
    // Each array adds two characters and each object six, for the braces, the quoted k and the
    // colon. With the digit 7 that makes 200000 + 600000 + 1 = 800001.
    EXPECT_EQ(line.size(), kDepth / 2 * 2 + kDepth / 2 * 6 + 1);
    EXPECT_EQ(line.substr(0, 7), "[{\"k\":[");
    Json copy = Json::Parse(Nested(Json::kMaxDepth, "\"x\""));
    EXPECT_EQ(copy.Dump(), Nested(Json::kMaxDepth, "\"x\""));
}

// Numbers beyond a double read as null, as the writer writes infinities; the rest of the text
// is read as it stands.
TEST(Json, NumbersBeyondADoubleReadAsNull) {
    // The largest double is about 1.8e308, so 1e400 does not fit. The same characters inside a
    // string are ordinary text and must not be touched.
    const Json j = Json::Parse(R"({"a": 1e400, "b": [-1e400, 2, 1.5e99999], "c": "1e400", "d": 3})");
    EXPECT_TRUE(j.At("a").IsNull());
    EXPECT_TRUE(j.At("b")[0].IsNull());
    EXPECT_EQ(j.At("b")[1].AsInt(), 2);
    EXPECT_TRUE(j.At("b")[2].IsNull());
    EXPECT_EQ(j.At("c").AsString(), "1e400");
    EXPECT_EQ(j.At("d").AsInt(), 3);
    EXPECT_TRUE(Json::Parse("1e400").IsNull());
    // An overflow does not hide a real syntax error after it.
    EXPECT_THROW(Json::Parse(R"({"a": 1e400, "b": })"), engine::JsonParseError);
}

// A large save with thousands of such numbers after its bulk is read in one go: each one null,
// tiny ones 0, and the strings and numbers around them as they stand.
TEST(Json, ManyNumbersBeyondADoubleInALargeTextReadAsNull) {
    std::string text = R"({"bulk": [)";
    // Each item ends in a comma, so the 0 added after the loop closes the list correctly.
    for (int i = 0; i < 20000; ++i) text += R"({"n": "item 1e400", "v": 12345.5},)";
    text += R"(0], "over": [)";
    constexpr int kOver = 3000;
    // Three kinds of overflow take turns: a negative one, one just past the largest double, and
    // one whose tiny leading digits are outweighed by its exponent.
    for (int i = 0; i < kOver; ++i) text += i % 3 == 0 ? "-1e400," : i % 3 == 1 ? "1.8e308," : "0.00001e99999,";
    // The first number is too small for a double and becomes 0, not null. The second equals
    // 1.79e308, which still fits, so a limit on the exponent alone would not be enough.
    text += R"(1e-400, 179e306], "after": "1e400"})";

    const Json j = Json::Parse(text);
    const auto& over = j.At("over").Elements();
    // The two extra elements are the ones that fit, placed after the overflowing run.
    ASSERT_EQ(over.size(), static_cast<std::size_t>(kOver + 2));
    for (int i = 0; i < kOver; ++i) EXPECT_TRUE(over[static_cast<std::size_t>(i)].IsNull()) << "number " << i;
    EXPECT_EQ(over[kOver].AsDouble(), 0.0);
    EXPECT_EQ(over[kOver + 1].AsDouble(), 179e306);
    EXPECT_EQ(j.At("bulk")[0].At("n").AsString(), "item 1e400");
    EXPECT_EQ(j.At("bulk")[19999].At("v").AsDouble(), 12345.5);
    EXPECT_EQ(j.At("after").AsString(), "1e400");
}

// A key given twice keeps its last value and is counted, in small objects and in objects large
// enough to be indexed alike; a clean text counts none.
TEST(Json, KeysGivenTwiceKeepTheLastValueAndAreCounted) {
    std::string large = "{";
    for (int i = 0; i < 40; ++i) large += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    // Two of the forty keys appear again, so two duplicates are counted while the object keeps
    // forty entries.
    large += "\"k3\":-3,\"k30\":-30}";
    struct Case {
        std::string text;
        // Counts repeats within a single object, nested ones included; the same key in two sibling
        // objects is no repeat.
        std::size_t duplicates;
        // The key whose repeat is met first in the text. In the nested case that is c, because the
        // inner object is read before the second a.
        const char* first;
    } cases[] = {
        {R"({"a":1,"b":{"c":1,"c":2},"a":3})", 2, "c"},
        {large, 2, "k3"},
        {R"({"a":[{"x":1},{"x":2}]})", 0, ""},
    };
    for (const Case& c : cases) {
        Json::ParseNotes notes;
        const Json j = Json::Parse(c.text, &notes);
        EXPECT_EQ(notes.duplicateKeys, c.duplicates) << c.text;
        EXPECT_EQ(notes.firstDuplicateKey, c.first) << c.text;
    }
    Json::ParseNotes notes;
    const Json small = Json::Parse(R"({"a":1,"b":{"c":1,"c":2},"a":3})", &notes);
    EXPECT_EQ(small.At("a").AsInt(), 3);
    EXPECT_EQ(small.At("b").At("c").AsInt(), 2);
    EXPECT_EQ(small.Items().size(), 2u);
    const Json indexed = Json::Parse(large, &notes);
    EXPECT_EQ(indexed.At("k3").AsInt(), -3);
    EXPECT_EQ(indexed.Items().size(), 40u);
}

}  // namespace
