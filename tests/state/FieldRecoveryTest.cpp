// A record that parses but holds a bad field keeps every good field; only the bad one takes its first-run value,
// the file is kept aside, the log names file and field, and the player is told once.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/AllData.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/SaveNotices.h"
#include "state/SaveRecovery.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class FieldRecoveryTest : public GameFixture {
protected:
};

// A good player record with one member replaced by `member` (e.g. "\"LeveL\":2147483648").
std::string PlayerRecordWith(const std::string& key, const std::string& member) {
    const std::pair<const char*, const char*> good[] = {
        {"LingQi", R"("5000")"}, {"ZhanLi", R"("777")"}, {"LiangJie", "40.5"}, {"Worlds", "7"},
        {"BenYuan", R"("300")"}, {"LeveL", "12"},        {"KongJian", "2"},    {"ZhiBaoSum", "3"}};
    std::string text = "{";
    for (const auto& [k, v] : good) {
        if (text.size() > 1) text += ',';
        text += '"';
        text += k;
        text += "\":";
        text += key == k ? member : v;
    }
    return text + "}";
}

TEST_F(FieldRecoveryTest, ADamagedPlayerFieldCostsOnlyThatField) {
    const struct {
        const char* key;
        const char* value;
        const char* why;
    } cases[] = {
        {"LeveL", "2147483648", "beyond a 32-bit int"},
        {"LeveL", "\"12\"", "a string where an int is stored"},
        {"LeveL", "1.5", "not a whole number"},
        {"Worlds", "true", "a bool where an int is stored"},
        {"LiangJie", "\"full\"", "a string where a float is stored"},
        {"LingQi", "123", "a number where a decimal string is stored"},
        {"LingQi", "\"abc\"", "a count that is not a number"},
        {"BenYuan", "\"12345678901234567890123456\"", "a 26-digit count"},
        {"ZhanLi", "null", "null where a count is stored"},
        {"KongJian", "[1]", "a list where an int is stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + ": " + c.why);
        EmptyFolder();
        const std::string text = PlayerRecordWith(c.key, c.value);
        dir.Write("AllDate.json", text);
        LogCapture log;
        Start();
        Frame(1.0f / 60, 3);
        const UIManagers& ui = *UIManagers::instance;
        const std::string key = c.key;
        // The bad field has its first-run value, every other one its saved value.
        EXPECT_EQ(ui.lingQi, key == "LingQi" ? 2000 : 5000);
        // Combat power is recomputed from the races at once, so the record itself is read.
        EXPECT_EQ(AllData::instance->data.ZhanLi, key == "ZhanLi" ? "0" : "777");
        EXPECT_FLOAT_EQ(ui.liangJie, key == "LiangJie" ? 0.0f : 40.5f);
        EXPECT_EQ(ui.wordsYiZhi, key == "Worlds" ? 0 : 7);
        EXPECT_EQ(ui.benYuan, key == "BenYuan" ? 0 : 300);
        EXPECT_EQ(ui.level, key == "LeveL" ? 1 : 12);
        EXPECT_EQ(ui.kongjian, key == "KongJian" ? 0 : 2);
        EXPECT_EQ(ui.zhibao, 3);
        EXPECT_TRUE(log.Contains("AllDate.json 的 " + key)) << "the log names the file and the field";
        EXPECT_EQ(CorruptCopies("AllDate.json").size(), 1u);
        EXPECT_TRUE(TipShows(SaveNotices::kFieldsReset));
    }
}

TEST_F(FieldRecoveryTest, ADamagedRaceFieldCostsOnlyThatFieldOfThatRace) {
    dir.Write("AllShengLing.json",
              R"({"ShengLingList":[)"
              R"({"name":"人族","LeveL":4,"lvName":"1","jingJieNums":["10","20","30","0","0","0","0","0"]},)"
              R"({"name":"妖族","LeveL":"high","lvName":"2","jingJieNums":["1",2,"x","4","0","0","0","0"]},)"
              R"("not a race",)"
              R"({"name":"魔族","LeveL":2,"lvName":"3","AllSum":"lots",)"
              R"("jingJieNums":["0","0","9","0","0","0","0","0"]}]})");
    LogCapture log;
    Start();
    Frame(1.0f / 60, 3);
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    ASSERT_EQ(roster.size(), 3u) << "only the entry that is no race at all is left out";
    EXPECT_EQ(roster[0]->LeveL, 4);
    EXPECT_EQ(roster[0]->jingJieNums[2], "30");
    EXPECT_EQ(roster[1]->name, "妖族");
    EXPECT_EQ(roster[1]->LeveL, 1);
    EXPECT_EQ(roster[1]->lvName, "2");
    // Realm counts keep their places: only the two bad ones are 0.
    EXPECT_EQ(roster[1]->jingJieNums, (std::vector<std::string>{"1", "0", "0", "4", "0", "0", "0", "0"}));
    EXPECT_EQ(roster[2]->name, "魔族");
    EXPECT_EQ(roster[2]->jingJieNums[2], "9");
    EXPECT_TRUE(log.Contains("ShengLingList[1].LeveL"));
    EXPECT_TRUE(log.Contains("ShengLingList[1].jingJieNums[2]"));
    EXPECT_EQ(CorruptCopies("AllShengLing.json").size(), 1u);
}

TEST_F(FieldRecoveryTest, ADamagedLastRealmCountIsCaughtLikeAnyOther) {
    // The top realm is the last count of the list: a check that stops one short would let it through.
    for (const char* bad : {"\"x\"", "\"9223372036854775808\"", "\"\"", "7"}) {
        SCOPED_TRACE(bad);
        EmptyFolder();
        dir.Write("AllShengLing.json", std::string(R"({"ShengLingList":[{"name":"人族","LeveL":3,"lvName":"1",)") +
                                           R"("jingJieNums":["10","20","30","40","50","60","70",)" + bad + "]}]}");
        LogCapture log;
        Start();
        Frame(1.0f / 60, 3);
        const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        ASSERT_EQ(roster.size(), 1u);
        EXPECT_EQ(roster[0]->LeveL, 3);
        EXPECT_EQ(roster[0]->jingJieNums,
                  (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "0"}));
        EXPECT_TRUE(log.Contains("ShengLingList[0].jingJieNums[7]"));
        EXPECT_EQ(CorruptCopies("AllShengLing.json").size(), 1u);
        EXPECT_TRUE(TipShows(SaveNotices::kFieldsReset));
    }
}

