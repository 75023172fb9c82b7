#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/Picture.h"

namespace td {

class Image;
class Node;
class Random;
class Text;
struct ShengLing;

// Small pieces shared by the events, war and invasion screens and their manager code.
namespace events {

// The race name in its grade colour.
std::string ColouredName(const ShengLing& sl);
// Shows it on a label, comparing first: a label set every frame allocates nothing while the name stays.
void ShowColouredName(Text& label, const ShengLing& sl);
// A race emblem: a disc in the grade colour with the race's first character.
Picture RacePicture(const ShengLing& sl);
// A uniform index below `count`, or -1 when there is nothing to pick from.
int PickIndex(Random& random, std::size_t count);

// Marks every child of a container for destruction (cards, result rows).
void ClearChildren(Node* container);
// The children of a container that are not on their way out, in order.
std::vector<Node*> LiveChildren(const Node& container);
// Adds a one-text row (a child node with a `resultTxt` label) at the end of a column container.
Text& AddTextRow(Node& container, const std::string& rowName, const std::string& text);

// What a race face last showed: which race, at which combat power.
struct RaceFaceSeen {
    const ShengLing* race = nullptr;
    std::string power;
};
// The face of a race on a card or a fighter: its picture, its name in its grade colour and "总战力" with its power.
// Writes the widgets only when the race or its power changed since `seen`, so a face can be refreshed every frame.
void ShowRaceFace(const ShengLing& race, Image& roleImg, Text& nameTxt, Text& sumZhanLiTxt, RaceFaceSeen& seen);

}  // namespace events
}  // namespace td
