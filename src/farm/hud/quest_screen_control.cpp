// The quest screen's card column.
#include "farm/hud/quest_screen_control.h"

#include "farm/hud/item_stat_control.h"
#include "farm/hud/quests_info_control.h"
#include "farm/rules/game.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace sun_vale {

// Only stores the game; the column has no cards until rebuild() runs. The game must outlive this
// control, since the pointer is used again at each rebuild.
QuestScreenControl::QuestScreenControl(Game& game)
    : Control(kPath, quill::kestrel::kLangPropertyManagerId), game_(&game) {}

QuestScreenControl::~QuestScreenControl() {
    // Cards were linked as children through raw pointers while cards_ owns them, so the links are
    // cut before ownership is given up.
    for (const auto& card : cards_) card->detach_from_parent();
}

void QuestScreenControl::rebuild() {
    for (const auto& card : cards_) card->detach_from_parent();
    cards_.clear();
    // Each card starts where the one above ends: heights of 100 and 80 put the cards at 0 and 100,
    // and the column becomes 180 high.
    int y = 0;
    int index = 0;
    for (const auto& entry : game_->quests_info().records()) {
        const QuestInfoRecord& record = entry.second;
        auto card = std::make_shared<QuestsInfoControl>(nullptr, *game_, record.holder, record.title_path, record.town,
                                                        record.entries, "root/quest_screen", index++);
        card->set_position({0, y});
        y += card->dimensions().height;
        cards_.push_back(card);
    }
    int height = 0;
    for (const auto& card : cards_) {
        add_child(card.get());
        height += card->dimensions().height;
    }
    quill::kestrel::KestrelPropertyHolder holder(kPath, quill::kestrel::kLangPropertyManagerId);
    const Dimensions size = holder.get_dimensions("dimensions", dimensions());
    set_dimensions(size);
    // Keeps the width just read and replaces the height with the cards' sum.
    set_dimensions({size.width, height});
    set_position({0, 0});
}

quill::kestrel::VotingResult QuestScreenControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::KeyboardEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult QuestScreenControl::on_event(const quill::kestrel::events::Event& event) {
    if (event.handler()) return false;
    const auto* press = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (!press || press->key_code() != kToggleKey) return false;
    // Flipped before rebuild(), because new cards read this value while they write their counter
    // texts.
    show_capacity_value.set(show_capacity_value.get() == 0 ? 1 : 0);
    rebuild();
    return false;
}

}  // namespace sun_vale
