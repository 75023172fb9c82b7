/*
 * Checks how records that list their members with TD_JSON_FIELDS are written to JSON and read
 * back. Small structs cover the kinds of member, and SampleRoster fills one nested record that
 * many tests share. Records are mostly compared by writing them again, so the exact output is
 * pinned first and the reading tests lean on it. Reading starts from the record's current values:
 * absent keys keep them, present ones replace them, and a failed read leaves the whole record as
 * it was.
 */
#include "engine/JsonRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Members are written in the order the macro lists them. The struct stays an aggregate, which the
// tests need for braces such as {1, "剑仙", 5}.
struct Entry {
    int lv = 0;
    std::string name;
    int effect = 0;
    TD_JSON_FIELDS(lv, name, effect)
};

struct Treasure {
    std::string name;
    std::string type;
    int level = 0;
    TD_JSON_FIELDS(name, type, level)
};

// One member of each kind. Several defaults differ from zero or empty, so a key that was missing
// (default kept) can be told from one that was null (value emptied).
struct Race {
    std::string name = "无名";
    int LeveL = 1;
    std::string AllZhanLi = "10000";
    float speed = 0.5f;
    bool alive = true;
    std::int64_t big = 0;
    std::optional<std::string> note;
    std::shared_ptr<Treasure> fuzeZhiBao;
    std::vector<std::string> jingJieNums = {"0", "0", "0"};
    std::vector<Entry> ownQiangZhe;
    TD_JSON_FIELDS(name, LeveL, AllZhanLi, speed, alive, big, note, fuzeZhiBao, jingJieNums, ownQiangZhe)
};

// Records inside a list, a map, nullable pointers and a plain member. Null in slots is a value of
// its own, whereas pinned cannot be absent, so null there resets it to a default Entry.
struct Roster {
    std::vector<Race> list;
    td::OrderedMap<std::vector<Entry>> dic;
    std::vector<std::shared_ptr<Treasure>> slots;
    Entry pinned;
    TD_JSON_FIELDS(list, dic, slots, pinned)
};

struct FloatBox {
    float f = 0;
    TD_JSON_FIELDS(f)
};

// One member of each integer width, so each range limit can be tested by itself.
struct IntBox {
    int i = 0;
    std::int64_t l = 0;
    TD_JSON_FIELDS(i, l)
};

// A record as wide as the inventory (38 members) and then some.
struct Wide {
    // Each default equals the number in the member's name, so a member that is skipped or swapped
    // shows up in the written text.
    int m01 = 1, m02 = 2, m03 = 3, m04 = 4, m05 = 5, m06 = 6, m07 = 7, m08 = 8, m09 = 9, m10 = 10;
    int m11 = 11, m12 = 12, m13 = 13, m14 = 14, m15 = 15, m16 = 16, m17 = 17, m18 = 18, m19 = 19, m20 = 20;
    int m21 = 21, m22 = 22, m23 = 23, m24 = 24, m25 = 25, m26 = 26, m27 = 27, m28 = 28, m29 = 29, m30 = 30;
    int m31 = 31, m32 = 32, m33 = 33, m34 = 34, m35 = 35, m36 = 36, m37 = 37, m38 = 38, m39 = 39, m40 = 40;
    TD_JSON_FIELDS(m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
                   m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34, m35, m36, m37, m38,
                   m39, m40)
};

