/*
 * Plays one fighter's half of a clash as a chain of tweens, each started when the one before
 * completes. Both fighters run the same chain mirrored, and isWin, read at the end of the dash,
 * decides which way it ends. Set the race, isWin and the panels before calling Play.
 */
#include "sim/FightRolePre.h"

#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "sim/EventWidgets.h"
#include "state/ShengLing.h"

namespace td {

FightRolePre& FightRolePre::Build(Node& parent, const std::string& name, FightPosType side) {
    // The right fighter stands at x 200 and the left one at -200.
    const float x = side == FightPosType::right ? kHomeX : -kHomeX;
    Node& n = ui::Box(parent, name, {x, kHomeY}, {240, 300});
    auto& f = n.Add<FightRolePre>();
    f.fightPos = side;
    Node& fire = ui::Box(n, "fireFx", {0, -20}, {260, 260});
    f.fireFx = &fire.Add<Effect>(EffectStyle::Sparkle, side == FightPosType::right ? palette::kCrimson : palette::kAzure,
                                 1.2f);
    f.fireFx->loop = true;
    f.roleImg = &ui::Picture(n, "roleImg", {0, -30}, {160, 160}, Picture{});
    f.nameTxt = &ui::Label(n, "nameTxt", {0, 80}, {240, 44}, "", 32, palette::kText);
    f.sumZhanLiTxt = &ui::Label(n, "sumZhanLiTxt", {0, 122}, {240, 36}, "", 24, palette::kGoldPale);
    return f;
}

void FightRolePre::Refresh() {
    if (shengling) events::ShowRaceFace(*shengling, *roleImg, *nameTxt, *sumZhanLiTxt, seen_);
}

void FightRolePre::Play(Tweens& tweens) {
    Node& n = GetNode();
    // Replaying must first drop the old chain, or its moves and callbacks would run alongside the
    // new ones. Position and visibility are then restored, because a loser ended hidden near the
    // centre.
    tweens.KillTarget(n);
    n.position = {fightPos == FightPosType::right ? kHomeX : -kHomeX, kHomeY, 0};
    n.SetActive(true);
    Refresh();
    fireFx->GetNode().SetActive(true);
    fireFx->Play();
    // Up by a hundred, then a dash at the other fighter; the layout's y grows downwards.
    tweens.LocalMoveY(n, kHomeY - 100, 1).SetDelay(1).OnComplete([this, &tweens, &n] {
        const float to = fightPos == FightPosType::right ? -1.0f : 1.0f;
        // The dash ends 2.5 s after Play: 1 s delay, 1 s rise from y 80 to -20, 0.5 s across. A
        // winner holds for 2 s more, so the results open at 4.5 s.
        tweens.LocalMoveX(n, to, 0.5f).SetEase(Ease::OutCirc).OnComplete([this, &tweens, &n] {
            if (!isWin) {
                n.SetActive(false);
                return;
            }
            // The delayed call is a tween on the fighter that moves nothing, so it dies with the node.
            tweens.LocalMoveX(n, n.position.x, 2).OnComplete([this] { ShowResult(); });
        });
    });
}

void FightRolePre::ShowResult() {
    if (resultPanel) resultPanel->SetActive(true);
    if (fightPanel) fightPanel->SetActive(false);
}

}  // namespace td
