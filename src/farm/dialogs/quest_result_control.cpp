// The row of a quest's results.
#include "farm/dialogs/quest_result_control.h"

#include <algorithm>
#include <cmath>

#include "farm/base/sv_resource_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/sound/sound_functions.h"
#include "kestrel/text/placeholders.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Draws a quest's results side by side, one plate with a picture and a caption per slot. The
// constructor reads the layout node, and set_results turns the name list into records with their
// own child holder, count, text path and picture. The control's size comes from the number of
// records and the slot size, so fit_size runs after both are known. on_draw then walks the records
// from left to right and asks caption for the text under the plate.
constexpr char kResultBackImage[] = "data/game/towns/quests/interface/back";
constexpr char kResultGroup[] = "common";

boost::shared_ptr<Brio::Image> result_page_image(const std::string& name) {
    return SVResourceManager::instance().get_image(kResultGroup, name);
}

}  // namespace

QuestResultControl::QuestResultControl(const std::string& path, const std::string& manager_id)
    : holder_(std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, manager_id)) {
    using quill::properties::make_property_value_updater;
    // Needs holder_ already made, since set_results builds the child paths from its name. The
    // updater runs the same function, so a changed list replaces all records.
    set_results(holder_->get_string(
        "items", "", make_property_value_updater<std::string>([this](std::string list) { set_results(list); })));
    text_position_ = holder_->get_point("text_postion", Point(0, 0));
    icon_offset_ = holder_->get_point("icon_offset", Point(0, 0));
    slot_size_ = holder_->get_dimensions("slot_dimensions", Dimensions{200, 150});
    font_name_ = holder_->get_string("font", "");
    text_color_ = holder_->get_color("text_color", Brio::Color(255, 255, 255, 255));
    back_image_ = result_page_image(kResultBackImage);
    fit_size();
    quill::kestrel::play_random_sound("data/sounds/result_screen", false);
}

QuestResultControl::~QuestResultControl() = default;

void QuestResultControl::set_results(const std::string& list) {
    results_.clear();
    std::vector<std::string> names;
    split_semicolon_list(names, list.c_str());
    for (const std::string& name : names) {
        if (name.empty()) continue;
        auto result = std::make_shared<QuestResult>();
        result->name = name;
        result->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(holder_->name() + "/" + name,
                                                                                 holder_->manager_id());
        result->count = result->holder->get_int("count", 0);
        // The default text path is built from the name: "coins" gives
        // "root/common/result_quests_names/@coins".
        result->text_path = result->holder->get_string("text_path", "root/common/result_quests_names/@" + name);
        result->image = result_page_image(image_folder_ + "/" + name);
        results_.push_back(result);
    }
}

void QuestResultControl::fit_size() {
    // Three results in slots of 200 by 150 make a control of 600 by 150; an empty list gives width
    // 0.
    set_dimensions(Dimensions{slot_size_.width * static_cast<int>(results_.size()), slot_size_.height});
}

std::u16string QuestResultControl::caption(const QuestResult& result) const {
    std::map<std::u16string, std::u16string> placeholders;
    if (result.count > 0) {
        placeholders[u"%count%"] = delimiter_int(result.count);
    } else {
        const auto found = counts_.find(result.name);
        // Presence in the map decides here, not the value, so a count set to 0 still fills the
        // placeholder, while a 0 from the node counts as not given.
        if (found != counts_.end()) placeholders[u"%count%"] = delimiter_int(found->second);
    }
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    std::u16string text = skin ? skin->string_value_or(result.text_path, placeholders) : std::u16string();
    // A result with no count at all names none.
    quill::kestrel::remove_unfilled_placeholders(text);
    return text;
}

void QuestResultControl::on_draw(Brio::Graphics& g) {
    // The plate's size is what the pictures are scaled and centred by, so without it nothing is
    // drawn.
    if (!back_image_) return;
    const int back_width = back_image_->GetWidth();
    const int back_height = back_image_->GetHeight();
    int x_offset = 0;
    for (const ResultPtr& result : results_) {
        // Skipped before x_offset grows, so a result without a picture leaves no gap and the next
        // one takes its place.
        if (!result->image) continue;
        // Centres the plate in its slot: with a slot of 200, a plate of 120 and no icon offset,
        // the first plate starts at 40 and the second at 240.
        const int back_x = icon_offset_.x + (slot_size_.width - back_width) / 2 + x_offset;
        const int back_y = icon_offset_.y;
        g.DrawImage(back_image_.get(), back_x, back_y);
        const int width = result->image->GetWidth();
        const int height = result->image->GetHeight();
        // Keeps the divisions below from dividing by zero.
        if (width > 0 && height > 0) {
            // Shrinks the picture to fit the plate with its proportions kept, and never enlarges
            // it. A 200 by 100 picture on a 100 by 80 plate gets min(1, 0.5, 0.8) = 0.5, so it is
            // drawn at 100 by 50, 15 below the plate's top.
            const float scale = std::min({1.0f, static_cast<float>(back_width) / static_cast<float>(width),
                                          static_cast<float>(back_height) / static_cast<float>(height)});
            const int shown_width = static_cast<int>(std::lround(scale * static_cast<float>(width)));
            const int shown_height = static_cast<int>(std::lround(scale * static_cast<float>(height)));
            g.DrawImage(result->image.get(), back_x + (back_width - shown_width) / 2,
                        back_y + (back_height - shown_height) / 2, shown_width, shown_height);
        }
        if (!result->text_path.empty()) {
            // Kept in the member because the text below gets a bare pointer, and the font has to
            // stay alive until it is drawn.
            font_ = SVResourceManager::instance().get_font(font_name_);
            quill::kestrel::TextMarkup text;
            text.set_max_width(slot_size_.width);
            text.set_color(text_color_);
            text.set_font(font_.get());
            text.set_text(caption(*result));
            // Measured once the width limit, font and text are set, as the centring below depends
            // on it: a text 150 wide in a slot of 200 is moved 25 to the right.
            const int text_width = text.dimensions().width;
            text.set_position(
                Point(text_position_.x + x_offset + (slot_size_.width - text_width) / 2, text_position_.y));
            text.set_h_align(1);
            text.draw(g);
        }
        x_offset += slot_size_.width;
    }
}

}  // namespace sun_vale
