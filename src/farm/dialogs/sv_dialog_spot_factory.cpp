// The farm's dialog spot factory.
#include "farm/dialogs/sv_dialog_spot_factory.h"

#include <utility>
#include "farm/dialogs/dialog_page_animation_person_sv.h"
#include "farm/dialogs/dialog_page_buttons_baloon_spot.h"
#include "farm/dialogs/dialog_page_string_button_spot.h"
#include "farm/dialogs/sv_baloon_property_spot_holder.h"
#include "farm/dialogs/sv_dialog_fill_rect_spot.h"
#include "farm/dialogs/sv_dialog_page_animation3d_spot.h"
#include "farm/dialogs/sv_dialog_page_baloon_spot.h"
#include "farm/dialogs/sv_quest_results_dialog_spot.h"
#include "farm/towns/sv_quest_actions.h"
#include "game_base/dialogs/dialog_control.h"

#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

namespace {

using quill::kestrel_game::logic::Action;

// Maps the words of a dialog document to farm objects: a spot kind becomes a spot, and a command
// word becomes an action with parameters. create_spot tries the person and balloon kinds first,
// then its own, and returns null for a kind it does not know. The lists in spot_kinds and
// command_kinds are plain strings kept apart from the comparisons in create_spot and read_command,
// so a new kind or command has to be added on both sides.
void read_float_parameter(Action& command, quill::kestrel::KestrelPropertyHolder& holder, const char* key,
                          float fallback, const char* parameter) {
    command.set_param(parameter, holder.get_float(key, fallback));
}

// The document's key and the action's parameter are passed separately because they can differ:
// next_person reads "person" and stores it as "person_name".
void read_text_parameter(Action& command, quill::kestrel::KestrelPropertyHolder& holder, const char* key,
                         const char* fallback, const char* parameter) {
    command.set_param(parameter, holder.get_string(key, fallback));
}

}  // namespace

boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot> make_person_or_balloon_spot(
    const std::string& kind, const std::string& path, const std::string& manager_id, quill::kestrel::Control* owner,
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, bool editable, Game* game) {
    using SpotPtr = boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot>;
    if (kind == "person")
        return SpotPtr(
            new DialogPageAnimationPersonSV(resources, owner, path, manager_id, game, dialog_location(game)));
    // dynamic_cast gives null when the owner is not a DialogControl; the balloon is still made,
    // with that null as its owner.
    if (kind == "sv_baloon")
        return SpotPtr(new SVDialogPageBaloonSpot(resources,
                                                  dynamic_cast<quill::kestrel_game::gui::DialogControl*>(owner), path,
                                                  manager_id, editable, dialog_location(game), game));
    return nullptr;
}

// Only stores what create_spot hands on to the spots later. The game and the screen are held as
// bare pointers, so they must stay alive as long as spots are made from here.
SVDialogSpotFactory::SVDialogSpotFactory(const quill::kestrel_game::logic::ActionListReader& read_actions, Game* game,
                                         QuestDialogHost* screen, const std::string& quest_path)
    : read_actions_(read_actions), screen_(screen), game_(game), quest_path_(quest_path) {}

boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot> SVDialogSpotFactory::create_spot(
    const std::string& kind, const std::string& path, const std::string& manager_id, quill::kestrel::Control* owner,
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, bool design_mode) {
    using SpotPtr = boost::shared_ptr<quill::kestrel_game::gui::DialogPageSpot>;
    // A null here means only that the kind is not one of those two, so the search goes on with the
    // kinds below.
    if (SpotPtr spot = make_person_or_balloon_spot(kind, path, manager_id, owner, resources, design_mode, game_))
        return spot;
    if (kind == "buttons_baloon")
        return SpotPtr(new DialogPageButtonsBaloonSpot(resources, owner, path, manager_id, design_mode, read_actions_,
                                                       read_quest_actions, game_, screen_, quest_path_));
    if (kind == "string_button")
        return SpotPtr(
            new DialogPageStringButtonSpot(resources, owner, path, manager_id, read_actions_, game_, screen_));
    if (kind == "sv_animation") return SpotPtr(new SVDialogPageAnimation3dSpot(resources, owner, path, manager_id));
    if (kind == "sv_fill_rect") return SpotPtr(new SVDialogFillRectSpot(owner, path, manager_id));
    if (kind == "sv_quest_result_spot")
        return SpotPtr(new SVQuestResultsDialogSpot(resources, owner, path, manager_id, screen_));
    return SpotPtr();
}

std::string SVDialogSpotFactory::spot_kinds() {
    return "string_button; buttons_baloon; person; sv_baloon; sv_fill_rect; sv_animation; sv_quest_result_spot";
}

// stop_talk and move_to_center are listed here but have no branch in read_command, so they carry
// no parameters from there.
std::string SVDialogSpotFactory::command_kinds(const std::string& kind) {
    if (kind == "person") return "start_talk; start_emotion; stop_talk; stop_emotion; change_emotion";
    if (kind == "sv_quest_result_spot") return "move_to_center";
    if (kind == "sv_baloon") return "next_person";
    if (kind == "sv_animation") return "set_time";
    return std::string();
}

// A fallback is stored when the document lacks the key, so a known command leaves with its
// branch's full set of parameters. An unknown word leaves the action unchanged.
void SVDialogSpotFactory::read_command(Action& command, quill::kestrel::KestrelPropertyHolder& holder) {
    const std::string& word = command.name();
    if (word == "start_emotion") {
        read_float_parameter(command, holder, "play_time", 0.0f, "play_time");
        read_text_parameter(command, holder, "emotion", "normal", "emotion");
        read_float_parameter(command, holder, "start_morph_time", 0.0f, "start_morph_time");
        read_float_parameter(command, holder, "end_morph_time", 1.0f, "end_morph_time");
    } else if (word == "change_emotion") {
        read_text_parameter(command, holder, "emotion", "normal", "emotion");
        // The key is the one start_emotion uses, but the value goes to another parameter,
        // morph_time, and falls back to 0.5 instead of 0.
        read_float_parameter(command, holder, "start_morph_time", 0.5f, "morph_time");
    } else if (word == "start_talk") {
        read_float_parameter(command, holder, "talk_time", 10.0f, "talk_time");
    } else if (word == "stop_emotion") {
        read_float_parameter(command, holder, "end_morph_time", 0.0f, "end_morph_time");
    } else if (word == "set_time") {
        read_float_parameter(command, holder, "time", 0.0f, "time");
    } else if (word == "next_person") {
        read_text_parameter(command, holder, "person", "", "person_name");
        // Naming the pair type in the first element fixes the type of the whole list; the bare
        // braces after it could not be deduced alone. Key and parameter share one name here, so a
        // node with none of these keys gives hide_time 0.5, hide_alpha 0 and show_alpha 1.
        for (const auto& [key, fallback] : {std::pair<const char*, float>{"hide_time", 0.5f},
                                            {"show_time", 0.5f},
                                            {"hide_delay", 0.0f},
                                            {"show_delay", 0.0f},
                                            {"hide_alpha", 0.0f},
                                            {"show_alpha", 1.0f}})
            read_float_parameter(command, holder, key, fallback, key);
    }
}

}  // namespace sun_vale
