// The open diary, its sides and the spots of its records.
#include "adventure/interface/diary_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cctype>

#include "adventure/core/debug_values.h"
#include "adventure/interface/diary_game_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/gui/image_button_spot.h"
#include "game_base/gui/text_markup_font_loader.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/skin/skin_text_selecter.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Shows the diary's records two at a time and builds each record's layout from property documents.
// The constructor picks the first record of the open pair, and the page buttons move it by two and
// report it to the diary object, which keeps the current and furthest pages. A side only holds a
// record index; when it draws a record for the first time it calls create_side, whose "spots"
// property leads to on_spots_changed, where the pictures and texts are made. The finished layouts
// stay in records_, so turning back does not build them again.
constexpr char kDiaryPath[] = "root/gui/diary";

// A null result is passed on by the callers, which then go without the background and the
// pictures.
boost::shared_ptr<kestrel_game::GameResources> diary_resources(const DiaryGameObject* diary) {
    kestrel_game::logic::BaseGame* game = diary ? diary->game() : nullptr;
    return game ? game->resources() : nullptr;
}

// "text_2" and "text2" are of the kind "text"; "image" stays "image".
std::string diary_spot_kind(const std::string& entry) {
    std::size_t end = entry.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(entry[end - 1]))) --end;
    // The underscore is cut only if digits followed it: "text_2" becomes "text_" and then "text",
    // while "text_" stays whole. A name of digits alone gives an empty kind, which
    // on_spots_changed skips.
    if (end < entry.size() && end > 0 && entry[end - 1] == '_') --end;
    return entry.substr(0, end);
}

}  // namespace

TextDiarySpot::TextDiarySpot(const kestrel::TextMarkup::FontLoaderPtr& fonts) { markup_.set_font_loader(fonts); }

void TextDiarySpot::draw(Brio::Graphics& g, int x, int y) {
    markup_.set_position(kestrel::TextMarkup::Point(x, y));
    markup_.draw(g);
}

math::Dimensions2<int> TextDiarySpot::dimensions() { return markup_.dimensions(); }

void TextDiarySpot::set_font(const std::string& font_id) {
    const auto& fonts = markup_.font_loader();
    // Without a font loader the text gets a null font.
    markup_.set_font(fonts ? fonts->load_font(font_id) : nullptr);
}

void ImageDiarySpot::draw(Brio::Graphics& g, int x, int y) {
    if (image_) g.DrawImage(image_.get(), x, y);
}

math::Dimensions2<int> ImageDiarySpot::dimensions() {
    return image_ ? math::Dimensions2<int>(image_->GetWidth(), image_->GetHeight()) : math::Dimensions2<int>(0, 0);
}

DiaryControl::SideControl::SideControl(DiaryControl* owner, const std::string& node_name, const std::string& manager_id)
    : holder_(std::make_unique<kestrel::PropertyControlHolder>(this, node_name, Point(0, 0), Dimensions(400, 300),
                                                               manager_id)),
      owner_(owner) {}

DiaryControl::SideControl::~SideControl() = default;

void DiaryControl::SideControl::on_draw(Brio::Graphics& g) {
    const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(record_));
    // An index past the end leaves the side blank: with 5 records and the pair starting at 4, the
    // second side is given 5 and draws nothing. The initial -1 is blank too.
    if (record_ < 0 || index >= owner_->records_.size()) return;
    if (!owner_->records_[index]) owner_->create_side(index);
    const auto& data = owner_->records_[index];
    if (!data || !data->spots) return;
    for (const auto& spot : *data->spots) spot->spot->draw(g, spot->placement.left(), spot->placement.top());
}

