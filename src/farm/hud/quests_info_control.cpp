// The quest card.
#include "farm/hud/quests_info_control.h"

#include <algorithm>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/field/farm_types.h"
#include "farm/hud/farm_tooltip.h"
#include "farm/hud/item_stat_control.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/plants/inventory_manager.h"
#include "farm/plants/item_creator.h"
#include "farm/rules/conditions/condition_kinds.h"
#include "farm/rules/game.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "kestrel/config/config_value.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/spots/image_spot.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Side of the square a row's picture is fitted into; lay_out() moves on by it and on_draw() scales
// to it.
constexpr int kRowPicture = 44;
// A met row's tick, in its own place after the row's picture and count.
constexpr int kTick = 24;
constexpr int kTickGap = 4;
// Rows past this number go to the second (and last) line.
constexpr int kRowsOnFirstLine = 5;
// Added to the mini picture's top to form the second line's offset.
constexpr int kSecondLineOffset = 20;

// A count of 3 out of 10 gives "3/10".
std::u16string card_count_of(std::int32_t count, std::int32_t required) {
    return delimiter_int(count) + u"/" + delimiter_int(required);
}

}  // namespace

std::string QuestsInfoControl::requirement_picture(const QuestInfoEntry& requirement) {
    // Chosen by the text, not the kind, and returned early, so a money row never gets a level
    // suffix.
    if (requirement.text == "money") return "data/interface/money/" + requirement.town;
    std::string name = "data/game/towns/quests/miniimages/need/" + requirement_picture_name(requirement);
    // A target of 3 ends the path in "_3", so each level of a decoration asks for its own picture.
    if (requirement.kind == QuestInfoEntry::decoration_level) name += "_" + std::to_string(requirement.target);
    return name;
}

// Passes an empty list of new values, so every row keeps a new_count of -1 and the delayed part of
// on_update() never runs for such a card.
QuestsInfoControl::QuestsInfoControl(quill::kestrel::Control* parent, Game& game, const std::string& mini_picture,
                                     const std::string& title_key, const std::string& location,
                                     const Requirements& requirements, const std::string& path, int index)
    : QuestsInfoControl(parent, game, mini_picture, title_key, location, requirements, Requirements(), path, index) {}

// The title is built from the parameter path and not from path_: members are initialised in the
// order they are declared, and path_ comes after title_.
QuestsInfoControl::QuestsInfoControl(quill::kestrel::Control* parent, Game& game, const std::string& mini_picture,
                                     const std::string& title_key, const std::string& location,
                                     const Requirements& previous, const Requirements& next, const std::string& path,
                                     int /*index*/)
    : Control(parent, path, quill::kestrel::kLangPropertyManagerId),
      mini_picture_(std::make_unique<quill::kestrel::ImageSpot>()),
      title_(std::make_unique<SVStaticTextMarkup>(this, path + "/static_text_markup",
                                                  quill::kestrel::kLangPropertyManagerId)),
      path_(path),
      shown_requirements_(previous),
      new_requirements_(next),
      game_(&game),
      title_key_(title_key),
      mini_picture_name_(mini_picture),
      location_(location) {
    // Comes last because it reads path_, the keys and both requirement lists from the members.
    lay_out();
}

QuestsInfoControl::~QuestsInfoControl() {
    // The tooltip holders are children by raw pointer but belong to rows_, so they leave the card
    // before rows_ destroys them.
    for (TaskRow& row : rows_)
        if (row.tooltip_holder) row.tooltip_holder->detach_from_parent();
    title_->detach_from_parent();
}

