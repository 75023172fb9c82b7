#pragma once
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Picture.h"

namespace td {

class Button;
class Effect;
class Image;
class Node;
class Text;

// The four laws, indexes into the law levels and prices.
enum class FaZheType { 造化法则 = 0, 力量法则 = 1, 繁育法则 = 2, 因果法则 = 3 };

// One law of the law screen: its level, effect and price, refreshed every frame, and its level-up.
class FaZhePre : public Component {
public:
    static FaZhePre& Build(Node& parent, const std::string& name, Vec2 position, FaZheType type);

    void DefendFaZheType();
    void UpLvBtn();
    // The effect text of a law at level L, and the pieces it is made of (a text, a number, a text).
    static std::string EffectText(FaZheType type, int level);
    struct EffectParts {
        const char* before;
        int number;
        const char* after;
    };
    static EffectParts EffectOf(FaZheType type, int level);

    FaZheType fazheType = FaZheType::造化法则;
    Text* lvTxt = nullptr;
    Text* descriTxt = nullptr;
    Text* costYiZhiTxt = nullptr;
    Button* upLvBtn = nullptr;
    Image* upbtnImg = nullptr;
    std::array<Picture, 2> upbtnSp{};
    Node* redImg = nullptr;
    Effect* upLvFx = nullptr;
};

}  // namespace td
