/*
 * Spawns collectibles around the world, moves them in and keeps the held counts. Start hangs three
 * callbacks on the save state: one stores the world tier, one fills the count lists, one starts a
 * batch. A batch draws counts, grades and positions and takes entries from pool_; Update then
 * moves each live entry through drift and flight until Credit raises a count and Recycle frees the
 * entry. Seeds are kept twice, as a count per grade and as entries in ownMingZhong, and the two
 * must be changed together. SaveOwnAllData turns the lists back into a record.
 */
#include "resources/CloneManager.h"

#include <algorithm>

#include "engine/Ease.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "shell/UiBuilder.h"
#include "state/AllData.h"
#include "state/ItemNames.h"

namespace td {
namespace {

// lv counts from 1, so lv 3 takes tags[2]. The pointer carries no length, so count has to match
// the table passed in.
std::string Wrap(const char* const* tags, int count, int lv, const std::string& name) {
    if (lv < 1 || lv > count) return name;
    return std::string(tags[lv - 1]) + name + "</color>";
}

// Ordered by grade. The 6 in JudgeLvDecideColor and GradeColorTag must follow the length of this
// table.
constexpr const char* kGradeTags[] = {"<color=#FFFFFF>", "<color=#00FF00>", "<color=#00C8FF>",
                                      "<color=#C200CD>", "<color=#FFC700>", "<color=#FF5B00>"};

}  // namespace

std::string CloneManager::JudgeLvDecideColor(int lv, const std::string& name) { return Wrap(kGradeTags, 6, lv, name); }

const char* CloneManager::GradeColorTag(int lv) { return lv >= 1 && lv <= 6 ? kGradeTags[lv - 1] : nullptr; }

std::string CloneManager::JingJieColor(int lv, const std::string& name) {
    static constexpr const char* kRealm[] = {"<color=#FFFFFF>", "<color=#00FF00>", "<color=#0DD5F5>",
                                             "<color=#79F9FF>", "<color=#F670FF>", "<color=#B7D937>",
                                             "<color=#DDA01C>", "<color=#C53100>"};
    return Wrap(kRealm, 8, lv, name);
}

// `from` counts from 0 while JingJieColor counts from 1, hence r + 1. The limit is 6 because the
// line also names realm from + 1, and index 7 is the last with a colour.
std::string CloneManager::BreakthroughLine(std::int64_t count, int from) {
    if (count == 0 || from < 0 || from > 6) return "无生灵突破";
    const auto realm = [](int r) { return JingJieColor(r + 1, tables::kJingJie[static_cast<std::size_t>(r)]); };
    return std::to_string(count) + "位从 " + realm(from) + " 突破至 " + realm(from + 1);
}

void CloneManager::Start() {
    pos = ctx_.scene.Find("mapBgPos");
    target = pos ? pos->Find("Map") : nullptr;
    // Growing past 64 entries moves the pool, so no reference into it may be kept across a call of
    // TakeFromPool.
    pool_.reserve(64);
    AllData* all = AllData::instance;
    if (!all) return;
    // Only stores the tier; CloneAllObj reads it, so it has to arrive before playerApplied to
    // count for that batch.
    all->applyWorldTier = [this](int worldLevel) { shijieType = worldLevel; };
    all->playerApplied = [this] { CloneAllObj(); };
    all->applyInventory = [this](const OwnAllData& d) { ApplyInventory(d); };
}

// Appends instead of replacing, so the lists must be empty beforehand: after a second call indices
// 0 to 5 would still hold the values of the first.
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
    // The order within fazheLv and costYiZhi is fixed: SaveOwnAllData writes them back by the same
    // positions.
    append(fazheLv, {d.zhaohuaLv, d.liliangLv, d.yunyuLv, d.lunhuiLv});
    append(costYiZhi, {d.costYiZhi1, d.costYiZhi2, d.costYiZhi3, d.costYiZhi4});
    append(dibaoNum, {d.dibaoMatNum1, d.dibaoMatNum2, d.dibaoMatNum3, d.dibaoMatNum4, d.dibaoMatNum5, d.dibaoMatNum6});
    // A damaged record may hold negative counts; nobody holds less than nothing.
    for (auto* list : {&mingzhongLevelNum, &jinghuaLevelNum, &lingzhiLevelNum, &yihuoLevelNum, &dibaoNum})
        for (int& n : *list) n = std::max(n, 0);
    // Comes last because it reads mingzhongLevelNum, which has to be filled by then.
    InitGetMingZhong();
}