// Sets a counter's text and the row's done flag together, so the two agree. Below the target the
// text depends on the show_capacity option; from the target upwards it is the required count alone
// in the complete colour. With 10 required, a count of 12 shows "10" and marks the row done.
void QuestsInfoControl::show_count(TaskRow& row, std::int32_t count, bool recolour) {
    // A negative count means there is nothing to show and leaves text, colour and done as they
    // were.
    if (count < 0 || !row.counter) return;
    if (count < row.required_count) {
        row.counter->set_text(show_capacity_value.get() ? card_count_of(count, row.required_count)
                                                        : delimiter_int(row.required_count));
        if (recolour) row.counter->set_color(count_color_);
        row.done = false;
    } else {
        row.counter->set_text(delimiter_int(row.required_count));
        row.counter->set_color(complete_color_);
        row.done = true;
    }
}

void QuestsInfoControl::lay_out() {
    SVResourceManager& resources = SVResourceManager::instance();
    quill::kestrel::KestrelPropertyHolder own(path_, quill::kestrel::kLangPropertyManagerId);
    const std::string title_font = own.get_string("title_font", "");
    const Brio::Color title_color = own.get_color("title_font_color", Brio::Color(255, 255, 255, 255));
    // Seconds left before the new values appear; on_update() counts this down.
    change_delay_ = own.get_float("time_to_change_value", 0.0f);
    set_solid(true);

    title_font_ = resources.get_font(title_font);
    // The font must be in place before fit_to_text() measures the title, as the title's height
    // decides where everything below it starts.
    if (title_font_) title_->set_font(title_font_.get());
    title_->set_text(quill::kestrel::skin_text(title_key_));
    title_->fit_to_text();
    title_->set_color(title_color);

    // Backslashes as the data has them; the resource key turns them into slashes.
    mini_image_ = resources.get_image(location_, "data\\game\\towns\\quests\\miniimages\\" + mini_picture_name_);
    // The image comes in a boost pointer while the spot takes a std one. The deleter frees nothing
    // itself; it holds a copy of the boost handle, which keeps the image alive for as long as the
    // spot's pointer exists.
    mini_picture_->set_image(std::shared_ptr<Brio::Image>(mini_image_.get(), [keep = mini_image_](Brio::Image*) {}));
    mini_picture_->set_dimensions(mini_picture_->image_size());
    const int title_height = title_->dimensions().height;
    mini_picture_->set_position({0, title_height});

    count_text_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(
        path_ + "/quest_info_control/count_text", quill::kestrel::kLangPropertyManagerId);
    const std::string count_font = count_text_holder_->get_string("font", "");
    count_color_ = count_text_holder_->get_color("color", Brio::Color(255, 255, 255, 255));
    complete_color_ = count_text_holder_->get_color("complete_color", Brio::Color(0, 255, 0, 255));

    layout_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path_ + "/quest_info_control/quests_tasks",
                                                                             quill::kestrel::kLangPropertyManagerId);
    const int offset_per_x = layout_holder_->get_int("offset_per_x", 0);
    const int offset_task_x = layout_holder_->get_int("offset_task_x", 0);
    const int offset_text_x = layout_holder_->get_int("offset_text_x", 0);

    const int mini_x = mini_picture_->left();
    const int mini_y = mini_picture_->top();
    const int mini_width = mini_picture_->dimensions().width;
    const int mini_height = mini_picture_->dimensions().height;
    // x is the running left edge for the next element; each picture, counter and tick pushes it to
    // the right.
    int x = mini_x + mini_width + offset_per_x;
    int line_offset = 0;
    int first_line_width = 0;
    bool second_line = false;
    int row_number = 0;
    for (const QuestInfoEntry& requirement : shown_requirements_) {
        ++row_number;
        // True once, at the sixth row. The flag keeps the seventh and later rows from starting a
        // line again.
        if (row_number > kRowsOnFirstLine && !second_line) {
            second_line = true;
            // With a title 30 high, mini_y is 30 and this offset is 50, so the second line's
            // pictures stand at y 80. The same offset is added to the card's height at the end.
            line_offset = mini_y + kSecondLineOffset;
            // Saved before x returns to the left, since the card's width is worked out from the
            // first line.
            first_line_width = x;
            x = mini_x + mini_width + offset_per_x;
        }
        TaskRow row;
        row.requirement = requirement;
        row.picture = std::make_shared<quill::kestrel::ImageSpot>();
        if (const ImageHandle picture = resources.get_image(requirement.town, requirement_picture(requirement)))
            row.picture->set_image(std::shared_ptr<Brio::Image>(picture.get(), [picture](Brio::Image*) {}));
        row.picture->set_position({x, mini_y + line_offset});
        row.picture->set_dimensions({kRowPicture, kRowPicture});
        x += kRowPicture + offset_task_x;
        row.shown_count = requirement.current;
        row.required_count = requirement.target;
        if (requirement.show_count) {
            row.counter = std::make_shared<quill::kestrel::TextSpot>();
            if (!count_font.empty()) {
                row.counter_font = resources.get_font(count_font);
                if (row.counter_font) row.counter->set_font(row.counter_font.get());
            }
            // Measured with the required count on both sides, such as "10/10": a count below the
            // target has no more digits than the target, so the reserved width need not change as
            // the count grows or the display is switched.
            row.counter->set_text(card_count_of(row.required_count, row.required_count));
            row.counter->set_align(0);
            // A provisional width, only there for fit() to work from; the measured width replaces
            // it below.
            row.counter->set_dimensions({200, mini_height});
            row.counter->fit();
            const int text_width = row.counter->dimensions().width;
            // This text remains only if the current count is negative; otherwise show_count()
            // writes over it.
            row.counter->set_text(delimiter_int(row.required_count));
            row.counter->set_color(count_color_);
            // The panel hands at least as many new records as shown ones; a shorter list leaves
            // the rest without a new value.
            const std::size_t position = rows_.size();
            // The row is not in rows_ yet, so the size of rows_ is this requirement's index. Old
            // and new records are therefore paired by position, and both lists must be in the same
            // order.
            if (position < new_requirements_.size()) row.new_count = new_requirements_[position].current;
            show_count(row, row.shown_count, true);
            row.counter->set_dimensions({text_width, mini_height});
            row.counter->set_rect_alignment_ver(1);
            row.counter->set_position({x, row.picture->top()});
            if (!requirement.name_path.empty()) {
                row.tooltip_holder = std::make_unique<quill::kestrel::Control>();
                add_child(row.tooltip_holder.get());
                row.tooltip_holder->set_position(row.picture->position());
                row.tooltip_holder->set_dimensions(row.picture->dimensions());
                row.tooltip_holder->set_tooltip(
                    make_farm_tooltip("root/tooltip", "quest_info_tooltip", requirement.name_path));
            }
            x += text_width + offset_text_x;
        } else {
            // Without a counter the record's own flag is the starting state; on_update() refreshes
            // it for the kinds it can check.
            row.done = requirement.done;
        }
        // Centred on the picture's height: (44 - 24) / 2 puts the tick 10 below the picture's top.
        row.tick = {x, row.picture->top() + (kRowPicture - kTick) / 2};
        // The tick's 28 pixels are reserved even for an unmet row, so completing it later moves
        // nothing.
        x += kTick + kTickGap;
        rows_.push_back(std::move(row));
    }
    // With five rows or fewer no line break saved the width, so x still holds the end of the only
    // line.
    if (!second_line) first_line_width = x;
    const Dimensions title_size = title_->dimensions();
    const int width = std::max(first_line_width, title_size.width);
    set_dimensions({width, mini_height + title_size.height + line_offset});
    // Rows wider than the title stretch the title's box over the whole card.
    if (first_line_width > title_size.width) title_->set_dimensions({width, title_size.height});
    check_image_ = resources.get_image("common", "data/game/towns/quests/miniimages/need/check");
}

