/*
 * Carries a map phenomenon from its tap to its removal. Create assembles the node, a tap rolls a
 * planet's odds into UIManagers and shows the tips, and Shakeing later chains a shake and a flight
 * that end in Swallowed, or in Failed after the shake alone. UIManagers::b closes on the tap and
 * opens again at either end or in the destructor, so other taps are ignored in between.
 */
#include "minigames/PoWorld.h"

#include "engine/GameContext.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "engine/Random.h"
#include "engine/Tweens.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"

namespace td {
namespace {

const char* NodeName(World kind) {
    switch (kind) {
    case World::ShanDian: return "ShanDian";
    case World::PoWorld: return "PoWorld";
    case World::GoddWorld: return "GoddWorld";
    case World::XuanWo: return "XuanWo";
    }
    return "PoWorld";
}

Picture PictureOf(World kind) {
    const UIManagers* ui = UIManagers::instance;
    switch (kind) {
    case World::ShanDian: return Picture{Shape::Zigzag, Color::Rgb(0xfff27a), Color::Rgb(0x9fd0ff), ""};
    case World::XuanWo: return Picture{Shape::Spiral, Color::Rgb(0x7a5cff), Color::Rgb(0xd8c8ff), ""};
    case World::PoWorld:
        if (ui && !ui->xingQiuImgList.empty()) return ui->xingQiuImgList[0];
        break;
    case World::GoddWorld:
        // Index 2 needs at least three pictures. With fewer, the break leads to the drawn planet
        // below, as an empty list does in the case above.
        if (ui && ui->xingQiuImgList.size() > 2) return ui->xingQiuImgList[2];
        break;
    }
    return Picture{Shape::Planet, Color::Rgb(0x3f9ae0), Color::Rgb(0x9fffd0), ""};
}

// World will for one devoured planet by world tier: 1, 2, 4, 8, 16, 32.
int WillOfTier(int tier) { return 1 << tier; }

}  // namespace

Node& PoWorld::Create(GameContext& ctx, Node& parent, World kind, Vec2 position) {
    Node& node = parent.AddChild(NodeName(kind));
    node.position = {position.x, position.y, 0};
    node.size = {kSize, kSize};
    node.raycastTarget = true;
    auto& phenomenon = node.Add<PoWorld>(ctx, kind);
    phenomenon.image = &node.Add<Image>(PictureOf(kind));
    node.Add<PointerEvents>().onDown = [&phenomenon](Vec2) { phenomenon.OnPointerDown(); };
    return node;
}

PoWorld::~PoWorld() {
    UIManagers* ui = UIManagers::instance;
    if (!ui) return;
    // Another phenomenon may be the tapped one, so the shared pointer is cleared only when it
    // names this node.
    if (ui->Poword == &GetNode()) ui->Poword = nullptr;
    if (devouring_) ui->b = true;
}

void PoWorld::OnPointerDown() {
    UIManagers& ui = *UIManagers::instance;
    if (!ui.b) return;
    ui.Poword = &GetNode();
    if (IsPlanet(w)) {
        Random& random = ctx_.random;
        const int a = random.Range(1, 4);
        ui.randonNum = a;
        // The devour succeeds when the second roll is no higher than the first: with a at 3, a
        // roll of 2 wins and a roll of 7 loses.
        ui.tunShiTrue = random.Range(1, 10) <= a;
    }
    ui.ShowTips(w);
    // Lightning and vortices go at once; a planet stays for its devour or its dismissal.
    if (!IsPlanet(w)) GetNode().Destroy();
    ui.b = false;
}

void PoWorld::Shakeing(World world) {
    if (!IsPlanet(world) || devouring_) return;
    devouring_ = true;
    const bool success = UIManagers::instance->tunShiTrue;
    ctx_.tweens.Shake(GetNode(), kShakeSeconds, kShakeStrength).SetEase(Ease::OutQuad).OnComplete([this, success] {
        if (!success) {
            Failed();
            return;
        }
        // To the centre of its layer, where the world is.
        Node& node = GetNode();
        const Vec2 centre = node.Parent() ? node.Parent()->WorldCenter() : node.WorldCenter();
        ctx_.tweens.Move(node, centre, kFlySeconds).OnComplete([this] { Swallowed(); });
    });
}

void PoWorld::FinishDevour() {
    if (!devouring_) return;
    // Stops the running shake or flight first, as its callback would otherwise end the same devour
    // a second time.
    ctx_.tweens.KillTarget(GetNode());
    // Still this planet's outcome: while the gate is closed, a tap on another planet returns
    // before it can roll.
    if (UIManagers::instance->tunShiTrue) {
        Swallowed();
    } else {
        Failed();
    }
}

void PoWorld::Swallowed() {
    devouring_ = false;
    GetNode().Destroy();
    UIManagers& ui = *UIManagers::instance;
    const int tier = CloneManager::instance ? CloneManager::instance->shijieType : -1;
    // A tier of -1 means there is no clone manager. That or a tier above 5 pays nothing, yet the
    // planet is still removed and the gate still opens. Tier 3 pays 1 << 3 = 8.
    if (tier >= 0 && tier <= 5) {
        const int will = WillOfTier(tier);
        ui.purse.Earn(Currency::YiZhi, will);
        ui.TipShow("获取世界意志+" + std::to_string(will) + "点");
    }
    ui.b = true;
}

void PoWorld::Failed() {
    devouring_ = false;
    GetNode().Destroy();
    UIManagers& ui = *UIManagers::instance;
    ui.TipShow("吞噬失败");
    ui.b = true;
}

}  // namespace td