void CloneManager::CloneAllObj() {
    // The tier index of the batch; a value outside the six tiers keeps the previous one.
    if (shijieType >= 0 && shijieType <= 5) level = shijieType;
    ++batchesStarted;
    // Only the tier's own seed grade spawns; each other kind comes in one grade drawn up to the tier.
    CloneAction(ctx_.random.Range(0, 2), CollectibleKind::MingZhong, level);
    CloneJingHua(level);
    CloneLingZhi(level);
    CloneYiHuo(level);
    CloneDiBao(level);
    CloneAllXingQiu();
}

namespace {

// A material or ore spawn: a count, then one grade for all its copies.
void CloneKind(CloneManager& m, Random& random, CollectibleKind kind, int lv) {
    // Both values are drawn even when the count is 0. The clamp keeps the grade inside the six
    // that the count lists hold.
    const int num = random.Range(0, 2);
    const int grade = std::clamp(random.Range(0, lv), 0, 5);
    m.CloneAction(num, kind, grade);
}

}  // namespace

void CloneManager::CloneJingHua(int lv) { CloneKind(*this, ctx_.random, CollectibleKind::JingHua, lv); }
void CloneManager::CloneLingZhi(int lv) { CloneKind(*this, ctx_.random, CollectibleKind::LingZhi, lv); }
void CloneManager::CloneYiHuo(int lv) { CloneKind(*this, ctx_.random, CollectibleKind::YiHuo, lv); }
void CloneManager::CloneDiBao(int lv) { CloneKind(*this, ctx_.random, CollectibleKind::DiBao, lv); }

void CloneManager::CloneAllXingQiu() {
    // Broken planets, whole planets, lightning and vortices; the earth-heart template never spawns.
    PlacePhenomena(ctx_.random.Range(0, 2), 1);
    PlacePhenomena(ctx_.random.Range(0, 2), 2);
    PlacePhenomena(ctx_.random.Range(0, 2), 0);
    PlacePhenomena(ctx_.random.Range(0, 1), 3);
}

// Picks a random direction and a distance of its own, so points keep clear of the world's centre:
// a draw of 50 lands 300 layout units away, 99 lands 594. A direction too short to be normalised
// would divide by almost zero, so it gives the centre itself.
Vec2 CloneManager::SpawnPoint() {
    const int d = ctx_.random.Range(50, 99);
    Vec2 dir = ctx_.random.InsideUnitCircle();
    const float len = dir.Length();
    dir = len < 0.00001f ? Vec2{} : dir * (1.0f / len);
    const Vec2 centre = target ? Vec2{target->position.x, target->position.y} : Vec2{};
    return centre + dir * (static_cast<float>(d) * kSpawnUnit);
}

void CloneManager::PlacePhenomena(int num, int kind) {
    for (int i = 0; i < num; ++i) {
        const Vec2 at = SpawnPoint();
        // The position is drawn before this check, so a missing map layer does not change how many
        // random numbers are used.
        if (!pos) continue;
        // A null result from the callback falls through to the plain picture below.
        if (makePhenomenon && makePhenomenon(*pos, kind, at)) continue;
        static constexpr Shape kShapes[] = {Shape::Zigzag, Shape::Planet, Shape::Planet, Shape::Spiral};
        static constexpr std::uint32_t kFill[] = {0xffe066, 0x8a5a44, 0x3f9fd0, 0x7a5cff};
        const int k = std::clamp(kind, 0, 3);
        ui::Picture(*pos, "Phenomenon_" + std::to_string(k), at, {96, 96},
                    Picture{kShapes[k], Color::Rgb(kFill[k]), Color::Rgb(0xffffff), ""});
    }
}