// Each call builds new Treasure objects, so two samples are equal in value but share no pointers.
// The second race keeps most defaults, which lets a reading test leave those keys out.
Roster SampleRoster() {
    Roster roster;
    Race human;
    human.name = "人族";
    human.LeveL = 3;
    human.AllZhanLi = "9000000000";
    human.speed = 0.7f;
    // Too large for 32 bits, so a narrowing on the way out or back would show.
    human.big = 5000000000;
    human.note = "a \"quoted\" \\ note\n";
    human.fuzeZhiBao = std::make_shared<Treasure>(Treasure{"轩辕剑", "赐福至宝", 2});
    human.jingJieNums = {"10000", "0", "7"};
    human.ownQiangZhe = {{1, "剑仙", 5}, {2, "刀圣", 10}};
    Race demon;
    demon.name = "魔族";
    demon.alive = false;
    roster.list = {human, demon};
    // The map keeps the order in which keys were set, so 魔族 has to come out before 人族.
    roster.dic.Set("魔族", {{3, "x", 1}});
    roster.dic.Set("人族", {});
    roster.slots = {nullptr, std::make_shared<Treasure>(Treasure{"镜", "气运至宝", 1})};
    roster.pinned = {6, "pin", 60};
    return roster;
}

// --- Writing ------------------------------------------------------------------------

struct FloatCase {
    float value;
    const char* text;
};

TEST(JsonRecordWrite, FloatsAsDoubleWithFifteenDigits) {
    // The float is widened to double and written with 15 significant digits, so 0.7f shows its
    // true value 0.699999988079071. Whole numbers get ".0" to stay recognisable as floats. JSON
    // has no infinity or NaN: the first becomes the largest float, the second 0.0. Between 1e15f
    // and 1e16f the form changes from plain digits to an exponent.
    const FloatCase cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {100.0f, "100.0"},
        {1.0f, "1.0"},
        {0.7f, "0.699999988079071"},
        {0.1f, "0.100000001490116"},
        {-2.5f, "-2.5"},
        {-1234.5678f, "-1234.56774902344"},
        {123.456f, "123.456001281738"},
        {1e-7f, "1.0000000116861e-07"},
        {1e-40f, "9.99994610111476e-41"},
        {16777216.0f, "16777216.0"},
        {1e15f, "999999986991104.0"},
        {1e16f, "1.00000002725642e+16"},
        {std::numeric_limits<float>::max(), "3.40282346638529e+38"},
        {std::numeric_limits<float>::infinity(), "3.40282346638529e+38"},
        {-std::numeric_limits<float>::infinity(), "-3.40282346638529e+38"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string written = td::json::Write(FloatBox{c.value});
        EXPECT_EQ(written, std::string("{\"f\":") + c.text + "}");
        // Whatever is written reads back as the same float (NaN and infinities as written).
        FloatBox back{12.0f};
        ASSERT_TRUE(td::json::Read(written, back));
        // An infinity comes back as the largest float and NaN as zero, so their bits cannot match
        // and only finite values are compared.
        if (std::isfinite(c.value)) {
            // Bits are compared because -0.0 == 0.0 would hide a lost sign.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(back.f), std::bit_cast<std::uint32_t>(c.value));
        }
    }
}

TEST(JsonRecordWrite, NestedRecordByteForByte) {
    // Fixes the format to the byte: no spaces, members in listed order, null for an empty optional
    // or pointer, and Chinese text as plain UTF-8. Saved texts have this shape, so a change here
    // changes what is written to them.
    const std::string expected =
        R"({"list":[)"
        R"({"name":"人族","LeveL":3,"AllZhanLi":"9000000000","speed":0.699999988079071,"alive":true,)"
        R"("big":5000000000,"note":"a \"quoted\" \\ note\n","fuzeZhiBao":{"name":"轩辕剑","type":"赐福至宝","level":2},)"
        R"("jingJieNums":["10000","0","7"],"ownQiangZhe":[{"lv":1,"name":"剑仙","effect":5},{"lv":2,"name":"刀圣","effect":10}]},)"
        R"({"name":"魔族","LeveL":1,"AllZhanLi":"10000","speed":0.5,"alive":false,"big":0,"note":null,"fuzeZhiBao":null,)"
        R"("jingJieNums":["0","0","0"],"ownQiangZhe":[]}],)"
        R"("dic":{"魔族":[{"lv":3,"name":"x","effect":1}],"人族":[]},)"
        R"("slots":[null,{"name":"镜","type":"气运至宝","level":1}],)"
        R"("pinned":{"lv":6,"name":"pin","effect":60}})";
    EXPECT_EQ(td::json::Write(SampleRoster()), expected);
}

