// The universal spot button: its lists, the spots made from them, the check state and the extras.
#include "farm/hud/sv_universal_spot_button.h"

#include <vector>

#include "farm/hud/sv_a3d_button_spot.h"
#include "farm/hud/sv_string_button.h"
#include "farm/hud/sv_text_button_spot.h"
#include "game_base/gui/image_button_spot.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"

namespace sun_vale {

namespace {

// Turns a list of spot names into the spots a button shows, and makes the whole set anew when a
// list or the check state changes. List changes, set_checked and presses of a check button all go
// through refresh_spots, which picks the list by checked_ and passes it to rebuild_spots. The
// owner's extra spots are kept in two lists of their own and put back at the end of each rebuild.
// The path and manager name are stored because every rebuild looks the nodes up again.
constexpr char kUniversalButtonSounds[] = "data/sounds/buttons/simple_button_%state%";

}  // namespace

SVUniversalSpotButton::SVUniversalSpotButton(quill::kestrel::Control* parent, const std::string& path,
                                             const std::string& manager_id, bool fit_to_spots)
    : path_(path), manager_id_(manager_id), fit_to_spots_(fit_to_spots) {
    if (parent) parent->add_child(this);
    boost::shared_ptr<quill::kestrel::PropertyControlHolder> holder(
        new quill::kestrel::PropertyControlHolder(this, path, manager_id));
    // Set before the lists are bound, because rebuild_spots fetches the holder through
    // property_holder() when it fits the size.
    set_property_holder(holder);
    using namespace quill::kestrel_game::gui::spot_binding;
    bind_text(*holder, "spots", "", [this](const std::string& list) { on_spots_list_changed(list, 0); });
    bind_text(*holder, "spots_checked", "", [this](const std::string& list) { on_spots_list_changed(list, 1); });
    // These two callbacks only store their flag; the shown spots follow checked_ at the next
    // refresh.
    bind_bool(*holder, "check_button", false, [this](bool on) { check_button_ = on; });
    bind_bool(*holder, "checked_start", false, [this](bool on) { checked_ = on; });
    set_sound(holder->get_string("sounds_path", kUniversalButtonSounds));
}

SVUniversalSpotButton::~SVUniversalSpotButton() = default;

// Index 0 is the unchecked list, any other the checked one. A change to the list that is not
// showing also causes a rebuild, still from the current state's list.
void SVUniversalSpotButton::on_spots_list_changed(const std::string& list, int index) {
    (index == 0 ? spots_ : checked_spots_) = list;
    refresh_spots();
}

// Works on a button that is not a check button too, and rebuilds even when the state stays the
// same.
void SVUniversalSpotButton::set_checked(bool checked) {
    checked_ = checked;
    refresh_spots();
}

void SVUniversalSpotButton::refresh_spots() { rebuild_spots(checked_ ? checked_spots_ : spots_, checked_); }

// Hides the base's add_spot, which is why shown spots are added by the qualified name: that way
// listed spots do not end up among the extras. A null spot is ignored.
void SVUniversalSpotButton::add_spot(const SpotPtr& spot) {
    if (!spot) return;
    extra_spots_.push_back(spot);
    if (!checked_) ButtonWithSpots::add_spot(spot, 0);
}

void SVUniversalSpotButton::add_checked_spot(const SpotPtr& spot) {
    if (!spot) return;
    extra_checked_spots_.push_back(spot);
    if (checked_) ButtonWithSpots::add_spot(spot, 0);
}

SVUniversalSpotButton::Dimensions SVUniversalSpotButton::spots_size() const {
    Dimensions extent(0, 0);
    spots_extent(*this, extent);
    return extent;
}

// Listed spots are new objects after each call, so a pointer to one taken earlier no longer refers
// to what is shown.
void SVUniversalSpotButton::rebuild_spots(const std::string& list, bool checked) {
    clear_spots();
    const std::string suffix = checked ? "_checked" : "";
    std::vector<std::string> names;
    split_semicolon_list(names, list.c_str());
    for (const std::string& name : names) {
        // With path "hud/ok", the checked entry "image_2" reads the node
        // "hud/ok/spots_checked/image_2". The number stays in the node path and is stripped only
        // from the kind, here "image", so one list can hold several spots of a kind.
        const std::string node = path_ + "/spots" + suffix + "/" + name;
        std::string kind = name;
        quill::kestrel_game::utils::strip_name_number(kind);
        SpotPtr spot;
        if (kind == "image") {
            spot = quill::kestrel_game::gui::ImageButtonSpot::create(
                node, manager_id_, boost::shared_ptr<SVImageLoader>(new SVImageLoader()));
        } else if (kind == "text") {
            // The key is resolved here because the spot takes its text literally; a changed
            // "text_key" therefore shows only after the next rebuild. Without one, the label under
            // the node's name is used.
            quill::kestrel::KestrelPropertyHolder text_holder(node, manager_id_);
            const std::string key = text_holder.get_string("text_key", text_holder.name() + "/@label");
            spot = make_text_button_spot(quill::kestrel_game::gui::spot_skin_text(key), node, manager_id_,
                                         boost::shared_ptr<SVFontLoader>(new SVFontLoader()), this);
        } else if (kind == "a3d") {
            spot = make_a3d_button_spot(node, manager_id_, boost::shared_ptr<SVA3dLoader>(new SVA3dLoader()));
        }
        // An unknown kind leaves the spot null, and its entry is skipped.
        if (spot) ButtonWithSpots::add_spot(spot, 0);
    }
    Dimensions extent;
    // With no spot at all the extent is no size: "dimensions" stays as it is.
    if (fit_to_spots_ && spots_extent(*this, extent)) {
        quill::kestrel::PropertyControlHolder* holder = property_holder().get();
        if (holder && holder->node()) holder->set_dimensions(extent);
        else set_dimensions(extent);
    }
    // Added after the fit, so extra spots do not count towards the button's size. The choice
    // follows the member checked_ and not the argument; refresh_spots passes the same value for
    // both.
    for (const SpotPtr& spot : checked_ ? extra_checked_spots_ : extra_spots_) ButtonWithSpots::add_spot(spot, 0);
}

// The base handles the press while the old spots are still in place. An ordinary button stops
// there; for a check button is_checked() already gives the new state when this returns.
void SVUniversalSpotButton::on_selected() {
    ButtonWithSpots::on_selected();
    if (!check_button_) return;
    checked_ = !checked_;
    refresh_spots();
}

}  // namespace sun_vale