DiaryControl::DiaryControl(DiaryGameObject* diary)
    : diary_(diary),
      holder_(std::make_unique<kestrel::KestrelPropertyHolder>(kDiaryPath, kestrel::kCommonPropertyManagerId)) {
    const auto resources = diary_resources(diary_);
    background_ = resources ? resources->image("diary/background") : nullptr;
    set_dimensions(kestrel::screen_size());
    fonts_ = std::make_shared<kestrel_game::gui::TextMarkup_FontLoader>(kestrel_game::gui::make_font_loader(resources));

    const std::int32_t count = static_cast<std::int32_t>(diary_->records_count());
    const std::int32_t furthest = diary_->furthest_page();
    // A furthest page of -1 means the diary has not been opened yet. Otherwise, with furthest 2
    // and 6 records, 4 < 6 opens the pair at 4; with only 4 records, 4 < 4 fails and the current
    // page is used.
    if (furthest == -1) {
        first_record_ = 0;
        diary_->set_furthest_page(0);
        diary_->set_current_page(0);
    } else if (static_cast<std::uint32_t>(furthest + 2) < static_cast<std::uint32_t>(count)) {
        // The first pair after the furthest seen holds a record not seen yet.
        first_record_ = furthest + 2;
        diary_->set_furthest_page(first_record_);
        diary_->set_current_page(first_record_);
    } else {
        first_record_ = diary_->current_page();
    }
    // A negative page kept by the diary object would be no valid index, so both reading positions
    // start over at 0.
    if (first_record_ < 0) {
        first_record_ = 0;
        diary_->set_furthest_page(0);
        diary_->set_current_page(0);
    }
    // The slots start out null, which is how a side knows that a record's layout has still to be
    // built.
    records_.resize(diary_->records_count());

    for (int n = 1; n <= 2; ++n) {
        auto side = std::make_shared<SideControl>(this, std::string(kDiaryPath) + "/side_" + std::to_string(n),
                                                  holder_->manager_id());
        // The child is passed as a raw pointer; sides_ holds the owning one.
        add_child(side.get());
        sides_.push_back(side);
    }
    show_records();
    prev_button_ = make_button(std::string(kDiaryPath) + "/prev_button");
    prev_button_->set_click_handler([this] { prev_page(); });
    next_button_ = make_button(std::string(kDiaryPath) + "/next_button");
    next_button_->set_click_handler([this] { next_page(); });
}

DiaryControl::~DiaryControl() {
    // The buttons go first, as their click handlers capture this. Clearing by hand also releases
    // the sides and records while holder_ is still alive; by declaration order holder_ would be
    // destroyed before them.
    prev_button_.reset();
    next_button_.reset();
    sides_.clear();
    records_.clear();
}

std::shared_ptr<kestrel_game::gui::ButtonWithSpots> DiaryControl::make_button(const std::string& node) {
    auto button = std::make_shared<kestrel_game::gui::ButtonWithSpots>();
    const auto loader = kestrel_game::gui::make_image_loader(diary_resources(diary_));
    button->add_spot(kestrel_game::gui::ImageButtonSpot::create(node + "/back", holder_->manager_id(), loader), 0);
    auto place = boost::make_shared<kestrel::PropertyControlHolder>(button.get(), node, holder_->manager_id());
    button->set_property_holder(place);
    math::Dimensions2<int> extent;
    // In design mode the button's frame takes the extent of its spots, provided they yield one.
    if (is_design_mode() && kestrel_game::gui::spots_extent(*button, extent)) place->set_dimensions(extent);
    add_child(button.get());
    // The caller must keep the returned pointer, since the child list was given only a raw one.
    return button;
}

void DiaryControl::show_records() {
    for (std::size_t i = 0; i < sides_.size(); ++i) sides_[i]->set_record(first_record_ + static_cast<std::int32_t>(i));
}

void DiaryControl::prev_page() {
    // Going back moves the current page only; the furthest page stays, so the constructor can
    // still tell which records are new.
    if (first_record_ < 2) return;
    first_record_ -= 2;
    diary_->set_current_page(first_record_);
    show_records();
}

void DiaryControl::next_page() {
    // With 5 records, the pair at 2 can advance because 4 < 5, and the last pair then holds record
    // 4 alone. From 4 the next start would be 6, so nothing happens.
    if (first_record_ + 2 >= static_cast<std::int32_t>(diary_->records_count())) return;
    first_record_ += 2;
    // The furthest page only grows here, so leafing through pages already seen does not change it.
    if (diary_->furthest_page() < first_record_) diary_->set_furthest_page(first_record_);
    diary_->set_current_page(first_record_);
    show_records();
}

kestrel::VotingResult DiaryControl::consumes_event(const kestrel::events::Event& /*event*/) { return true; }

kestrel::HandlingResult DiaryControl::on_event(const kestrel::events::Event& event) {
    // An event that already has a handler, such as a press taken by a page button, must not close
    // the diary.
    if (event.handler()) return false;
    // The press only raises a flag, which the outside reads through close_requested(); the control
    // does not close itself.
    if (dynamic_cast<const kestrel::SelectPressEvent*>(&event)) close_requested_ = true;
    return true;
}

void DiaryControl::on_draw(Brio::Graphics& g) {
    if (background_) g.DrawImage(background_.get(), 0, 0);
}