struct Text {
    std::string s;
    TD_JSON_FIELDS(s)
};

TEST(JsonRecordWrite, EscapesOnlyQuotesBackslashesAndControls) {
    EXPECT_EQ(td::json::Write(Text{std::string("\"\\/\t\r\b\f\x01\x1f\x7f") + '\0' + "天"}),
              R"({"s":"\"\\/\t\r\b\f\u0001\u001f)" "\x7f" R"(\u0000天"})");
    // Bytes that are not UTF-8 would make the file unreadable: they become U+FFFD.
    const std::string damaged = td::json::Write(Text{"a\xff" "b\xe5\xa4" "c"});
    // One replacement for each bad byte: \xff gives one, and the first two bytes of a cut
    // three-byte character give two. The literals are split before "b" and "c" because a hex
    // escape would swallow those letters as further digits.
    EXPECT_EQ(damaged, "{\"s\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\"}");
    Text back;
    EXPECT_TRUE(td::json::Read(damaged, back));
}

TEST(JsonRecordWrite, WritingIntoAKeptBufferGivesTheSameText) {
    const Text record{std::string("名\"\x01") + "\xff" + "天"};
    // The buffer starts with over 300 bytes, so leftovers from the old text would show behind the
    // shorter new one.
    std::string buffer = td::json::Write(Text{std::string(300, 'x')});  // longer than what comes next
    const std::size_t room = buffer.capacity();
    td::json::WriteInto(buffer, record);
    EXPECT_EQ(buffer, td::json::Write(record));
    EXPECT_EQ(buffer.capacity(), room) << "the buffer keeps its room";
}

TEST(JsonRecordWrite, FortyMembersInListedOrder) {
    std::string expected = "{";
    // Numbers below ten are padded to match the member names: i = 7 gives "m07":7.
    for (int i = 1; i <= 40; ++i) {
        if (i > 1) expected += ',';
        expected += "\"m" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\":" + std::to_string(i);
    }
    expected += '}';
    EXPECT_EQ(td::json::Write(Wide{}), expected);

    Wide wide;
    // The last member is given before the first, and m20 not at all, so lookup must go by key and
    // the gap must keep its default.
    ASSERT_TRUE(td::json::Read(R"({"m40":400,"m01":100})", wide));
    EXPECT_EQ(wide.m01, 100);
    EXPECT_EQ(wide.m20, 20);
    EXPECT_EQ(wide.m40, 400);
}

// --- Reading ------------------------------------------------------------------------

TEST(JsonRecordRead, RoundTripKeepsEveryValue) {
    const Roster original = SampleRoster();
    const std::string text = td::json::Write(original);
    Roster back;
    ASSERT_TRUE(td::json::Read(text, back));
    // Equal texts mean that all listed members agree. The checks below look at the values
    // themselves, which would also catch a mistake that writing and reading had in common.
    EXPECT_EQ(td::json::Write(back), text);

    ASSERT_EQ(back.list.size(), 2u);
    const Race& human = back.list[0];
    EXPECT_EQ(human.name, "人族");
    // The text holds 0.699999988079071, yet the nearest float to it is exactly 0.7f, so plain
    // equality is right here.
    EXPECT_EQ(human.speed, 0.7f);
    EXPECT_EQ(human.big, 5000000000);
    EXPECT_EQ(human.note, "a \"quoted\" \\ note\n");
    ASSERT_NE(human.fuzeZhiBao, nullptr);
    EXPECT_EQ(human.fuzeZhiBao->name, "轩辕剑");
    EXPECT_NE(human.fuzeZhiBao, original.list[0].fuzeZhiBao);  // a separate object, equal in value
    EXPECT_EQ(back.list[1].fuzeZhiBao, nullptr);
    EXPECT_FALSE(back.list[1].note.has_value());
    ASSERT_EQ(back.slots.size(), 2u);
    EXPECT_EQ(back.slots[0], nullptr);
    ASSERT_NE(back.slots[1], nullptr);
    EXPECT_EQ(back.slots[1]->type, "气运至宝");
    EXPECT_EQ(back.pinned.effect, 60);
}

