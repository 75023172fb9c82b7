#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/Panel.h"

namespace td {

class Button;
class Image;
class Text;
class TouFangPanel;

// The life-seed screen: the seeds held (at most 18), each with its information button and selection toggle;
// placing the selected seeds fills a bar for three seconds, then shows one result per seed.
class MingZhongPanel : public Panel {
public:
    MingZhongPanel(GameContext& ctx, Node& parent);
    ~MingZhongPanel() override;
    // Discards the results left from the last placement.
    void OnShown() override;
    // Keeps the list in step with the seeds held and runs the fill.
    void Tick(float dt) override;

    // Places every selected seed: each goes to a random race.
    void TouFangBtn();
    // One placement result of a seed grade, for a race drawn from the roster.
    void CloneTouFangPanel(int mingzhongType);
    // Closes: waiting results are applied first, then every race's power is recomputed and everything saved.
    void OnHide();
    // Selects or deselects the seed entry with this id.
    void SetSelected(std::uint32_t id, bool on);

    Button* closeBtn = nullptr;
    Button* touFangBtn = nullptr;
    Node* contentPos = nullptr;  // the seed list
    Node* fillPanel = nullptr;
    Image* fillImg = nullptr;
    Node* touFangPos = nullptr;  // the results area
    Text* emptyTxt = nullptr;
    Text* countTxt = nullptr;
    bool isTouFang = false;
    std::vector<std::unique_ptr<TouFangPanel>> results;

private:
    void RebuildEntries();
    void BuildEntry(std::size_t place);
    void ShowResults();
    void ApplyWaitingResults();
    void DropDismissedResults();

    std::vector<std::uint32_t> shownIds_;
    std::vector<Node*> rows_;
    int resultCount_ = 0;
};

}  // namespace td