void DiaryControl::create_side(std::size_t index) {
    ProfileScope profile("DiaryControl::create_side");
    if (index >= records_.size()) return;
    auto data = std::make_shared<SideData>();
    data->name = diary_->record_at(index);
    data->spots = std::make_shared<SpotList>();
    const std::string node = std::string(kDiaryPath) + "/records/" + data->name;
    data->holder = std::make_shared<kestrel::KestrelPropertyHolder>(node, holder_->manager_id());
    // The slot must be filled before "spots" is read. The value arrives only through the updater,
    // and on_spots_changed returns at once while the slot is null, so the other order could leave
    // the page blank.
    records_[index] = data;
    data->holder->get_string("spots", "",
                             properties::make_property_value_updater<std::string>(
                                 [this, index](const std::string& value) { on_spots_changed(value, index); }));
    if (properties::property_selecters())
        properties::set_selecter(node, "spots", properties::make_strings_selecter("image; text", false, false, false));
}

void DiaryControl::on_spots_changed(const std::string& value, std::size_t index) {
    // The placement holders below need a side to attach to, so both sides must exist before any
    // layout is built.
    if (index >= records_.size() || !records_[index] || sides_.size() < 2) return;
    SideData& data = *records_[index];
    // Pairs start at even records, so even ones belong to the first side and odd ones to the
    // second: record 5 goes to sides_[1].
    SideControl* side = sides_[index % 2].get();
    // A changed list rebuilds the whole page, so the old spots are dropped first and do not appear
    // twice.
    data.spots->clear();
    const auto resources = diary_resources(diary_);
    const std::string node = std::string(kDiaryPath) + "/records/" + data.name;
    std::vector<std::string> entries;
    sun_vale::split_semicolon_list(entries, value.c_str());
    for (const std::string& entry : entries) {
        const std::string kind = diary_spot_kind(entry);
        auto spot = std::make_shared<SpotData>();
        const std::string spot_node = node + "/" + entry;
        spot->holder = std::make_shared<kestrel::KestrelPropertyHolder>(spot_node, holder_->manager_id());
        // Placement goes through the language manager, and so do a text's font, colour and line
        // offset, so each language can lay out the page its own way. The image name, maximum width
        // and text key come from the common document.
        spot->placement_holder = std::make_shared<kestrel::PropertySpotHolder>(&spot->placement, side, spot_node, false,
                                                                               kestrel::kLangPropertyManagerId);
        if (kind == "image") {
            auto image = std::make_shared<ImageDiarySpot>();
            spot->spot = image;
            // The updaters hold a raw pointer to the spot. SpotData declares the spot before both
            // holders, so on destruction the holders go first and the target outlives them.
            ImageDiarySpot* target = image.get();
            spot->holder->get_string(
                "image", "",
                properties::make_property_value_updater<std::string>([target, resources](const std::string& name) {
                    target->set_image(resources ? resources->image(name) : nullptr);
                }));
        } else if (kind == "text") {
            auto text = std::make_shared<TextDiarySpot>(fonts_);
            spot->spot = text;
            TextDiarySpot* target = text.get();
            spot->placement_holder->get_string("font_id", "",
                                               properties::make_property_value_updater<std::string>(
                                                   [target](const std::string& id) { target->set_font(id); }));
            spot->placement_holder->get_color("color", Brio::Color(255, 255, 255, 255),
                                              properties::make_property_value_updater<Brio::Color>(
                                                  [target](Brio::Color c) { target->set_color(c); }));
            spot->placement_holder->get_int(
                "lines_offset", 0,
                properties::make_property_value_updater<int>([target](int o) { target->set_line_offset(o); }));
            spot->holder->get_int("max_width", 1024,
                                  properties::make_property_value_updater<unsigned int>(
                                      [target](unsigned int w) { target->set_max_width(w); }));
            const auto set_text = [target](const std::string& key) {
                // The skin is looked up on each call, and without one the text becomes empty.
                kestrel::Skin* skin = kestrel::skin();
                target->set_text(skin ? skin->string_value(key) : std::u16string());
            };
            // By default the key is built from the record and the entry: record "day1" with entry
            // "text_2" gives "root/diary/day1/@text_2", so several texts of one record have
            // separate keys.
            spot->holder->get_string("text_key", "root/diary/" + data.name + "/@" + entry,
                                     properties::make_property_value_updater<std::string>(set_text));
            if (properties::property_selecters())
                properties::set_selecter(spot_node, "text_key",
                                         kestrel::make_skin_text_selecter(
                                             [target](const std::u16string& preview) { target->set_text(preview); }));
        } else {
            // An unknown kind has no spot object to measure or draw, so the entry is left out and
            // its holders are released; the remaining entries still load.
            continue;
        }
        // The frame is sized last, once the properties that decide the picture or text size have
        // been read.
        if (is_design_mode()) spot->placement_holder->set_dimensions(spot->spot->dimensions());
        data.spots->push_back(spot);
    }
}

}  // namespace quill::wander_trail
