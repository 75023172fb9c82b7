/*
 * Keeps the texts for the five top-bar values in one constant table, together with the functions
 * that write their live state lines. Callers walk the table or search it by box name or refusal
 * text, so those two strings serve as exact keys. A state function reads the current singletons
 * when it is called and returns an empty string if the data it needs is not there.
 */
#include "shell/ZiYuanInfo.h"

#include "engine/Decimal.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "state/CSVTest.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

const LoginData* Login() { return LoginGGData::instance ? &LoginGGData::instance->logindata : nullptr; }

// Without the login record or the UI there is no line at all, while a missing law level or cave
// list just counts as zero.
std::string LingQiStatus() {
    const LoginData* login = Login();
    if (!login || !UIManagers::instance) return {};
    const int zaoHua = CloneManager::instance && !CloneManager::instance->fazheLv.empty()
                           ? CloneManager::instance->fazheLv[0]
                           : 0;
    std::string line;
    if (const long long n = ZiYuanInfo::AbsorbPerSecond(UIManagers::instance->level, zaoHua, login->lingqiTime)) {
        line = "吸收中：约每秒+" + std::to_string(n) + "，剩余" + UIManagers::UpdateTime(login->lingqiTime);
    } else {
        line = "吸收已停：刷新天地可再吸收120秒";
    }
    // A matching cave gives its effect plus 2000 for each level above the first: effect 5000 at lv
    // 3 gives 9000. The sum is 64-bit, so many caves cannot overflow an int.
    std::int64_t cave = 0;
    if (CSVTest::instance)
        for (const DongTian& d : CSVTest::instance->dongtianAllList.dongTianOwnList)
            if (d.type == "灵气加成") cave += std::int64_t{d.effect} + 2000 * (std::int64_t{d.lv} - 1);
    if (cave > 0) line += "\n洞天：每60秒+" + UIManagers::FormatWan(cave, false);
    return line;
}

std::string ZhanLiStatus() {
    const LoginData* login = Login();
    if (!login) return {};
    return "下次天魔入侵需战力" + UIManagers::FormatWan(ParseDecimal(login->requestZl), false);
}

std::string YiZhiStatus() {
    if (!UIManagers::instance) return {};
    const int level = UIManagers::instance->level;
    const int tier = CloneManager::instance ? CloneManager::instance->shijieType : 0;
    return "世界等级" + std::to_string(level) + "：升一级需" + std::to_string(tier + 1) + "点";
}

std::string LiangJieStatus() {
    const LoginData* login = Login();
    if (!login) return {};
    return login->tianmoNum >= 2 ? "下次劫满：天魔入侵" : "下次劫满：天劫";
}

// Lines are broken by hand at a phrase, so a line never starts with a comma.
const std::array<ZiYuanInfo, 5> kInfos{{
    {"lingQiTxtBox", "灵气", "天地灵气，孕育万物的根本。", "来源：点击吸收灵气、灵气爆发、\n灵气洞天、离线收益。",
     "用途：孕育生灵、刷新天地。", "灵气不足", "点击灵气之源吸收，或开启灵气爆发", &LingQiStatus},
    {"zhanLiTxtBox", "战力", "诸族生灵之力的总和，境界越高越强。",
     "来源：孕育生灵、境界突破；\n强者、奇物、秘法、血脉、至宝、法则加成。",
     "用途：抵御天魔入侵；\n开天之战以战力论胜负。", nullptr, nullptr, &ZhanLiStatus},
    {"benYuanTxtBox", "本源", "天道本源，罕有之力。",
     "来源：本源福利、转为本源、天魔之战胜利，\n重复所得的强者、秘法、奇物。",
     "用途：天机事件庇护、恩赐、偏袒，\n种族升级、至宝升级、开辟洞天。", "本源不足", "可在本源福利领取", nullptr},
    {"shiJieYiZhiTxtBox", "世界意志", "世界的意志，世界成长之源。", "来源：五灵阵、吞噬星球、天魔之战胜利。",
     "用途：提升世界等级（灵气产出+10%/级，\n晋升世界规模），修习法则。", "世界意志不足",
     "可从五灵阵、吞噬星球、天魔之战获得", &YiZhiStatus},
    {"LiangJieBox", "劫数", "天地劫数，天道亦不能免。", "来源：开启界面、孕育生灵时上涨。",
     "劫满100%：降下天劫；\n每第三次劫满：天魔入侵。", nullptr, nullptr, &LiangJieStatus},
}};

}  // namespace

const std::array<ZiYuanInfo, 5>& ZiYuanInfo::All() { return kInfos; }

const ZiYuanInfo* ZiYuanInfo::OfBox(std::string_view box) {
    for (const ZiYuanInfo& info : kInfos)
        if (box == info.box) return &info;
    return nullptr;
}

// The null test has to come before the comparison, because power and tribulation have no refusal
// text and a string_view cannot be compared with a null pointer.
std::string_view ZiYuanInfo::WhereToGet(std::string_view refusal) {
    for (const ZiYuanInfo& info : kInfos)
        if (info.shortage && refusal == info.shortage) return info.getHint;
    return {};
}

long long ZiYuanInfo::AbsorbPerSecond(int level, int zaoHua, int windowLeft) {
    if (windowLeft <= 0) return 0;
    // The mean payout, 199.5, as the payout rule rounds it; one payout every third second.
    const long long b = 199;
    // The division by 100 comes after the multiplication, so little is lost to rounding: level 5
    // with zaoHua 0 gives 199 + 99 = 298, then 99 a second; with both at 0 it is 66.
    return (b + b * 10 * (level + zaoHua) / 100) / 3;
}

}  // namespace td
