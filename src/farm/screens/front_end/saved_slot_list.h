// The list of saved games that the load and save screens share: a scrolling panel of rows, each a
// slot's short description (blank for a slot without a game) over a button captioned with its
// number and long description, the description texts themselves, and the rebuild when the
// designer changes the row gap.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/panels/scrollable_panel.h"

namespace quill::kestrel {
class PropertyControlHolder;
}

namespace sun_vale {

class SavedGames;
class SavedSlots;
struct SavedPlace;
class SVStringButton;
class StaticTextSpotPropFarm;

// A slot's save time (100-ns ticks since 1601, UTC) as local calendar time; false when it cannot
// be converted (a value beyond the signed range or beyond what the calendar holds).
bool slot_local_time(std::uint32_t time_low, std::uint32_t time_high, std::tm& local);

// The table a mode lists: the career's for "adventure", the championship's for "champing", none
// for any other mode or without a store.
SavedSlots* slot_table(SavedGames* store, const std::string& mode, const std::string& championship);

// Where a slot's game was saved, in the player's words: "root/save_slot/places/@town", "@farm",
// "@shop" or "@map" with the location's name ("root/save_slot/locations/@<location>"), or
// "@scene" with the hidden-object scene's ("root/save_slot/scenes/<game>/@<scene>") when one
// ran. Empty for a location without a name of its own; a scene without one names the location.
std::u16string place_text(const SavedPlace& place);

// The description of record `index`: "root/save_slot/@text" (long) or "@sb" with the slot's
// difficulty, game day and local save time; the empty-slot text for a missing, empty or
// unconvertible record. The year is written in full or as two digits. The short form with a
// place that has words is "@sb_place", which adds them.
std::u16string slot_description(const SavedSlots* table, std::int32_t index, bool long_form, bool full_year,
                                const SavedPlace* place = nullptr);

class SavedSlotList {
public:
    // The load screen lists its autosave and the used slots, the save screen every slot.
    enum class Kind { load, save };
    using StoreSource = std::function<SavedGames*()>;

    static constexpr char kPanelPath[] = "root/load_game/slots";
    static constexpr int kDefaultGap = 5;

    // Rows are built from the screen's skin path ("/slots/slot", "/slots/text"); the store is asked
    // for at every rebuild, so a session without one lists nothing.
    SavedSlotList(const std::string& skin_path, Kind kind, StoreSource store, const std::string& mode,
                  const std::string& championship);
    ~SavedSlotList();
    SavedSlotList(const SavedSlotList&) = delete;
    SavedSlotList& operator=(const SavedSlotList&) = delete;

    // The list joins the panel, the panel the parent; then the gap is bound to "slots_offset_y",
    // which rebuilds the rows at once and whenever the designer changes it.
    void attach(quill::kestrel::Control* parent);

    SavedSlots* table() const;
    std::u16string slot_text(std::int32_t index, bool long_form) const;
    void rebuild_slots();
    void set_slots_gap(int gap);
    // The rows' click: recorded, acted on by the screen's next frame.
    void select_row(int row) { selected_row_ = row; }
    int selected_row() const { return selected_row_; }
    void clear_selection() { selected_row_ = -1; }

    int gap() const { return gap_; }
    std::size_t row_count() const { return buttons_.size(); }
    SVStringButton& row_button(std::size_t row) const { return *buttons_.at(row); }
    // Null for the autosave row, which has no text.
    StaticTextSpotPropFarm* row_text(std::size_t row) const { return texts_.at(row).get(); }
    // The number each row gives `select_row`.
    int row_number(std::size_t row) const { return numbers_.at(row); }
    // A row's short description as shown; empty for the autosave row.
    std::u16string row_line(std::size_t row) const;
    quill::kestrel::ScrollablePanel& panel() { return panel_; }
    quill::kestrel::Control& list() { return list_; }

private:
    void add_row(const std::u16string& caption, const std::u16string* text, int number, int& y);

    std::string skin_path_;
    Kind kind_;
    StoreSource store_;
    std::string mode_;
    std::string championship_;
    quill::kestrel::ScrollablePanel panel_;
    quill::kestrel::Control list_;
    std::vector<std::shared_ptr<SVStringButton>> buttons_;
    // Parallel to the buttons; the autosave row's entry is empty.
    std::vector<std::shared_ptr<StaticTextSpotPropFarm>> texts_;
    std::vector<int> numbers_;
    int gap_ = kDefaultGap;
    int selected_row_ = -1;
    // Last: its updater calls back into the list.
    std::unique_ptr<quill::kestrel::PropertyControlHolder> holder_;
};

}  // namespace sun_vale