TEST(JsonRecordRead, KeyOrderAndUnknownKeysDoNotMatter) {
    // Members are shuffled at each level and unknown keys mixed in, some holding nested values
    // that must be skipped whole. The order of list items and of the map's keys is data, so it
    // stays as in the sample. Speed is spelt 0.7 here and still gives the same float, and the
    // second race relies on defaults for the keys it leaves out.
    const std::string shuffled =
        R"({"extra":{"deep":[1,{"x":null}]},"pinned":{"effect":60,"name":"pin","lv":6,"more":true},)"
        R"("slots":[null,{"level":1,"type":"气运至宝","name":"镜"}],"dic":{"魔族":[{"name":"x","effect":1,"lv":3}],"人族":[]},)"
        R"("list":[{"ownQiangZhe":[{"effect":5,"lv":1,"name":"剑仙"},{"name":"刀圣","lv":2,"effect":10}],)"
        R"("jingJieNums":["10000","0","7"],"fuzeZhiBao":{"level":2,"type":"赐福至宝","name":"轩辕剑"},"unknown":"u",)"
        R"("note":"a \"quoted\" \\ note\n","big":5000000000,"alive":true,"speed":0.7,"AllZhanLi":"9000000000",)"
        R"("LeveL":3,"name":"人族"},{"name":"魔族","alive":false,"note":null}],"tail":0})";
    Roster back;
    ASSERT_TRUE(td::json::Read(shuffled, back));
    EXPECT_EQ(td::json::Write(back), td::json::Write(SampleRoster()));
}

TEST(JsonRecordRead, MissingKeysKeepCurrentValues) {
    Race race;
    ASSERT_TRUE(td::json::Read("{}", race));
    EXPECT_EQ(td::json::Write(race), td::json::Write(Race{}));

    // A value that is neither the default nor in the text shows that reading keeps the current
    // value instead of resetting it.
    race.big = 42;
    ASSERT_TRUE(td::json::Read(R"({"LeveL":9,"fuzeZhiBao":{"name":"n"}})", race));
    EXPECT_EQ(race.LeveL, 9);
    EXPECT_EQ(race.big, 42);
    EXPECT_EQ(race.name, "无名");
    EXPECT_EQ(race.jingJieNums, (std::vector<std::string>{"0", "0", "0"}));
    ASSERT_NE(race.fuzeZhiBao, nullptr);
    EXPECT_EQ(race.fuzeZhiBao->level, 0);  // a fresh nested record keeps its own defaults
}

TEST(JsonRecordRead, PresentListsAndNullsReplaceTheOldValue) {
    Race race;
    race.ownQiangZhe = {{1, "a", 1}, {2, "b", 2}};
    race.fuzeZhiBao = std::make_shared<Treasure>();
    race.note = "old";
    // A list in the text replaces the old one: two entries become one, and its name is empty
    // rather than the earlier "a". Null empties a string, list, pointer or optional, so name
    // becomes "" and not its default 无名. Numbers have no empty state, and null for them is an
    // error.
    ASSERT_TRUE(td::json::Read(
        R"({"ownQiangZhe":[{"lv":5}],"fuzeZhiBao":null,"note":null,"jingJieNums":null,"name":null})", race));
    EXPECT_EQ(race.name, "");
    ASSERT_EQ(race.ownQiangZhe.size(), 1u);
    EXPECT_EQ(race.ownQiangZhe[0].lv, 5);
    EXPECT_EQ(race.ownQiangZhe[0].name, "");
    EXPECT_EQ(race.fuzeZhiBao, nullptr);
    EXPECT_FALSE(race.note.has_value());
    EXPECT_TRUE(race.jingJieNums.empty());

    Roster roster;
    roster.pinned = {1, "p", 1};
    // For a record held by value, null means a default one, so the old "p" is gone.
    ASSERT_TRUE(td::json::Read(R"({"pinned":null})", roster));
    EXPECT_EQ(roster.pinned.name, "");
}

