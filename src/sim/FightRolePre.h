#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "sim/EventWidgets.h"

namespace td {

class Effect;
class Image;
class Node;
class Text;
class Tweens;
struct ShengLing;

enum class FightPosType { right = 0, left = 1 };

// A fighter of the final's clash: it rises, dashes at the other fighter, and then the winner opens the results
// while the loser vanishes.
class FightRolePre : public Component {
public:
    static FightRolePre& Build(Node& parent, const std::string& name, FightPosType side);

    // Starts the clash from the fighter's home place.
    void Play(Tweens& tweens);
    void ShowResult();
    void Refresh();

    std::shared_ptr<ShengLing> shengling;
    bool isWin = false;
    FightPosType fightPos = FightPosType::right;
    Effect* fireFx = nullptr;
    Node* resultPanel = nullptr;
    Node* fightPanel = nullptr;
    Image* roleImg = nullptr;
    Text* nameTxt = nullptr;
    Text* sumZhanLiTxt = nullptr;

    static constexpr float kHomeY = 80;
    static constexpr float kHomeX = 200;

private:
    events::RaceFaceSeen seen_;
};

}  // namespace td
