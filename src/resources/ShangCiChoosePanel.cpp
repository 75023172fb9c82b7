/*
 * Lets the player give a treasure card's treasure to a race or take it back. Open stores the card
 * and the treasure kind, ShowCanChoose collects the races into `choices_`, and the pooled list
 * draws its buttons from that vector by row index. A press reaches NameBtn, which changes the
 * races' treasure slots and the card's `shengling` together and then hides the panel.
 */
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
    list_ = &ScrollList::MakePooled(
        list, "ShangCiBtnPre_",
        [this](Node& content) -> Node& {
            Button& b = ui::TextButton(content, "ShangCiBtnPre", {0, 0}, {420, 70}, "", 30);
            Node* row = &b.GetNode();
            b.AddListener([this, row] {
                // Buttons are reused for other rows as the list scrolls, so the row is looked up
                // at the press and not captured when the button is built.
                const std::size_t i = list_->RowOf(*row);
                if (i >= choices_.size()) return;
                if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
                // Passes a copy of the pointer, which keeps the race alive even if `choices_` is
                // refilled while NameBtn runs.
                NameBtn(std::shared_ptr<ShengLing>(choices_[i]));
            });
            return *row;
        },
        [this](Node& row, std::size_t i) {
            const ShengLing& race = *choices_[i];
            row.Find("Text")->Get<Text>()->SetText(CloneManager::JudgeLvDecideColor(GradeOf(race), race.name));
        },
        10);
    contentPos = &list_->Content();
    Root().Find("Mask")->Add<PointerEvents>().onDown = [this](Vec2) { Hide(); };
    ui::CornerClose(frame, "closeBtn", [this] { Hide(); });
}

void ShangCiChoosePanel::Open(ZhiBaoPanelPre& card, const std::string& kind) {
    zhibaoPanelPre = &card;
    type = kind;
    // A panel that is already open refills its list directly; otherwise Show leads there through
    // OnShown.
    if (IsShown()) {
        ShowCanChoose();
    } else {
        Show();
    }
}

void ShangCiChoosePanel::OnShown() { ShowCanChoose(); }

void ShangCiChoosePanel::ShowCanChoose() {
    choices_.clear();
    if (zhibaoPanelPre) {
        const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        // The holder is matched by name, not by address, and the roster's own object goes into the
        // list, since the card may still point at an earlier object of that race.
        const std::shared_ptr<ShengLing>& holder = zhibaoPanelPre->shengling;
        if (holder)
            for (const auto& race : roster)
                if (race->name == holder->name) choices_.push_back(race);
        // One pass per grade from 6 down to 1 sorts the races while keeping roster order within a
        // grade. The holder is left out here, being listed already.
        for (int g = 6; g >= 1; --g) {
            for (const auto& race : roster) {
                if (GradeOf(*race) != g || (holder && race->name == holder->name)) continue;
                if (HeldTreasure(*race, type)) continue;
                choices_.push_back(race);
            }
        }
    }
    list_->SetRows(choices_.size());
}

void ShangCiChoosePanel::NameBtn(const std::shared_ptr<ShengLing>& race) {
    if (!zhibaoPanelPre) return;
    ZhiBaoPanelPre& card = *zhibaoPanelPre;
    // A reference into the card, so the assignments below change the card's own holder.
    std::shared_ptr<ShengLing>& holder = card.shengling;
    if (holder && holder->name == race->name) {
        // The holder's own button takes the treasure back.
        HeldTreasure(*race, type).reset();
        // The card can hold a different object for the same race; then both must let go of the
        // treasure.
        if (holder != race) HeldTreasure(*holder, type).reset();
        holder.reset();
    } else {
        // The former holder gives the treasure up before the new one receives it, so it is not
        // left with two holders.
        if (holder) HeldTreasure(*holder, type).reset();
        holder = race;
        HeldTreasure(*race, type) = card.zhibao;
    }
    // Comes last, because OnHidden clears `zhibaoPanelPre` and the card may be rebuilt after that.
    Hide();
}

}  // namespace td
