// The farm's dialog manager.
#include "farm/dialogs/sv_dialog_manager.h"

#include <cstdint>
#include <cstdlib>

#include "farm/base/game_config_values.h"
#include "farm/dialogs/sv_dialog_control.h"
#include "farm/dialogs/sv_dialog_page_action_dispatcher.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace sun_vale {

namespace {

// Gives the farm its own dialog controls and keeps the page texts in step when pages are inserted
// or deleted. Texts live in the skin under keys built from the dialog path and a page number
// counted from 1, so a change in the middle of a dialog means moving the later texts by one
// number. The page count for this comes from the dialog's property document at the time of the
// call, and both shifts rely on it already reflecting the change.
std::string page_text_node(const std::string& dialog_path, int number) {
    return dialog_path + "/page_" + std::to_string(number);
}

// For page 3 of "root/a" the key is "root/a/page_3/@text".
std::string page_text_key(const std::string& dialog_path, int number) {
    return page_text_node(dialog_path, number) + "/@text";
}

// The dialog's "pages_count" as it stands now, or 0.
int current_pages_count(const std::string& dialog_path, const std::string& manager_id) {
    // A missing document, node or property ends in 0, and so does a value that doesn't start with
    // a number.
    const quill::properties::PropertyManager* document = quill::kestrel::manager(manager_id);
    const quill::properties::Properties* node = document ? document->find_node(dialog_path) : nullptr;
    const quill::properties::Property* count = node ? node->own_property("pages_count") : nullptr;
    return count ? std::atoi(count->value().c_str()) : 0;
}

}  // namespace

// Takes the design mode from the game's configuration; the other constructor lets the caller
// choose it.
SVDialogManager::SVDialogManager(const Callback& on_dialog_started,
                                 const quill::kestrel_game::logic::ActionListReader& read_actions,
                                 const quill::kestrel_game::gui::DialogPage::SoundPlayer& play_sound,
                                 const Callback& on_finished, Game* game)
    : SVDialogManager(on_dialog_started, read_actions, play_sound, on_finished, game, design_mode_enabled()) {}

SVDialogManager::SVDialogManager(const Callback& on_dialog_started,
                                 const quill::kestrel_game::logic::ActionListReader& read_actions,
                                 const quill::kestrel_game::gui::DialogPage::SoundPlayer& play_sound,
                                 const Callback& on_finished, Game* game, bool design_mode)
    : Base(on_dialog_started, read_actions, play_sound, design_mode), on_finished_(on_finished), game_(game) {}

SVDialogManager::~SVDialogManager() = default;

// The dispatcher handed in is ignored: the control gets a new one that knows the game, so page
// actions can reach it.
boost::shared_ptr<quill::kestrel_game::gui::DialogControl> SVDialogManager::create_control(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogSpotFactory>& spot_factory,
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources,
    const boost::shared_ptr<quill::kestrel_game::gui::DialogPageActionDispatcher>& /*action_dispatcher*/,
    const std::string& dialog_path, const std::string& manager_id,
    const quill::kestrel_game::logic::ActionListReader& read_actions,
    const quill::kestrel_game::gui::DialogPage::SoundPlayer& play_sound, bool design_mode, int start_page) {
    const boost::shared_ptr<quill::kestrel_game::gui::DialogPageActionDispatcher> dispatcher(
        new SVDialogPageActionDispatcher(game_));
    return boost::shared_ptr<quill::kestrel_game::gui::DialogControl>(
        new SVDialogControl(spot_factory, resources, dispatcher, dialog_path, manager_id, read_actions, play_sound,
                            design_mode, start_page));
}

void SVDialogManager::on_write_state(quill::io::OStream& out) const { out.write_int(std::int32_t{0}); }

// Takes in the one integer that on_write_state puts out and drops its value. The two must stay
// matched, or whatever follows in the stream would be read from the wrong place.
void SVDialogManager::on_read_state(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
}

// The index counts from 0, so page_index + 1 is the new page's number. With index 1 and a count
// now of 4, page 2 gets the placeholder "text", page 3 the old text of 2 and page 4 the old text
// of 3. Without a skin there is nothing to move.
void SVDialogManager::on_page_inserted(const std::string& dialog_path, std::string manager_id, int page_index) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return;
    const int count = current_pages_count(dialog_path, manager_id);
    std::u16string carried = u"text";
    for (int number = page_index + 1; number <= count; ++number) {
        const std::string key = page_text_key(dialog_path, number);
        // The old text must be saved before it is overwritten, as the next page needs it.
        std::u16string old = skin->string_value(key);
        skin->set_string_value(key, carried);
        carried = std::move(old);
    }
}

// Moves texts down by one, going upwards so that each is read before it is overwritten. With index
// 1 and a count now of 3, page 2 takes the text of 3 and page 3 that of 4; a page without a text
// passes on the placeholder.
void SVDialogManager::on_page_deleted(const std::string& dialog_path, std::string manager_id, int page_index) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    if (!skin) return;
    const int count = current_pages_count(dialog_path, manager_id);
    for (int number = page_index + 1; number <= count; ++number) {
        const std::string next = page_text_key(dialog_path, number + 1);
        skin->set_string_value(page_text_key(dialog_path, number),
                               skin->string_value_exists(next) ? skin->string_value(next) : u"text");
    }
    // The number just past the new count is left over from the shift. Deleting the last page skips
    // the loop, and only this removal runs.
    if (skin->string_value_exists(page_text_key(dialog_path, count + 1)))
        skin->remove_string_attribute(page_text_node(dialog_path, count + 1), "text");
}

void SVDialogManager::on_dialog_finished() {
    if (on_finished_) on_finished_();
}

}  // namespace sun_vale