TEST(JsonRecordRead, ReadingDoesNotTouchASharedNestedObject) {
    auto shared = std::make_shared<Treasure>(Treasure{"剑", "赐福至宝", 1});
    Race race;
    race.fuzeZhiBao = shared;
    // The race gets a new Treasure instead of having the old one changed through the pointer.
    // Other holders of that object would otherwise see their level jump from 1 to 4.
    ASSERT_TRUE(td::json::Read(R"({"fuzeZhiBao":{"level":4}})", race));
    EXPECT_EQ(shared->level, 1);
    EXPECT_EQ(race.fuzeZhiBao->level, 4);
}

TEST(JsonRecordRead, EscapedAndPlainUtf8AreTheSame) {
    Race escaped, plain;
    ASSERT_TRUE(td::json::Read(R"({"name":"\u4eba\u65cf\ud83d\ude00","note":"\u5251\/\t"})", escaped));
    ASSERT_TRUE(td::json::Read("{\"name\":\"人族😀\",\"note\":\"剑/\\t\"}", plain));
    EXPECT_EQ(escaped.name, "人族😀");
    EXPECT_EQ(escaped.name, plain.name);
    EXPECT_EQ(escaped.note, plain.note);
    // A leading byte order mark is accepted too.
    Race bom;
    ASSERT_TRUE(td::json::Read("\xEF\xBB\xBF{\"name\":\"人族\"}", bom));
    EXPECT_EQ(bom.name, "人族");
}