// Runs in two parts. The first reads the live game state at each update, even for a hidden card.
// The second makes the single change from the previous values to the new ones, and waits for the
// card to be visible.
void QuestsInfoControl::on_update(float seconds) {
    Control::on_update(seconds);
    {
        quill::ProfileScope scope("QuestsInfoControl::on_update::first_part");
        for (TaskRow& row : rows_) {
            const QuestInfoEntry& requirement = row.requirement;
            // Only item counters are read live from the inventory. A counter of another kind keeps
            // its value until the second part changes it.
            if (row.counter && requirement.kind == QuestInfoEntry::counted_items) {
                // Counted where the task's condition counts, whichever farm is on screen.
                const std::string& where = requirement.location.empty() ? requirement.town : requirement.location;
                show_count(row, conditions::items_held(requirement.text, where, *game_), false);
                continue;
            }
            switch (requirement.kind) {
            case QuestInfoEntry::mark: row.done = game_->has_mark(requirement.text); break;
            case QuestInfoEntry::global_shop_item:
                row.done = conditions::have_global_shop_item(requirement.text, *game_);
                break;
            case QuestInfoEntry::decoration_level:
                row.done = conditions::have_decoration_level(requirement.text, row.required_count, *game_);
                break;
            // Other kinds keep the done state they got from lay_out() or show_count().
            default: break;
            }
        }
        title_->set_text(quill::kestrel::skin_text(title_key_));
    }
    quill::ProfileScope scope("QuestsInfoControl::on_update::second_part");
    // Stands before the countdown, so time spent hidden does not use up the delay. An empty list
    // means there was no change to show or it has been made.
    if (!is_visible() || new_requirements_.empty()) return;
    if (change_delay_ > 0.0f) {
        // With a delay of 0.5 and updates of 0.2 seconds, 0.3 and then 0.1 remain; the third
        // update reaches 0 and goes straight on to change the counters.
        change_delay_ = std::max(0.0f, change_delay_ - seconds);
        if (change_delay_ > 0.0f) return;
    }
    for (TaskRow& row : rows_) {
        if (!row.counter) {
            switch (row.requirement.kind) {
            case QuestInfoEntry::mark: row.done = game_->has_mark(row.requirement.text); break;
            case QuestInfoEntry::global_shop_item:
                row.done = conditions::have_global_shop_item(row.requirement.text, *game_);
                break;
            case QuestInfoEntry::decoration_level:
                row.done = conditions::have_decoration_level(row.requirement.text, row.required_count, *game_);
                break;
            default: break;
            }
            continue;
        }
        // Skips rows without a new value and rows whose value stays the same.
        if (row.new_count == -1 || row.new_count == row.shown_count) continue;
        row.counter->set_text(delimiter_int(row.new_count));
        row.shown_count = row.new_count;
        show_count(row, row.shown_count, true);
    }
    // Makes the change happen once: the next update stops at the empty check above.
    new_requirements_.clear();
}