// Reuses the first idle entry and adds a node only when none is idle. The caller must have checked
// pos, and must set the entry's state itself, since a reused one still carries its last kind,
// grade and place.
CollectibleMove& CloneManager::TakeFromPool() {
    for (CollectibleMove& c : pool_)
        if (!c.live) return c;
    CollectibleMove& c = pool_.emplace_back();
    Node& n = pos->AddChild("Collectible");
    n.size = {kCollectibleSize, kCollectibleSize};
    n.Add<Image>();
    c.node = &n;
    return c;
}

void CloneManager::CloneAction(int num, CollectibleKind kind, int grade) {
    for (int i = 0; i < num; ++i) {
        const Vec2 at = SpawnPoint();
        if (!pos) continue;
        CollectibleMove& c = TakeFromPool();
        c.kind = kind;
        c.grade = std::clamp(grade, 0, 5);
        c.isMove = true;
        c.flying = false;
        c.live = true;
        // A reused entry still has the time of its last flight.
        c.flyTime = 0;
        c.node->position = {at.x, at.y, 0};
        c.node->rotation = 0;
        c.node->scale = {1, 1, 1};
        c.node->Get<Image>()->picture = tables::ItemPicture(kind, c.grade);
        // Newest on top, still above the world.
        c.node->SetSiblingIndex(pos->ChildCount() - 1);
        // Undoes the hiding done by Recycle, once picture and place are those of the new spawn.
        c.node->SetActive(true);
    }
}

// Treats both as circles as wide as their nodes and compares squares, which saves a root. A world
// 200 wide and a collectible of 64 touch at a distance of 132. Needs a target, which Update checks
// first.
bool CloneManager::Touches(const CollectibleMove& c) const {
    const float dx = target->position.x - c.node->position.x;
    const float dy = target->position.y - c.node->position.y;
    const float reach = (target->size.x + c.node->size.x) / 2;
    return dx * dx + dy * dy <= reach * reach;
}

void CloneManager::Update(float dt) {
    if (!target) return;
    const Vec2 goal{target->position.x, target->position.y};
    for (CollectibleMove& c : pool_) {
        if (!c.live) continue;
        Vec3& p = c.node->position;
        if (c.isMove) {
            // Covers a share of the remaining distance: at speed 0.1 and dt 0.02 that is 0.2
            // percent, or 0.6 of 300 units. The drift slows as it nears the centre, so the touch
            // test, not arrival, ends it.
            p.x += (goal.x - p.x) * dt * c.moveSpeed;
            p.y += (goal.y - p.y) * dt * c.moveSpeed;
            if (Touches(c)) {
                c.isMove = false;
                c.flying = true;
                c.flyTime = 0;
                // The start is frozen here while the goal is read anew each frame, so the flight
                // still ends on the world if the world moves.
                c.flyFrom = {p.x, p.y};
            }
            continue;
        }
        // The last second: onto the world with an in-out circular ease, then credited.
        c.flyTime += dt;
        // The cap at 1 stops a long frame from carrying the collectible past the goal.
        const float t = Evaluate(Ease::InOutCirc, std::min(c.flyTime, 1.0f));
        p.x = c.flyFrom.x + (goal.x - c.flyFrom.x) * t;
        p.y = c.flyFrom.y + (goal.y - c.flyFrom.y) * t;
        if (c.flyTime >= 1.0f) {
            // The entry is recycled whatever Credit decides, so a refused collectible is gone.
            Credit(c.kind, c.grade);
            Recycle(c);
        }
    }
}

// Kind and grade are left alone, as CloneAction overwrites them. Calling it on an idle entry
// changes nothing, which ClearMap relies on.
void CloneManager::Recycle(CollectibleMove& c) {
    c.live = c.isMove = c.flying = false;
    if (c.node) c.node->SetActive(false);
}

// Points at the live list itself, so a caller's change is a change of the inventory. A value
// outside the enum gives null.
std::vector<int>* CloneManager::Counts(CollectibleKind kind) {
    switch (kind) {
        case CollectibleKind::MingZhong: return &mingzhongLevelNum;
        case CollectibleKind::JingHua: return &jinghuaLevelNum;
        case CollectibleKind::LingZhi: return &lingzhiLevelNum;
        case CollectibleKind::YiHuo: return &yihuoLevelNum;
        case CollectibleKind::DiBao: return &dibaoNum;
    }
    return nullptr;
}

