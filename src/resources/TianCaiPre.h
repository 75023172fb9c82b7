#pragma once
#include <memory>
#include <string>

#include "engine/GameContext.h"
#include "resources/ResourceTables.h"

namespace td {

class Button;
class Image;
class Node;
class Text;
class TianCaiPanel;
struct ShengLing;

// One race card of a materials tab: the race, the grade of material it asks for and what it will get. Given
// once; the shared fill runs three seconds, then the bestowal result shows what the race received.
class TianCaiPre {
public:
    TianCaiPre(GameContext& ctx, TianCaiPanel& screen, Node& parent, const std::string& name, TianCaiType type,
               std::shared_ptr<ShengLing> race);

    // Draws the asked grade and builds the two description lines.
    void JudgeTiancaiType();
    // Refreshes the card (every frame while shown), then runs the fill.
    void Info(float dt);
    void GiveBtn();
    void LoadCiYu(float dt);
    // A secret art of the asked level; -1 when the table has none.
    int RandomMiFa();
    // Teaches the race the art, or pays its origin value when the race knows it already.
    void JudgeExistMiFa(int mifaIndex);

    // The shown race name: plain for grade 1, coloured for 2 to 6.
    std::string ShownName() const;
    // The asked material's name in its grade colour.
    std::string MaterialName() const;
    int Held() const;

    TianCaiType tiancaiType;
    std::shared_ptr<ShengLing> shengling;
    int namesIndex = 0;
    int roleNum = 0;
    std::string affectStr;
    std::string needStr;
    bool isfill = false;
    bool isShowRedImg = true;

    Text* nameTxt = nullptr;
    Image* roleImg = nullptr;
    Text* zhanLiTxt = nullptr;
    Text* sumTxt = nullptr;
    Text* affectTxt = nullptr;
    Text* needTxt = nullptr;
    Button* giveBtn = nullptr;
    Image* giveImg = nullptr;
    Node* redImg = nullptr;

private:
    // Points the card at the roster's own record of its race; false when the race is gone.
    bool FindLiveRace();
    // The effect, the moment the material is given: what was spent always takes effect.
    void Bestow(int art);

    GameContext& ctx_;
    TianCaiPanel& screen_;
    Node* node_ = nullptr;
    std::shared_ptr<ShengLing> shownRace_;
    std::string shownPower_, shownSum_;
};

}  // namespace td
