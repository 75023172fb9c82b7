#pragma once
#include <memory>
#include <string>

#include "shell/Panel.h"
#include "state/ItemNames.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Node;
class Text;
struct ShengLing;

// The bestowal result: what a race received from a heavenly material. For essence the secret art was taught by
// the materials screen; for spirit plants and strange fire this screen brings the births or the champions.
// The materials screen sets the inputs, calls JudgeTianCaiType the moment the material is given (so what is
// spent always takes effect), and shows the screen once its fill is done.
class CiYuPanel : public Panel, public SingleMono<CiYuPanel> {
public:
    CiYuPanel(GameContext& ctx, Node& parent);

    // The rank name of the secret art at `index`, coloured by its level.
    void JudgeMiFaLv();
    // Builds the result lines and applies the effect, by kind.
    void JudgeTianCaiType();
    // The race's birth realm, coloured; empty for a grade outside 1 to 6.
    std::string JudgeJingJie() const;
    // Grants the race the champion at `qiangzheIndex`; one it already has pays its origin value instead.
    void JudgeExistQiangZhe(int qiangzheIndex);
    void QuitBtn();

    std::shared_ptr<ShengLing> shengling;
    TianCaiType tiancaiType = TianCaiType::jinghua;
    int index = 0;
    int roleNum = 0;
    int qiangzheNum = 0;
    std::string mafiLv;

    Text* nameTitleTxt = nullptr;
    Text* titleTxt = nullptr;
    Node* mifaTitleBg = nullptr;
    Text* mifaTitleTxt = nullptr;
    Node* contentPos = nullptr;
    Button* quitBtn = nullptr;

private:
    void AddLine(const std::string& text);
    std::string RaceName() const;
    int lines_ = 0;
};

}  // namespace td
