#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class Effect;
class Image;
class Text;

// The ring puzzle (五灵阵): four concentric rings of the five elements and a target element in the middle. The
// rotate button turns the selected pair of rings (or, last, the innermost ring alone), the switch button picks the
// next selection. A turn locks both buttons for 5 seconds. When every ring shows the target at its mark, or when
// the player skips, collecting the reward pays 20 origin and 5 world will and locks the puzzle's main-screen button
// for 180 seconds.
class Game2Panel : public Panel {
public:
    Game2Panel(GameContext& ctx, Node& parent);
    void Tick(float dt) override;

    // A new puzzle: target, starting angles, markers, selection 0.
    void Init();
    // Lights each ring's marker when the ring shows the target at its mark.
    void RefreshQuanSp();
    // Solved: the solved effects, and the reward pop-up 1.5 s later.
    void JudgeWin();
    // Unlights the marker of any ring that no longer shows the target.
    void Refresh();
    void ShowTarget(int index);
    // Highlights rings index1 and index2 (10 matches no ring) and no other.
    void ShowQieHuanFx(int index1, int index2);
    void ShowCompletePanel();

    void XuanZhuanBtn();
    void QieHuanBtn();
    void TiaoGuanBtn();
    void CloseBtn();
    void CompleteQuitBtn();

    // The element ring k shows at its mark.
    int SymbolAtMark(int ring) const { return quanAnglesValue[static_cast<std::size_t>(ring)] % kSymbols; }
    bool Solved() const;

    std::vector<int> quanAnglesValue = std::vector<int>(kRings, 0);
    int targetPos = 0;
    int posAnlge1 = 0, posAnlge2 = 0, posAnlge3 = 0, posAnlge4 = 0;
    float zz = 0, zz2 = 0, zz3 = 0, zz4 = 0;
    int qiehuanNum = 0;
    bool isGo = false;
    float timer = kLockSeconds;
    std::vector<float> angles{0, 72, 144, 216, 288};
    std::vector<Image*> targetImgs;
    std::vector<Image*> quanTargetImgs;
    std::vector<Picture> quanSp1;  // unlit markers
    std::vector<Picture> quanSp2;  // lit markers
    std::vector<Node*> ImgFxs;
    std::vector<Effect*> huanSpFxs;
    Node* completePanel = nullptr;
    Button* completeQuitBtn = nullptr;
    Button* xuanzhuanBtn = nullptr;
    Button* qiehuanBtn = nullptr;
    Button* skipBtn = nullptr;
    Button* closeBtn = nullptr;
    // The rings, outermost first, each with the overlay that turns with it.
    Node* quan5 = nullptr;
    Node* quan51 = nullptr;
    Node* quan4 = nullptr;
    Node* quan41 = nullptr;
    Node* quan3 = nullptr;
    Node* quan31 = nullptr;
    Node* quan2 = nullptr;
    Node* quan21 = nullptr;
    Text* lockTxt = nullptr;

    static constexpr int kRings = 4;
    static constexpr int kSymbols = 5;
    static constexpr float kStep = 72;
    static constexpr float kLockSeconds = 5;
    static constexpr float kWinDelay = 1.5f;
    static constexpr float kTurnShare = 0.025f;  // of the way left, each displayed frame
    static constexpr int kBenYuan = 20;
    static constexpr int kYiZhi = 5;
    static constexpr int kCooldown = 180;

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    struct Ring {
        Node* ring = nullptr;
        Node* overlay = nullptr;
        std::vector<Node*> symbols;
        float radius = 0;
        float laidOutFor = -1e9f;  // the rotation the symbols were last placed for
    };
    void Build();
    void BuildRing(Node& centre, int k, Node*& ring, Node*& overlay);
    void BuildButtons(Node& frame);
    void BuildCompletePanel();
    float& Turned(int ring);
    int StartIndex(int ring) const;
    void SetStartIndex(int ring, int index);
    float TargetRotation(int ring) const;
    void SetRingRotation(int ring, float degrees);
    void LayOutSymbols(Ring& r);
    void HighlightSelection();
    // Rings of the current selection and the steps each turns.
    struct Turn {
        int ring;
        int steps;
    };
    struct Selection {
        Turn turns[2];
        int count;
    };
    static const Selection& SelectionOf(int selection);
    void ShowLockText();

    std::array<Ring, kRings> rings_{};
    std::uint64_t winDelay_ = 0;
    int shownLockSecond_ = -1;  // what lockTxt shows: the selection, or 100 + the seconds of the lock
};

}  // namespace td
