#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/Picture.h"
#include "shell/Purse.h"
#include "shell/World.h"
#include "state/Data.h"
#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

class Node;
class Screen;
class Text;

// The planet-devouring pop-up as the display manager fills it (built with the mini-games).
class DevourPopup {
public:
    virtual ~DevourPopup() = default;
    // Takes the planet's kind, title, description, picture and the texts of the free and forced buttons.
    virtual void SetWorld(World world, const std::string& name, const std::string& des, const Picture& img,
                          const std::string& btnTxt, const std::string& lookTxt) = 0;
};

// The manager every screen talks to: the live currencies and totals, combat power, number formatting
// and the floating tip.
class UIManagers : public Manager, public SingleMono<UIManagers> {
    // Storage of the live currencies (declared first: the public readers and the purse refer to it).
    std::int64_t lingQi_ = 0;
    int wordsYiZhi_ = 0;
    std::int64_t benYuan_ = 0;

public:
    explicit UIManagers(GameContext& ctx);
    // Clears negative head-counts, hides the race pages and recomputes the race totals; from then on a refused
    // tap on a button answers with the tap sound and, when the button says why, a tip.
    void Start() override;
    // The start step's head-count repair and totals run again as the saves come in: the roster, the player record
    // (which brings the stored total) and the laws (which raise combat power) are read only after it.
    void Update(float dt) override;
    // The live values take the loaded player record's currencies, gauge, world will and level.
    void ApplyPlayerRecord(const Data& d);

    // Each race's combat power and head-count, then the totals.
    void RefreshShengLingZhanLi();
    // Only the totals, from the races' stored values.
    void ReFreshAllShengLingSum();
    // Every negative realm head-count becomes "0".
    void RefreshSlJJNum();
    // The floating tip: readable for about two seconds.
    void TipShow(const std::string& text);
    // Opens the mini-game of a tapped phenomenon; for planets builds the devouring pop-up's texts first.
    void ShowTips(World world);
    // Fills and shows the devouring pop-up.
    void ShowWorld(World world, const std::string& name, const std::string& des, const Picture& img,
                   const std::string& btnTxt, const std::string& lookTxt);
    void OpenShengLingSystem(int i);
    void CloseShengLingSystem();

    // Number and time formatting. `yi`, `zao` and `wanzao` are kept for callers and not used.
    static void ExchangeWan(Text& showTxt, std::int64_t num, std::int64_t yi, std::int64_t zao, std::int64_t wanzao,
                            const std::string& str);
    static std::string ExchangeReturnWan(std::int64_t num, std::int64_t yi, std::int64_t zao, std::int64_t wanzao);
    static void ExchangePrecent(Text& showTxt, float num);
    static std::string FormatWan(std::int64_t num, bool capped);
    static std::string FormatPercent(float num);
    static std::string UpdateTime(int inputTime);

    // Builds the tip widget in the top layer.
    void BuildTip(Node& overlay);
    // The race picture at a picture index: the races of the race table in row order, four a grade, each an emblem
    // in its grade colour with the race's first character. A plain emblem when the index has no picture.
    const Picture& RaceImage(int picNumber);

    Node* TextTip = nullptr;
    // The live currencies, read-only here: the purse below is the only way to change them.
    const std::int64_t& lingQi = lingQi_;
    std::int64_t zhanLi = 0;
    float liangJie = 0;
    const int& wordsYiZhi = wordsYiZhi_;
    const std::int64_t& benYuan = benYuan_;
    int level = 0;
    int kongjian = 0;
    int zhibao = 0;
    std::int64_t allSum = 0;
    // The only writer of `lingQi`, `benYuan` and `wordsYiZhi`: earn, spend if affordable, set on load.
    Purse purse{lingQi_, benYuan_, wordsYiZhi_};
    std::vector<Node*> AllShengLingPanel;
    std::vector<Picture> allimage;
    std::vector<Picture> zhibaoImgList;
    std::vector<Picture> dongtianImgList;
    std::vector<Picture> xingQiuImgList;  // planet pictures: 0 broken, 2 whole
    // The phenomenon pop-ups: [0] the devouring pop-up, [1] the crack repair game; and the exploration pop-up.
    std::array<Screen*, 2> otherpanel{};
    DevourPopup* otherWorld = nullptr;  // the devouring pop-up of otherpanel[0]
    Screen* tansuoPanel = nullptr;
    Node* Poword = nullptr;  // the phenomenon being handled; cleared when it leaves the map
    bool tunShiTrue = false;
    std::string names, dess, btnTxt, btn_look;
    bool followMove = false;
    int randonNum = 2;
    // The phenomenon gate: the map takes a tap on a phenomenon only while it is open.
    bool b = false;

private:
    // What a tap on a button that is not interactable gets.
    void AnswerRefusedTap(const std::string& reason);

    GameContext& ctx_;
    std::uint64_t tipTween_ = 0;
    int loadsSeen_ = 0;  // the saves read by the last repair, one bit each
};

}  // namespace td
