#include "resources/CloneManager.h"

#include "state/AllData.h"

namespace td {
namespace {

std::string Wrap(const char* const* tags, int count, int lv, const std::string& name) {
    if (lv < 1 || lv > count) return name;
    return std::string(tags[lv - 1]) + name + "</color>";
}

}  // namespace

std::string CloneManager::JudgeLvDecideColor(int lv, const std::string& name) {
    static constexpr const char* kGrade[] = {"<color=#FFFFFF>", "<color=#00FF00>", "<color=#00C8FF>",
                                             "<color=#C200CD>", "<color=#FFC700>", "<color=#FF5B00>"};
    return Wrap(kGrade, 6, lv, name);
}

std::string CloneManager::JingJieColor(int lv, const std::string& name) {
    static constexpr const char* kRealm[] = {"<color=#FFFFFF>", "<color=#00FF00>", "<color=#0DD5F5>",
                                             "<color=#79F9FF>", "<color=#F670FF>", "<color=#B7D937>",
                                             "<color=#DDA01C>", "<color=#C53100>"};
    return Wrap(kRealm, 8, lv, name);
}

void CloneManager::Start() {
    AllData* all = AllData::instance;
    if (!all) return;
    all->applyWorldTier = [this](int worldLevel) { shijieType = worldLevel; };
    all->playerApplied = [this] { CloneAllObj(); };
    all->applyInventory = [this](const OwnAllData& d) { ApplyInventory(d); };
}

void CloneManager::ApplyInventory(const OwnAllData& d) {
    auto append = [](std::vector<int>& list, std::initializer_list<int> values) {
        list.insert(list.end(), values);
    };
    append(mingzhongLevelNum, {d.mingzhongLevel1, d.mingzhongLevel2, d.mingzhongLevel3, d.mingzhongLevel4,
                               d.mingzhongLevel5, d.mingzhongLevel6});
    append(jinghuaLevelNum,
           {d.jinghuaLevel1, d.jinghuaLevel2, d.jinghuaLevel3, d.jinghuaLevel4, d.jinghuaLevel5, d.jinghuaLevel6});
    append(lingzhiLevelNum,
           {d.lingzhiLevel1, d.lingzhiLevel2, d.lingzhiLevel3, d.lingzhiLevel4, d.lingzhiLevel5, d.lingzhiLevel6});
    append(yihuoLevelNum, {d.yihuoLevel1, d.yihuoLevel2, d.yihuoLevel3, d.yihuoLevel4, d.yihuoLevel5, d.yihuoLevel6});
    append(fazheLv, {d.zhaohuaLv, d.liliangLv, d.yunyuLv, d.lunhuiLv});
    append(costYiZhi, {d.costYiZhi1, d.costYiZhi2, d.costYiZhi3, d.costYiZhi4});
    append(dibaoNum, {d.dibaoMatNum1, d.dibaoMatNum2, d.dibaoMatNum3, d.dibaoMatNum4, d.dibaoMatNum5, d.dibaoMatNum6});
    InitGetMingZhong();
}

void CloneManager::CloneAllObj() {
    // The tier index of the batch; a value outside the six tiers keeps the previous one.
    if (shijieType >= 0 && shijieType <= 5) level = shijieType;
    ++batchesStarted;
    (void)ctx_;
}

void CloneManager::InitGetMingZhong() {
    for (int grade = 5; grade >= 0; --grade) {
        if (static_cast<std::size_t>(grade) >= mingzhongLevelNum.size()) continue;
        for (int n = 0; n < mingzhongLevelNum[static_cast<std::size_t>(grade)]; ++n)
            ownMingZhong.push_back({grade});
    }
}

std::optional<OwnAllData> CloneManager::SaveOwnAllData() const {
    auto complete = [](const std::vector<int>& list, std::size_t n) { return list.size() >= n; };
    if (!complete(mingzhongLevelNum, 6) || !complete(jinghuaLevelNum, 6) || !complete(lingzhiLevelNum, 6) ||
        !complete(yihuoLevelNum, 6) || !complete(fazheLv, 4) || !complete(costYiZhi, 4) || !complete(dibaoNum, 6))
        return std::nullopt;
    OwnAllData d;
    int* groups6[][6] = {
        {&d.mingzhongLevel1, &d.mingzhongLevel2, &d.mingzhongLevel3, &d.mingzhongLevel4, &d.mingzhongLevel5,
         &d.mingzhongLevel6},
        {&d.jinghuaLevel1, &d.jinghuaLevel2, &d.jinghuaLevel3, &d.jinghuaLevel4, &d.jinghuaLevel5, &d.jinghuaLevel6},
        {&d.lingzhiLevel1, &d.lingzhiLevel2, &d.lingzhiLevel3, &d.lingzhiLevel4, &d.lingzhiLevel5, &d.lingzhiLevel6},
        {&d.yihuoLevel1, &d.yihuoLevel2, &d.yihuoLevel3, &d.yihuoLevel4, &d.yihuoLevel5, &d.yihuoLevel6},
        {&d.dibaoMatNum1, &d.dibaoMatNum2, &d.dibaoMatNum3, &d.dibaoMatNum4, &d.dibaoMatNum5, &d.dibaoMatNum6}};
    const std::vector<int>* lists6[] = {&mingzhongLevelNum, &jinghuaLevelNum, &lingzhiLevelNum, &yihuoLevelNum,
                                        &dibaoNum};
    for (std::size_t g = 0; g < 5; ++g)
        for (std::size_t k = 0; k < 6; ++k) *groups6[g][k] = (*lists6[g])[k];
    int* laws[] = {&d.zhaohuaLv, &d.liliangLv, &d.yunyuLv, &d.lunhuiLv};
    int* costs[] = {&d.costYiZhi1, &d.costYiZhi2, &d.costYiZhi3, &d.costYiZhi4};
    for (std::size_t k = 0; k < 4; ++k) {
        *laws[k] = fazheLv[k];
        *costs[k] = costYiZhi[k];
    }
    return d;
}

}  // namespace td