void QuestsInfoControl::on_draw(Brio::Graphics& g) {
    mini_picture_->draw(g);
    for (TaskRow& row : rows_) {
        Brio::Image* picture = row.picture->image();
        // Covers both a picture that was not found and an empty one, which would lead to a
        // division by zero in the scale.
        if (picture && picture->GetWidth() > 0 && picture->GetHeight() > 0) {
            // Fits the longer side to 44 and keeps the proportions, which the spot's square box
            // does not express. A 50 by 30 picture gets a scale of 0.88 and is drawn 44 by 26,
            // rounded to the nearest pixel.
            const float scale = static_cast<float>(kRowPicture) /
                                static_cast<float>(std::max(picture->GetWidth(), picture->GetHeight()));
            const int width = static_cast<int>(static_cast<float>(picture->GetWidth()) * scale + 0.5f);
            const int height = static_cast<int>(static_cast<float>(picture->GetHeight()) * scale + 0.5f);
            g.DrawImage(picture, row.picture->left(), row.picture->top(), width, height);
        }
        if (row.counter) row.counter->draw(g);
        // A met requirement without a picture of its own still shows its tick.
        if (row.done && check_image_) g.DrawImage(check_image_.get(), row.tick.x, row.tick.y, kTick, kTick);
    }
}

}  // namespace sun_vale
