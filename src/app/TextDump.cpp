/*
 * Gathers one line for each visible node with a non-empty text and a non-zero world scale, sorts
 * the lines by the top-left corner of the node's rectangle and joins them.
 */
#include "app/TextDump.h"

#include <algorithm>
#include <vector>

#include "engine/RichText.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace td {

std::string DumpTexts(Scene& scene) {
    struct Line {
        float top;
        float left;
        std::size_t order;
        std::string text;
    };
    std::vector<Line> lines;
    scene.VisitVisible([&](Node& node) {
        auto* text = node.Get<Text>();
        Vec2 s = node.WorldScale();
        if (!text || text->GetText().empty() || s.x == 0 || s.y == 0) return;
        std::string plain = StripRichText(text->GetText());
        std::string escaped;
        // A raw line break would split one label over two lines of output.
        for (char c : plain) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
        Rect r = node.WorldRect();
        lines.push_back({r.y, r.x, lines.size(), node.Path() + "\t" + escaped});
    });
    // Tops are compared exactly, so a label half a unit higher comes first even if it is further
    // right. Equal corners keep the order of the visit.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (a.top != b.top) return a.top < b.top;
        return a.left < b.left;
    });
    std::string out;
    for (const Line& l : lines) out += l.text + "\n";
    return out;
}

}  // namespace td
