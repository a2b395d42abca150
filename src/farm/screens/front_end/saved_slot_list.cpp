// The saved-game slot list.
#include "farm/screens/front_end/saved_slot_list.h"

#include <cstdio>
#include <limits>
#include <optional>

#include "farm/base/difficulty_table.h"
#include "farm/base/game_config_values.h"
#include "farm/base/saved_slots.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/hud/static_text_spot_prop_farm.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/saved_place.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Seconds from 1601 to 1970, and ticks per second, of a file time.
constexpr std::int64_t kEpochDifference = 11644473600LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;

// Widens byte by byte, which is right only for ASCII such as the digits it is given here.
std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Pads to at least two digits: 5 gives "05", 12 gives "12", and a longer number comes out whole.
std::u16string two_digits(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", value);
    return ascii(digits);
}

}  // namespace

// Joins the two halves into one tick count, turns it into seconds since 1970 and lets the C
// library apply the local time zone. 116444736000000000 ticks divided by 10000000 is 11644473600
// seconds, and minus the epoch difference that is 0, the start of 1970 in UTC.
bool slot_local_time(std::uint32_t time_low, std::uint32_t time_high, std::tm& local) {
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined.
    const std::uint64_t ticks = (std::uint64_t{time_high} << 32) | time_low;
    // The system refuses file times with the top bit set.
    if (ticks > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
    // The division drops the fraction of a second; a time before 1970 comes out negative.
    const std::time_t seconds =
        static_cast<std::time_t>(static_cast<std::int64_t>(ticks) / kTicksPerSecond - kEpochDifference);
    // A null result means the calendar fields cannot hold the time; callers must not read local
    // then.
    return localtime_r(&seconds, &local) != nullptr;
}

// The result points to a table reached through the store, so callers here fetch it anew rather
// than keep it. The championship counts only in champing mode.
SavedSlots* slot_table(SavedGames* store, const std::string& mode, const std::string& championship) {
    if (!store) return nullptr;
    if (mode == kAdventureMode) return &store->slots();
    if (mode == kChampingMode) return &store->championship_slots(championship);
    return nullptr;
}

// Picks a phrase by the kind of place and fills in the names. An empty result makes
// slot_description fall back to the form without a place.
std::u16string place_text(const SavedPlace& place) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    const std::string location_key = "root/save_slot/locations/@" + place.location;
    if (!skin || place.location.empty() || !skin->string_value_exists(location_key)) return std::u16string();
    quill::kestrel::Skin::WideReplacements values = {{u"%location%", quill::kestrel::skin_text(location_key)}};
    const std::string scene_key = "root/save_slot/scenes/" + place.mini_game + "/@" + place.scene;
    // The first flag that holds wins, so a shop is named as a shop even if the farm or town flag
    // is set too.
    const char* form = place.in_shop   ? "root/save_slot/places/@shop"
                       : place.in_farm ? "root/save_slot/places/@farm"
                       : place.in_town ? "root/save_slot/places/@town"
                                       : "root/save_slot/places/@map";
    // A scene replaces the phrase chosen above only when its game, its name and its text all
    // exist; the location stays among the values either way.
    if (!place.mini_game.empty() && !place.scene.empty() && skin->string_value_exists(scene_key)) {
        values[u"%scene%"] = quill::kestrel::skin_text(scene_key);
        form = "root/save_slot/places/@scene";
    }
    return quill::kestrel::skin_text(form, values);
}

// Guards first, then one set of values serves each of the three text forms.
std::u16string slot_description(const SavedSlots* table, std::int32_t index, bool long_form, bool full_year,
                                const SavedPlace* place) {
    // The tests below run in order: the table and the range are checked before at() is called, and
    // the last test is the one that fills local.
    std::tm local{};
    if (!table || index < 0 || index >= table->size() || table->at(index).empty() ||
        !slot_local_time(table->at(index).time_low, table->at(index).time_high, local))
        return quill::kestrel::skin_text("root/save_slot/@empty_text");
    const SavedSlotInfo& record = table->at(index);
    // tm_year counts from 1900, so 124 is 2024, written "2024" or, in the short form, "24".
    const int year = local.tm_year + 1900;
    // A stored day of 0 is shown as day 1. tm_mon counts from 0, so December's 11 is written as
    // 12.
    const quill::kestrel::Skin::WideReplacements values = {
        {u"%difficult%",
         quill::kestrel::skin_text(std::string("root/button/difficult/@") + difficulty_name(record.difficulty))},
        {u"%game_day%", ascii(std::to_string(record.day == 0 ? 1 : record.day))},
        {u"%save_day%", two_digits(local.tm_mday)},
        {u"%save_month%", two_digits(local.tm_mon + 1)},
        {u"%save_hour%", two_digits(local.tm_hour)},
        {u"%save_min%", two_digits(local.tm_min)},
        {u"%save_year%", full_year ? ascii(std::to_string(year)) : two_digits(year % 100)},
    };
    // The long form ignores the place.
    if (!long_form && place) {
        const std::u16string where = place_text(*place);
        if (!where.empty()) {
            quill::kestrel::Skin::WideReplacements with_place = values;
            with_place[u"%place%"] = where;
            return quill::kestrel::skin_text("root/save_slot/@sb_place", with_place);
        }
    }
    return quill::kestrel::skin_text(long_form ? "root/save_slot/@text" : "root/save_slot/@sb", values);
}

