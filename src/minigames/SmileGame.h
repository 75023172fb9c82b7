#pragma once
#include <vector>

#include "engine/Geometry.h"
#include "shell/Panel.h"

namespace td {

class Button;
class Text;
class Toggle;

// Which way the repair pointer sweeps.
enum class Move { None = 0, right = 1, left = 2 };

// The crack repair game of a lightning strike: one to four cracks, one repair chance each. The repair switch
// starts a pointer sweeping along a bar; switching it off stops the pointer, and a stop within 40 of the target
// mends the next crack. Mending them all pays 10 origin; with chances spent and cracks left, the follow-up
// button gives one more chance each time.
class SmileGame : public Panel {
public:
    SmileGame(GameContext& ctx, Node& parent);
    void Tick(float dt) override;

    // A new strike: the start page, 1 to 4 cracks, as many chances.
    void Inite();
    void GameStart();
    // Closes the game without a reward.
    void Close();
    // Moves the pointer one frame's way in its direction.
    void XiuFu(Move move, float dt);
    // With the chances spent: the follow-up button offers the reward or another chance.
    void FollowHit();
    // The follow-up button.
    void LookGaoGao();
    // A press on the game's own area: after a result, the pointer goes back and the target moves.
    void OnPointerDown();
    // The pointer's and the target's place on the bar (local x).
    float PointerX() const;
    float TargetX() const;

    int sanDianCount = 0;
    int gamesumNumber = 0;
    int isAll = 0;
    std::vector<Node*> sanDianList;
    Move m = Move::None;
    bool moveFollow = false;
    float speed = 0;
    bool b = false;
    bool followLook = false;
    Vec3 firstPos{};

    Node* zhiZheng = nullptr;
    Node* target = nullptr;
    Toggle* xiuFu = nullptr;
    Button* startGame = nullptr;
    Button* closeGame = nullptr;
    Button* followGame = nullptr;
    Node* games = nullptr;
    Node* tagBackground = nullptr;
    Text* gamesum = nullptr;
    Text* sumTxt = nullptr;
    Node* sanDianSum = nullptr;

    static constexpr float kRightEnd = 232;
    static constexpr float kLeftEnd = -236;
    static constexpr float kWindow = 40;
    static constexpr float kSweepSpeed = 7;
    // The sweep speed counts in the game's own units; one of them is this many bar units.
    static constexpr float kBarUnitsPerSpeed = 60;
    static constexpr int kTargetMin = -154;
    static constexpr int kTargetMax = 177;
    static constexpr int kMostCracks = 4;
    static constexpr float kCrackSpacing = 140;

protected:
    void OnShown() override;
    // However the game is closed, the cracks reset and the phenomenon gate opens again.
    void OnHidden() override;

private:
    // The switch: on starts the sweep, off stops and judges it.
    void MoveZhiZheng();
    void StartSweep();
    void StopAndJudge();
    void SetSwitchLabel(const char* label);
    void Build();
    Text* switchLabel_ = nullptr;
    Text* tagText_ = nullptr;
    int shownChances_ = -1;
    int shownCracks_ = -1;
};

}  // namespace td