TEST_F(FieldRecoveryTest, AListThatIsNoListAtAllMakesTheFileUnreadable) {
    // Nothing of the roster is left to keep, so it is treated as a file that does not read, not as an empty roster.
    dir.Write("AllShengLing.json", R"({"ShengLingList":"lost"})");
    Start();
    Frame(1.0f / 60, 3);
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(roster[0]->name, "人族");
    EXPECT_EQ(CorruptCopies("AllShengLing.json").size(), 1u);
    EXPECT_TRUE(TipShows(SaveNotices::kFileReset));
}

TEST_F(FieldRecoveryTest, DamagedDailyAndInventoryFieldsTakeTheirFirstRunValues) {
    dir.Write("LoginData.json", R"({"ciyuanNum":1,"lingqiCost":"cheap","requestZl":"9x","yunYULingQiCost":5000})");
    dir.Write("MingZhong.json", R"({"jinghuaLevel1":false,"jinghuaLevel2":6,"zhaohuaLv":99999999999})");
    Start();
    Frame(1.0f / 60, 3);
    const LoginData& login = LoginGGData::instance->logindata;
    EXPECT_EQ(login.ciyuanNum, 1);
    EXPECT_EQ(login.yunYULingQiCost, 5000);
    EXPECT_EQ(login.lingqiCost, 500);
    EXPECT_EQ(login.requestZl, "100000");
    // A key that is missing keeps the record's own start value, as for any save.
    EXPECT_EQ(login.renwuTimer, 0);
    const OwnAllData inventory = *CloneManager::instance->SaveOwnAllData();
    EXPECT_EQ(inventory.jinghuaLevel1, 1);
    EXPECT_EQ(inventory.jinghuaLevel2, 6);
    EXPECT_EQ(inventory.zhaohuaLv, 1);
}

TEST_F(FieldRecoveryTest, TheNextSaveWritesTheRepairedRecordAndTheTipIsToldOnce) {
    dir.Write("AllDate.json", PlayerRecordWith("LeveL", "\"x\""));
    Start();
    Frame(1.0f / 60, 3);
    ASSERT_TRUE(TipShows(SaveNotices::kFieldsReset));
    GameManagers::instance->SaveData();
    const std::string saved = dir.Read("AllDate.json");
    for (const char* member : {"\"LeveL\":1,", "\"Worlds\":7,", "\"BenYuan\":\"300\"", "\"LiangJie\":40.5,"})
        EXPECT_NE(saved.find(member), std::string::npos) << member << " in " << saved;
    // Told once: the same notice again in this run shows nothing new.
    SaveNotices::Tell(SaveNotices::kFieldsReset);
    Frame(1.0f / 60, 300);
    EXPECT_FALSE(Shown("TextTip"));
    // And the repaired file starts the next run with no tip and no copy.
    Start();
    Frame(1.0f / 60, 300);
    EXPECT_FALSE(Shown("TextTip"));
    EXPECT_EQ(CorruptCopies("AllDate.json").size(), 1u);
}

struct Inner {
    int a = 5;
    std::string b = "keep";
    TD_JSON_FIELDS(a, b)
};
struct Outer {
    int top = 1;
    std::vector<Inner> list;
    std::vector<int> numbers;
    TD_JSON_FIELDS(top, list, numbers)
};

TEST(RecoveringReadTest, NamesEveryDamagedValueByItsPath) {
    Outer record;
    Outer fallback;
    fallback.top = 42;
    std::vector<std::string> damaged;
    ASSERT_TRUE(json::ReadRecovering(R"({"top":"x","list":[{"a":"y","b":"ok"},7,{"a":3}],"numbers":[1,"two",3]})",
                                     record, fallback, damaged));
    EXPECT_EQ(record.top, 42) << "a damaged top-level member takes the fallback's value";
    ASSERT_EQ(record.list.size(), 2u);
    EXPECT_EQ(record.list[0].a, 5);
    EXPECT_EQ(record.list[0].b, "ok");
    EXPECT_EQ(record.list[1].a, 3);
    EXPECT_EQ(record.numbers, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(damaged, (std::vector<std::string>{"top", "list[0].a", "list[1]", "numbers[1]"}));
}

TEST(RecoveringReadTest, TextWithNoRecordIsStillRefused) {
    for (const char* text : {"", "null", "[1]", "{\"top\":", "3", "{\"top\":2,\"list\":5}"}) {
        Outer record;
        record.top = 9;
        std::vector<std::string> damaged;
        EXPECT_FALSE(json::ReadRecovering(text, record, Outer{}, damaged)) << text;
        EXPECT_EQ(record.top, 9) << text;
    }
}

}  // namespace
}  // namespace td::test
