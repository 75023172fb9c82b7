/*
 * Gives the event screens their common race displays, random picks and container handling.
 * Destroyed children stay listed until they are really removed, so code that counts or walks a
 * container goes through LiveChildren. The race face keeps a record of what it last drew, which
 * spares a per-frame caller the formatting.
 */
#include "sim/EventWidgets.h"

#include <algorithm>

#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/ShengLing.h"

namespace td::events {


std::string ColouredName(const ShengLing& sl) { return CloneManager::JudgeLvDecideColor(GradeOf(sl), sl.name); }

void ShowColouredName(Text& label, const ShengLing& sl) {
    // A grade without a colour tag gets the bare name, so no closing tag is left without its
    // opening one.
    if (const char* tag = CloneManager::GradeColorTag(GradeOf(sl)))
        label.SetJoinedText({tag, sl.name, "</color>"});
    else
        label.SetText(sl.name);
}

Picture RacePicture(const ShengLing& sl) { return UIManagers::instance->RaceImage(sl.picNumber); }

int PickIndex(Random& random, std::size_t count) {
    if (count == 0) return -1;
    const int last = static_cast<int>(count) - 1;
    // For a count of 3 the range is 0 to 2, and the clamp guarantees a valid index whatever the
    // generator returns.
    return std::clamp(random.Range(0, last), 0, last);
}

void ClearChildren(Node* container) {
    if (!container) return;
    for (const auto& child : container->Children()) child->Destroy();
}

std::vector<Node*> LiveChildren(const Node& container) {
    std::vector<Node*> out;
    for (const auto& child : container.Children())
        if (!child->PendingDestroy()) out.push_back(child.get());
    return out;
}

Text& AddTextRow(Node& container, const std::string& rowName, const std::string& text) {
    // A container with no width of its own gets 600, which leaves the label 584.
    const float width = container.size.x > 0 ? container.size.x : 600;
    Node& row = ui::Box(container, rowName, {0, 0}, {width, 64});
    Text& label = ui::Label(row, "resultTxt", {0, 0}, {width - 16, 64}, text, 24, palette::kText);
    label.SetAlign(TextAlign::Left);
    return label;
}

void ShowRaceFace(const ShengLing& race, Image& roleImg, Text& nameTxt, Text& sumZhanLiTxt, RaceFaceSeen& seen) {
    // The record belongs to one set of widgets; sharing it between two faces would leave the
    // second undrawn.
    if (seen.race == &race && seen.power == race.AllZhanLi) return;
    seen.race = &race;
    seen.power = race.AllZhanLi;
    const Picture& picture = UIManagers::instance->RaceImage(race.picNumber);
    if (!(roleImg.picture == picture)) roleImg.picture = picture;
    const std::string name = ColouredName(race);
    nameTxt.SetText(name);
    const std::string power = "总战力 " + UIManagers::ExchangeReturnWan(ParseDecimal(race.AllZhanLi), 0, 0, 0);
    sumZhanLiTxt.SetText(power);
}

}  // namespace td::events