std::vector<int>* CloneManager::Counts(TianCaiType type) {
    switch (type) {
        case TianCaiType::jinghua: return &jinghuaLevelNum;
        case TianCaiType::lingzhi: return &lingzhiLevelNum;
        case TianCaiType::yihuo: return &yihuoLevelNum;
    }
    return nullptr;
}

// A negative grade turns into a huge index in the cast and is refused by the same size check as an
// unloaded list.
void CloneManager::Credit(CollectibleKind kind, int grade) {
    std::vector<int>* counts = Counts(kind);
    // Until the inventory is read there is nothing to credit into; the count would be overwritten by the load.
    if (!counts || static_cast<std::size_t>(grade) >= counts->size()) {
        Log::Write("背包未加载, 收集物未入账");
        return;
    }
    if (kind == CollectibleKind::MingZhong) {
        // Checked before anything is changed, so a refused seed alters neither the entries nor the
        // count. With 18 held, the next is dropped.
        if (ownMingZhong.size() >= kSeedCap) {
            Log::Write("命种存储已满，请前往投放！");
            return;
        }
        ownMingZhong.push_back(NewSeed(grade));
    }
    ++(*counts)[static_cast<std::size_t>(grade)];
}

// Lowers the count only: the caller has to hold such a seed and to remove its entry from
// ownMingZhong.
void CloneManager::MingZhongReduce(int mingZhongType) {
    if (mingZhongType < 0 || static_cast<std::size_t>(mingZhongType) >= mingzhongLevelNum.size()) return;
    --mingzhongLevelNum[static_cast<std::size_t>(mingZhongType)];
}

int CloneManager::LiveCount() const {
    int n = 0;
    for (const CollectibleMove& c : pool_) n += c.live ? 1 : 0;
    return n;
}

// Credits nothing, not even what is already flying onto the world; GatherAll has to run first if
// that should count.
void CloneManager::ClearMap() {
    for (CollectibleMove& c : pool_) Recycle(c);
    if (!pos) return;
    // The first two children (the world's halo and the world) stay; pooled nodes stay for the next batch.
    for (std::size_t i = 2; i < pos->ChildCount(); ++i) {
        Node* n = pos->ChildAt(i);
        bool pooled = false;
        // The pool keeps bare node pointers, so destroying one of its nodes would leave an entry
        // that TakeFromPool hands out with a dead pointer.
        for (const CollectibleMove& c : pool_) pooled = pooled || c.node == n;
        if (!pooled && n != target) n->Destroy();
    }
}

void CloneManager::GatherAll() {
    for (CollectibleMove& c : pool_) {
        if (!c.live || !c.flying) continue;
        Credit(c.kind, c.grade);
        // Recycling at once keeps a second call, or a later Update, from crediting the same
        // collectible again.
        Recycle(c);
    }
}

// Counts of 2, 0 and 1 for grades 0 to 2 give entries of grade 2, 0, 0. The seed cap is not
// applied, so a larger stock loads whole and merely blocks further credits.
void CloneManager::InitGetMingZhong() {
    for (int grade = 5; grade >= 0; --grade) {
        if (static_cast<std::size_t>(grade) >= mingzhongLevelNum.size()) continue;
        for (int n = 0; n < mingzhongLevelNum[static_cast<std::size_t>(grade)]; ++n)
            ownMingZhong.push_back(NewSeed(grade));
    }
}

std::optional<OwnAllData> CloneManager::SaveOwnAllData() const {
    auto complete = [](const std::vector<int>& list, std::size_t n) { return list.size() >= n; };
    if (!complete(mingzhongLevelNum, 6) || !complete(jinghuaLevelNum, 6) || !complete(lingzhiLevelNum, 6) ||
        !complete(yihuoLevelNum, 6) || !complete(fazheLv, 4) || !complete(costYiZhi, 4) || !complete(dibaoNum, 6))
        return std::nullopt;
    OwnAllData d;
    // Row g here and lists6[g] below must name the same kind: g = 1, k = 2 copies
    // jinghuaLevelNum[2] into jinghuaLevel3.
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