// Only prepares the panel and its property holder; the rows come with attach.
SavedSlotList::SavedSlotList(const std::string& skin_path, Kind kind, StoreSource store, const std::string& mode,
                             const std::string& championship)
    : skin_path_(skin_path), kind_(kind), store_(std::move(store)), mode_(mode), championship_(championship) {
    utils::init_scrollable_panel(panel_);
    holder_ = std::make_unique<quill::kestrel::PropertyControlHolder>(
        &panel_, kPanelPath, std::string(quill::kestrel::kCommonPropertyManagerId));
}

SavedSlotList::~SavedSlotList() {
    // The updater goes first, then the rows before the list that carries them.
    holder_.reset();
    buttons_.clear();
    texts_.clear();
    // list_ is declared after panel_ and so is destroyed before it; the panel must let go of it
    // here.
    panel_.set_content(nullptr);
}

void SavedSlotList::attach(quill::kestrel::Control* parent) {
    panel_.set_content(&list_);
    if (parent) parent->add_child(&panel_);
    // The updater captures this, so holder_ must be gone before the rows and the list are.
    holder_->get_int("slots_offset_y", kDefaultGap,
                     quill::properties::make_property_value_updater<int>([this](int gap) { set_slots_gap(gap); }));
}

// The store is asked at each call, so a store that appears or goes between calls is noticed.
SavedSlots* SavedSlotList::table() const { return slot_table(store_ ? store_() : nullptr, mode_, championship_); }

// Passes no place, so the short form from here never names one.
std::u16string SavedSlotList::slot_text(std::int32_t index, bool long_form) const {
    return slot_description(table(), index, long_form, kind_ == Kind::load);
}

// The gap is part of the position of the rows after the first, so a change lays the whole list out
// again.
void SavedSlotList::set_slots_gap(int gap) {
    gap_ = gap;
    rebuild_slots();
}

// Stacks the optional text and the button at y and moves y to the next row. With a text 20 high, a
// button 40 high and a gap of 5, a row at 0 puts its button at 20 and leaves y at 65, which is
// also the list's new height.
void SavedSlotList::add_row(const std::u16string& caption, const std::u16string* text, int number, int& y) {
    std::shared_ptr<StaticTextSpotPropFarm> row_text;
    if (text) {
        row_text = std::make_shared<StaticTextSpotPropFarm>(&list_, skin_path_ + "/slots/text", std::string());
        row_text->on_position({0, y});
        row_text->set_text(*text);
        y += row_text->dimensions().height;
    }
    auto button = std::make_shared<SVStringButton>(&list_, skin_path_ + "/slots/slot",
                                                   quill::kestrel::kCommonPropertyManagerId, caption, true);
    button->set_position({0, y});
    y += button->dimensions().height + gap_;
    list_.set_dimensions({button->dimensions().width, y});
    // The click only stores the number, so no row is destroyed while its own handler runs.
    button->set_click_handler([this, number] { select_row(number); });
    buttons_.push_back(std::move(button));
    // Pushed even when null, so that one row index serves the three vectors.
    texts_.push_back(std::move(row_text));
    numbers_.push_back(number);
}

// An index past the last row throws, through at().
std::u16string SavedSlotList::row_line(std::size_t row) const {
    const std::shared_ptr<StaticTextSpotPropFarm>& text = texts_.at(row);
    return text ? text->text_spot().text() : std::u16string();
}

// Starts from an empty list each time, so it can be called again at will; a stored selection is
// left alone.
void SavedSlotList::rebuild_slots() {
    buttons_.clear();
    texts_.clear();
    numbers_.clear();
    list_.set_dimensions({0, 0});
    // No table (no store, or a mode with no slots): nothing to list, and nothing to load.
    const SavedSlots* slots = table();
    if (!slots) return;
    int y = 0;
    if (kind_ == Kind::load) {
        const std::u16string autosave = quill::kestrel::skin_text("root/load_slot/@autosave");
        // Number 0 is free for the autosave because the load screen numbers its slots from 1.
        add_row(autosave, nullptr, 0, y);
    }
    SavedGames* store = store_ ? store_() : nullptr;
    // Places are looked up by this key: a championship has one of its own, any other mode uses its
    // name.
    const std::string key = mode_ == kChampingMode ? SavedGames::championship_key(mode_, championship_) : mode_;
    for (std::int32_t index = 0; index < slots->size(); ++index) {
        // The load screen skips empty records; a record whose time does not convert still gets
        // its row (with the empty text).
        if (kind_ == Kind::load && slots->at(index).empty()) continue;
        // The caption keeps the slot's own number even where rows are skipped: with only slots 0
        // and 3 used, the load screen shows "1." and "4.".
        const std::u16string number = ascii(std::to_string(index + 1));
        const std::u16string caption = number + u". " + slot_text(index, true);
        // A slot without a game says so on its button; the line above it stays blank rather
        // than read the same words twice. The line names where the game was saved, read from
        // the slot's file (the table has no room for it); a file that says nothing leaves it out.
        std::u16string text;
        if (!slots->at(index).empty()) {
            const std::optional<SavedPlace> place = store ? store->slot_place(key, index) : std::nullopt;
            text = slot_description(slots, index, false, kind_ == Kind::load, place ? &*place : nullptr);
        }
        // The row's number depends on the screen: for index 4 a load row reports 5 and a save row
        // 4, though both captions say "5.".
        add_row(caption, &text, kind_ == Kind::load ? index + 1 : index, y);
    }
}

}  // namespace sun_vale