TEST(JsonRecordRead, FloatTakesTheNearestFloat) {
    struct Case {
        const char* json;
        float expected;
    };
    const float kMax = std::numeric_limits<float>::max();
    // Numbers beyond the float range are clamped to the largest float, and 1e-50, far below the
    // smallest one, becomes 0. This holds while the number fits a double; 1e400 does not, and
    // reading it fails.
    const Case cases[] = {
        {"0.7", 0.7f},
        {"0.699999988079071", 0.7f},
        {"100", 100.0f},
        {"-3", -3.0f},
        {"1e-7", 1e-7f},
        {"2.5E+2", 250.0f},
        // Just above the midpoint between 1 and the next float: going through a double
        // would land exactly on the midpoint and round down to 1.
        {"1.0000000596046447755", std::nextafter(1.0f, 2.0f)},
        {"1e39", kMax},
        {"-1e39", -kMax},
        {"1e-50", 0.0f},
        {"123456789012345678901234567890123456789012", kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Starts at 42, which no case expects, so a field that was never filled in cannot pass.
        FloatBox box{42.0f};
        ASSERT_TRUE(td::json::Read(std::string("{\"f\":") + c.json + "}", box));
        EXPECT_EQ(box.f, c.expected);
    }
}

TEST(JsonRecordRead, IntegersAreRangeChecked) {
    struct Case {
        const char* json;
        bool ok;
        int i;
        std::int64_t l;
    };
    // The spelling does not matter as long as the value is whole: 5.0 and 3e3 are accepted, 1.5 is
    // not. One past either width's upper limit is refused. 18446744073709551616 is 2 to the 64th,
    // which would wrap round to 0 in unchecked arithmetic. Strings, booleans and null are not
    // converted.
    const Case cases[] = {
        {R"({"i":-2147483648,"l":9223372036854775807})", true, INT32_MIN, INT64_MAX},
        {R"({"i":2147483647,"l":-9223372036854775808})", true, 2147483647, INT64_MIN},
        {R"({"i":5.0,"l":3e3})", true, 5, 3000},
        {R"({"i":2147483648})", false, 0, 0},
        {R"({"l":9223372036854775808})", false, 0, 0},
        {R"({"l":18446744073709551616})", false, 0, 0},
        {R"({"i":1.5})", false, 0, 0},
        {R"({"i":1e10})", false, 0, 0},
        {R"({"i":"1"})", false, 0, 0},
        {R"({"i":true})", false, 0, 0},
        {R"({"i":null})", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        IntBox box;
        EXPECT_EQ(td::json::Read(c.json, box), c.ok);
        // Refused cases expect 0 in both members, so a failed read must not leave a half-converted
        // number behind.
        EXPECT_EQ(box.i, c.i);
        EXPECT_EQ(box.l, c.l);
    }
}

TEST(JsonRecordRead, DuplicateKeyTakesTheLastValueAtTheFirstPlace) {
    Roster roster;
    // The repeated "b" keeps its place before "a" but takes the later list, so the map has two
    // keys and "b" holds one entry with lv 2.
    ASSERT_TRUE(td::json::Read(R"({"pinned":{"lv":1,"lv":7},"dic":{"b":[],"a":[],"b":[{"lv":2}]}})", roster));
    EXPECT_EQ(roster.pinned.lv, 7);
    ASSERT_EQ(roster.dic.Size(), 2u);
    EXPECT_EQ(roster.dic.begin()->first, "b");
    ASSERT_EQ(roster.dic.Find("b")->size(), 1u);
    EXPECT_EQ((*roster.dic.Find("b"))[0].lv, 2);
}

TEST(JsonRecordRead, BadInputFailsAndLeavesTheRecordAlone) {
    using td::json::ReadFailure;
    struct Case {
        std::string json;
        ReadFailure failure;
        const char* where;
    };
    // The failure tells what kind of trouble it was, and where gives the path to the first
    // unusable value: members and map keys joined by dots, list positions in brackets, as in
    // dic.k[0].lv. Broken syntax has no path, even deep inside. So 300 brackets that close
    // properly cost the field pinned, while one closing bracket too few makes the whole text
    // NotJson.
    const Case cases[] = {
        {"", ReadFailure::NotJson, ""},
        {"   ", ReadFailure::NotJson, ""},
        {"{", ReadFailure::NotJson, ""},
        {R"({"list":[{"name":"x")", ReadFailure::NotJson, ""},
        {R"({"pinned":{}} trailing)", ReadFailure::NotJson, ""},
        {"{'pinned':1}", ReadFailure::NotJson, ""},
        {std::string(100000, '[') + std::string(100000, ']'), ReadFailure::NotObject, ""},
        {"{\"pinned\":" + std::string(300, '[') + "1" + std::string(299, ']') + "}", ReadFailure::NotJson, ""},
        // Well-formed but unusable values cost their field: not UTF-8, nested too deep, beyond double range.
        {"{\"pinned\":{\"name\":\"\xff\"}}", ReadFailure::WrongType, "pinned.name"},
        {"{\"pinned\":{\"name\":\"\\ud800\"}}", ReadFailure::WrongType, "pinned.name"},
        {"{\"pinned\":" + std::string(300, '[') + std::string(300, ']') + "}", ReadFailure::WrongType, "pinned"},
        {R"({"pinned":{"lv":1e400}})", ReadFailure::WrongType, "pinned.lv"},
        {"null", ReadFailure::Null, ""},
        {"[]", ReadFailure::NotObject, ""},
        {"5", ReadFailure::NotObject, ""},
        {R"("text")", ReadFailure::NotObject, ""},
        {R"({"pinned":[]})", ReadFailure::WrongType, "pinned"},
        {R"({"pinned":{"name":5}})", ReadFailure::WrongType, "pinned.name"},
        {R"({"pinned":{"lv":9,"name":5}})", ReadFailure::WrongType, "pinned.name"},
        {R"({"list":[],"dic":[]})", ReadFailure::WrongType, "dic"},
        {R"({"slots":{}})", ReadFailure::WrongType, "slots"},
        {R"({"slots":[null,7]})", ReadFailure::WrongType, "slots[1]"},
        {R"({"dic":[]})", ReadFailure::WrongType, "dic"},
        {R"({"dic":{"k":[{"lv":"1"}]}})", ReadFailure::WrongType, "dic.k[0].lv"},
        {R"({"list":[{"name":"ok"},{"alive":1}]})", ReadFailure::WrongType, "list[1].alive"},
        {R"({"list":[{"fuzeZhiBao":"剑"}]})", ReadFailure::WrongType, "list[0].fuzeZhiBao"},
        {R"({"list":[{"jingJieNums":[1]}]})", ReadFailure::WrongType, "list[0].jingJieNums[0]"},
        {R"({"list":[{"speed":"0.5"}]})", ReadFailure::WrongType, "list[0].speed"},
        {R"({"list":[{"speed":null}]})", ReadFailure::WrongType, "list[0].speed"},
    };
    const Roster original = SampleRoster();
    // The text is taken before the loop. The copies made below share their Treasure objects with
    // original, so a failed read that wrote through such a pointer would show against it.
    const std::string before = td::json::Write(original);
    for (const auto& c : cases) {
        // Some inputs are hundreds of kilobytes long, so the trace shows only the first 60 bytes.
        SCOPED_TRACE(c.json.substr(0, 60));
        Roster roster = original;
        td::json::ReadError error;
        EXPECT_FALSE(td::json::Read(c.json, roster, &error));
        EXPECT_EQ(error.failure, c.failure);
        EXPECT_EQ(error.where, c.where);
        EXPECT_FALSE(error.Describe().empty());
        // Matters most where a good value comes before the bad one: with {"lv":9,"name":5} the 9
        // must not reach the record, because name fails after it.
        EXPECT_EQ(td::json::Write(roster), before);
    }
}

TEST(JsonRecordRead, SuccessClearsAnEarlierError) {
    td::json::ReadError error;
    Entry entry;
    EXPECT_FALSE(td::json::Read("null", entry, &error));
    EXPECT_EQ(error.failure, td::json::ReadFailure::Null);
    // The same error object is passed again on purpose: a successful read has to reset it to None,
    // or a caller who reuses it would see the old Null.
    EXPECT_TRUE(td::json::Read(R"({"lv":2})", entry, &error));
    EXPECT_EQ(error.failure, td::json::ReadFailure::None);
}

TEST(JsonRecordRead, ArbitraryPrefixesNeverCrash) {
    // No cut of a real save text reads, and a single-byte change either fails cleanly or
    // gives a record that saves and reads again (the sanitizer build checks "cleanly").
    const std::string text = td::json::Write(SampleRoster());
    // Stops one byte short of the full text, so the closing brace is missing from each prefix and
    // none can be whole.
    for (std::size_t n = 0; n < text.size(); ++n) {
        Roster roster;
        EXPECT_FALSE(td::json::Read(std::string_view(text).substr(0, n), roster)) << n;
    }
    // Characters that shift the structure, a digit, the start of null, the escape sign, a zero
    // byte, and a lone UTF-8 continuation byte.
    const char replacements[] = {'"', '{', '}', '[', ']', ',', ':', '0', 'n', '\\', '\0', '\x80'};
    // Each position tried costs twelve reads of the whole text, so only one in three is damaged.
    for (std::size_t i = 0; i < text.size(); i += 3) {
        for (const char r : replacements) {
            std::string damaged = text;
            damaged[i] = r;
            Roster roster;
            // Failing is a fair outcome here. Some changes still give valid JSON, such as another
            // digit inside a number or a letter inside a name, and only those go on to the second
            // check.
            if (!td::json::Read(damaged, roster)) continue;
            // What was read must save to a text that reads again.
            Roster again;
            EXPECT_TRUE(td::json::Read(td::json::Write(roster), again)) << i;
        }
    }
}

}  // namespace
