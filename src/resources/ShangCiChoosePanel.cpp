#include "resources/ShangCiChoosePanel.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/ZhiBaoPanelPre.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"
#include "state/ShengLing.h"

namespace td {
ShangCiChoosePanel::ShangCiChoosePanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "ShangCiChoosePanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {520, 860});
    ui::PopupTitle(frame, "选择赏赐种族", 34);
    ui::Label(frame, "Hint", {0, -322}, {460, 30}, "点击持有者可收回至宝", 22, palette::kTextDim);
    Node& list = ui::Box(frame, "contentPos", {0, 40}, {460, 680});
    contentPos = &ScrollList::Make(list, 10);
    Root().Find("Mask")->Add<PointerEvents>().onDown = [this](Vec2) { Hide(); };
    ui::CornerClose(frame, "closeBtn", [this] { Hide(); });
}

void ShangCiChoosePanel::Open(ZhiBaoPanelPre& card, const std::string& kind) {
    zhibaoPanelPre = &card;
    type = kind;
    if (IsShown()) {
        ShowCanChoose();
    } else {
        Show();
    }
}

void ShangCiChoosePanel::OnShown() { ShowCanChoose(); }

void ShangCiChoosePanel::AddButton(const std::shared_ptr<ShengLing>& race) {
    Button& b = ui::TextButton(*contentPos, "ShangCiBtnPre_" + std::to_string(buttons_++), {0, 0}, {420, 70},
                               CloneManager::JudgeLvDecideColor(GradeOf(*race), race->name), 30);
    b.AddListener([this, race] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        NameBtn(race);
    });
}

void ShangCiChoosePanel::ShowCanChoose() {
    for (const auto& child : contentPos->Children()) child->Destroy();
    buttons_ = 0;
    if (!zhibaoPanelPre) return;
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    const std::shared_ptr<ShengLing>& holder = zhibaoPanelPre->shengling;
    if (holder)
        for (const auto& race : roster)
            if (race->name == holder->name) AddButton(race);
    for (int g = 6; g >= 1; --g) {
        for (const auto& race : roster) {
            if (GradeOf(*race) != g || (holder && race->name == holder->name)) continue;
            if (HeldTreasure(*race, type)) continue;
            AddButton(race);
        }
    }
}

void ShangCiChoosePanel::NameBtn(const std::shared_ptr<ShengLing>& race) {
    if (!zhibaoPanelPre) return;
    ZhiBaoPanelPre& card = *zhibaoPanelPre;
    std::shared_ptr<ShengLing>& holder = card.shengling;
    if (holder && holder->name == race->name) {
        // The holder's own button takes the treasure back.
        HeldTreasure(*race, type).reset();
        if (holder != race) HeldTreasure(*holder, type).reset();
        holder.reset();
    } else {
        if (holder) HeldTreasure(*holder, type).reset();
        holder = race;
        HeldTreasure(*race, type) = card.zhibao;
    }
    Hide();
}

}  // namespace td
