// The dialog page: building from the property node, the timeline, input order and carrying spots.
#include "game_base/dialogs/dialog_page.h"

#include <algorithm>

#include "game_base/dialogs/create_dialog_page_spot.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_page_spot.h"
#include "game_base/dialogs/dialog_spot_factory.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/helpers/utils.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/log/log_channel.h"
#include "quill/properties/property_value_selecter.h"

namespace quill::kestrel_game::gui {

namespace {

// Builds one page from its property node and plays it as a timeline. The node's semicolon lists
// name the spots, each spot's commands, the sounds and the page's actions; this helper splits such
// lists and drops empty items. Each update moves the layers and the elapsed time on, runs the
// commands that have come due, starts or checks the sounds, and may mark the page finished, after
// which updates do nothing. Input goes through the spots from the highest level down and skips
// those with zero alpha. When pages change, adopt_spots shares surviving spots with the next page
// and end_spots then ends the rest.
std::vector<std::string> dialog_list_items(const std::string& text) {
    std::vector<std::string> items;
    sun_vale::split_semicolon_list(items, text.c_str());
    items.erase(std::remove(items.begin(), items.end(), std::string()), items.end());
    return items;
}

// Taken by value because the number is stripped in place. Entries that differ only in their number
// share one kind, while the full entry stays the key and node name.
std::string dialog_entry_kind(std::string entry) {
    utils::strip_name_number(entry);
    return entry;
}

// The last segment of a node path: the entry a spot was listed under.
std::string dialog_node_entry(const std::string& node) {
    const std::size_t slash = node.rfind('/');
    // The node "root/intro/text" gives "text"; a path without a slash is returned whole.
    return slash == std::string::npos ? node : node.substr(slash + 1);
}

void offer_dialog_choices(const std::string& node, const char* key, const std::string& base, const std::string& extra) {
    if (!properties::property_selecters()) return;
    // The base "show; hide" with the extra "blink" is offered as "show; hide; blink"; an empty
    // extra adds no trailing separator.
    const std::string text = extra.empty() ? base : base + "; " + extra;
    properties::set_selecter(node, key, properties::make_strings_selecter(text, false, false, false));
}

// Every at sign and every "root/" taken out: a balloon's text key as a sound name.
std::string sound_name_of_text_key(std::string key) {
    // The text key "@root/intro/hello" becomes "intro/hello". The at signs go first, so one inside
    // "root/" cannot hide it from the search below.
    key.erase(std::remove(key.begin(), key.end(), '@'), key.end());
    for (std::size_t at = key.find("root/"); at != std::string::npos; at = key.find("root/", at)) key.erase(at, 5);
    return key;
}

bool dialog_level_before(const DialogPage::SpotPtr& a, const DialogPage::SpotPtr& b) { return a->level() < b->level(); }

}  // namespace

LogChannel& dialog_log() {
    // Made at the first use and never deleted, so destructors that run at program end can still
    // log.
    static LogChannel* channel = new LogChannel("dialogs", kLogError, 0);
    return *channel;
}

DialogPage::DialogPage(kestrel::Control* owner, const boost::shared_ptr<DialogResources>& resources,
                       const boost::shared_ptr<DialogSpotFactory>& spot_factory,
                       const boost::shared_ptr<DialogPageActionDispatcher>& action_dispatcher, const std::string& path,
                       const std::string& manager_id, const logic::ActionListReader& action_reader,
                       const SoundPlayer& sound_player, bool editable)
    : owner_(owner),
      resources_(resources),
      spot_factory_(spot_factory),
      action_dispatcher_(action_dispatcher),
      action_reader_(action_reader),
      sound_player_(sound_player),
      editable_(editable),
      path_(path),
      manager_id_(manager_id),
      holder_(path, manager_id),
      sounds_holder_(path + "/sounds", manager_id),
      actions_holder_(path + "/actions", manager_id) {
    using namespace spot_binding;
    // Spots are bound ahead of the sounds because read_sounds may look a balloon up in spots_ for
    // a default sound name.
    bind_text(holder_, "spots", "", [this](std::string text) { read_spots(text); });
    duration_ = holder_.get_float("duration", 0.0f);
    can_skip_ = holder_.get_bool("can_skip", true);
    // A text other than the two named values, a misspelt one included, counts as unset.
    bind_text(holder_, "input_transparancy", "unset", [this](std::string text) {
        input_transparency_ = text == "transparent"       ? kTransparent
                              : text == "non_transparent" ? kNonTransparent
                                                          : kUnset;
    });
    bind_text(sounds_holder_, "sounds", "", [this](std::string text) { read_sounds(text); });
    bind_text(actions_holder_, "actions", "", [this](std::string text) { read_page_actions(text); });

    offer_dialog_choices(path_, "spots", kEngineSpotKinds, spot_factory_ ? spot_factory_->spot_kinds() : "");
    offer_dialog_choices(path_, "input_transparancy", "unset; transparent; non_transparent", "");
}

DialogPage::~DialogPage() {
    for (const PageSound& sound : sounds_) {
        // Only sounds marked to stop with the page are cut off; the others play on after the page
        // is gone.
        if (sound.handle != 0 && sound.stop_on_page_complete) kestrel::stop_sound(sound.handle);
    }
}

void DialogPage::read_spots(const std::string& text) {
    // The former spots are set aside and moved back one by one while their keys are still listed,
    // so a changed list keeps the state of the spots it retains. Whatever is left in old at the
    // end was taken off the list and is removed.
    Spots old;
    old.swap(spots_);
    sorted_ = false;
    for (const std::string& key : dialog_list_items(text)) {
        if (spots_.count(key)) continue;  // listed twice: one spot
        SpotPtr spot;
        const auto kept = old.find(key);
        if (kept != old.end()) {
            spot = kept->second;
            old.erase(kept);
        } else {
            const std::string kind = dialog_entry_kind(key);
            const std::string node = path_ + "/" + key;
            spot = create_dialog_page_spot(kind, node, manager_id_, owner_, resources_, spot_factory_,
                                           action_dispatcher_, action_reader_, editable_);
            if (!spot) {
                dialog_log().open() << "dialog page " << path_ << " (" << manager_id_ << "): no spot of kind \"" << kind
                                    << "\" for \"" << key << "\"\n";
                // An unknown kind costs only its own entry; the rest of the page is still built.
                continue;
            }
            // A spot starts with alpha 0 and so gets no input until its alpha is raised; a show
            // command's alpha is 1 unless its node says otherwise.
            spot->set_alpha(0.0f);
            layers_.add(spot, 0);
            bind_commands(key, node, kind, spot_bindings_);
        }
        spots_[key] = spot;
    }
    for (const auto& gone : old) gone.second->remove();
}

void DialogPage::bind_commands(const std::string& key, const std::string& node, const std::string& kind,
                               std::vector<std::unique_ptr<kestrel::KestrelPropertyHolder>>& bindings) {
    // With an editable page the holder is kept in bindings, so later changes to the text read the
    // commands again. Otherwise the text is read once and the holder is dropped on return.
    auto holder = std::make_unique<kestrel::KestrelPropertyHolder>(node, manager_id_);
    if (editable_) {
        // The key and node are captured by value because the callback outlives this call.
        spot_binding::bind_text(*holder, "actions", "",
                                [this, key, node](std::string text) { read_commands(key, node, text); });
        bindings.push_back(std::move(holder));
    } else {
        read_commands(key, node, holder->get_string("actions", ""));
    }
    offer_dialog_choices(node, "actions", "show; hide", spot_factory_ ? spot_factory_->command_kinds(kind) : "");
}

void DialogPage::read_commands(const std::string& key, const std::string& node, const std::string& text) {
    logic::ActionList& list = commands_[key];
    // The whole list is replaced, so commands that have already run become pending again when the
    // text is read anew and run at the next update if their time has passed.
    list.clear();
    for (const std::string& entry : dialog_list_items(text)) {
        logic::Action command(dialog_entry_kind(entry));
        kestrel::KestrelPropertyHolder holder(node + "/" + entry, manager_id_);
        if (command.name() == "show") {
            command.set_param("show_time", holder.get_float("show_time", 0.0f));
            command.set_param("alpha", holder.get_float("alpha", 1.0f));
        } else if (command.name() == "hide") {
            command.set_param("hide_time", holder.get_float("hide_time", 0.0f));
            command.set_param("alpha", holder.get_float("alpha", 0.0f));
        } else if (spot_factory_) {
            spot_factory_->read_command(command, holder);
        }
        // Set for each command whatever its kind: update finds the spot by "name" and the due time
        // by "start_time". For a carried spot the key is the one it has on this page.
        command.set_param("name", key);
        command.set_param("start_time", holder.get_float("start_time", 0.0f));
        list.push_back(command);
    }
    // The reference above created an entry even for an empty text; it is erased last, since list
    // is not valid after that.
    if (list.empty()) commands_.erase(key);
}

void DialogPage::read_sounds(const std::string& text) {
    for (const PageSound& sound : sounds_) {
        // The handles are about to be lost with the list, so sounds meant to end with the page
        // must be stopped now.
        if (sound.handle != 0 && sound.stop_on_page_complete) kestrel::stop_sound(sound.handle);
    }
    sounds_.clear();
    for (const std::string& entry : dialog_list_items(text)) {
        PageSound sound;
        sound.name = entry;
        // The entry name is the default sound. On an editable page an entry that names a balloon
        // spot takes its default from the balloon's text key instead; a "res_id" in the node
        // overrides both.
        std::string default_res_id = entry;
        if (editable_) {
            const auto spot = spots_.find(entry);
            if (spot != spots_.end()) {
                if (const auto* baloon = dynamic_cast<const DialogPageBaloonSpot*>(spot->second.get()))
                    default_res_id = sound_name_of_text_key(baloon->text_key());
            }
        }
        kestrel::KestrelPropertyHolder holder(path_ + "/sounds/" + entry, manager_id_);
        // A start before the page's own means at once (a negative delay marks a started sound).
        const float start = holder.get_float("start_time", 0.0f);
        sound.delay = start > 0.0f ? start : 0.0f;
        sound.res_id = holder.get_string("res_id", default_res_id);
        sound.page_complete_on_play_over = holder.get_bool("page_complete_on_play_over", false);
        sound.common = holder.get_bool("common", false);
        sound.stop_on_page_complete = holder.get_bool("stop_on_page_complete", true);
        sounds_.push_back(sound);
    }
}

void DialogPage::read_page_actions(const std::string& text) {
    if (action_reader_) action_reader_(text, path_ + "/actions", manager_id_, actions_);
}

void DialogPage::update(float seconds) {
    if (finished_) return;
    // Spots carried from the previous page join this page's layers at its first update, not when
    // adopted. They are added before the layers are updated, so they move in this same step.
    for (const auto& carried : adopted_) {
        carried.second->restore();
        layers_.add(carried.second, 0);
    }
    adopted_.clear();
    layers_.update(seconds);
    elapsed_ += seconds;

    // Taken out first: a command may reach code that reads the page.
    logic::ActionList due;
    // With a start time of 1 and steps of 0.4 the command is taken at the third step, when the
    // elapsed time is 1.2. Commands due in one step run spot by spot in list order, not by start
    // time.
    for (auto list = commands_.begin(); list != commands_.end();) {
        logic::ActionList& pending = list->second;
        for (auto command = pending.begin(); command != pending.end();) {
            float start = 0.0f;
            command->get_float_parameter("start_time", start);
            if (start <= elapsed_) {
                due.push_back(*command);
                command = pending.erase(command);
            } else {
                ++command;
            }
        }
        list = pending.empty() ? commands_.erase(list) : std::next(list);
    }
    for (const logic::Action& command : due) {
        const auto name = command.params().find("name");
        if (name == command.params().end()) continue;
        // Looked up only now, as an earlier command in this step may have changed the spots; a
        // command whose spot is gone is dropped.
        const auto spot = spots_.find(name->second);
        if (spot != spots_.end()) spot->second->apply_command(command);
    }

    for (auto sound = sounds_.begin(); sound != sounds_.end();) {
        // A delay of 0.5 with steps of 0.2 runs down to 0.3, 0.1 and then below zero, so the sound
        // starts at the third step. A delay of 0 starts it at the first.
        if (sound->delay >= 0.0f) {
            sound->delay -= seconds;
            if (sound->delay <= 0.0f) {
                sound->delay = -1.0f;
                // Handle 0 stands for a sound that did not start, also when no player was given.
                sound->handle = sound_player_ ? sound_player_(sound->res_id, sound->common) : 0;
                if (sound->handle == 0) {
                    // A sound that cannot start ends the wait for it, so the page cannot hang.
                    if (sound->page_complete_on_play_over) finished_ = true;
                    sound = sounds_.erase(sound);
                    continue;
                }
            }
            // A sound started in this step is first asked whether it still plays in the next one.
            ++sound;
            continue;
        }
        if (kestrel::is_sound_playing(sound->handle)) {
            ++sound;
            continue;
        }
        // The loop goes on after this, so the remaining sounds still get their step before the
        // page stops updating.
        if (sound->page_complete_on_play_over) finished_ = true;
        sound = sounds_.erase(sound);
    }

    // A duration of 0 sets no time limit; such a page ends here only through a sound, or stays
    // until it is left from outside.
    if (!finished_ && duration_ != 0.0f && duration_ <= elapsed_) finished_ = true;
}

void DialogPage::draw(Brio::Graphics& g) { layers_.draw(g); }

const std::vector<DialogPage::SpotPtr>& DialogPage::input_order() {
    // The kept order is tested again at each call because a spot's level can change without the
    // page being told.
    if (sorted_ && std::is_sorted(sorted_spots_.begin(), sorted_spots_.end(), dialog_level_before))
        return sorted_spots_;
    sorted_spots_.clear();
    for (const auto& entry : spots_) sorted_spots_.push_back(entry.second);
    // Spots on one level keep their order from spots_; input walks the result backwards, so the
    // later of them is asked first.
    std::stable_sort(sorted_spots_.begin(), sorted_spots_.end(), dialog_level_before);
    sorted_ = true;
    return sorted_spots_;
}

void DialogPage::on_cursor_move(const Point& point) {
    // A copy, since a spot's handler may lead to a call that rebuilds the list while it is being
    // walked. The press handlers below copy it for the same reason.
    const std::vector<SpotPtr> order = input_order();
    for (auto spot = order.rbegin(); spot != order.rend(); ++spot) {
        if (*spot && (*spot)->alpha() > 0.0f && (*spot)->on_cursor_move(point)) return;
    }
}

bool DialogPage::on_select_press(const Point& point) {
    const std::vector<SpotPtr> order = input_order();
    for (auto spot = order.rbegin(); spot != order.rend(); ++spot) {
        // The first spot that takes the press ends the search, so those beneath it do not get it.
        // The result is true either way and does not tell whether a spot was hit.
        if (*spot && (*spot)->alpha() > 0.0f && (*spot)->on_select_press(point)) break;
    }
    return true;
}

bool DialogPage::on_context_press(const Point& point) {
    const std::vector<SpotPtr> order = input_order();
    for (auto spot = order.rbegin(); spot != order.rend(); ++spot) {
        if (*spot && (*spot)->alpha() > 0.0f && (*spot)->on_context_press(point)) break;
    }
    return true;
}

DialogPage::SpotPtr DialogPage::spot_at(const Point& point) {
    // Nothing is handed to the spots here beyond a position test, so the list is walked without a
    // copy.
    const std::vector<SpotPtr>& order = input_order();
    for (auto spot = order.rbegin(); spot != order.rend(); ++spot) {
        if (*spot && (*spot)->alpha() > 0.0f && (*spot)->contains(point)) return *spot;
    }
    return SpotPtr();
}

// With index 1, a spot "text" of the previous page becomes "page_1_text" here and reads its
// commands from "page_2_actions" below its home node. On the next change, with index 2, it is
// still "page_1_text" and reads "page_3_actions" below the same home.
void DialogPage::adopt_spots(DialogPage& previous, unsigned index) {
    const std::string next_number = std::to_string(index + 1);
    for (const auto& entry : previous.spots_) {
        const std::string& key = entry.first;
        const SpotPtr& spot = entry.second;
        const unsigned last_page = spot->die_on_page();
        // Zero means the spot has no last page. With index 2, a spot with last page 2 stays behind
        // and one with 3 is carried on.
        if (last_page != 0 && last_page <= index) continue;
        // A spot born on the previous page gets a key of its own here; one carried before keeps
        // its key and its home node.
        std::string new_key = key;
        std::string home;
        const auto carried = previous.home_nodes_.find(key);
        if (carried == previous.home_nodes_.end()) {
            // The prefix keeps the carried spot apart from one this page lists under the same
            // name.
            new_key = "page_" + std::to_string(index) + "_" + key;
            home = previous.path_ + "/" + key;
        } else {
            home = carried->second;
        }
        // Filed under the old key, as this list only holds spots until the first update; commands
        // and input use spots_ with the new key.
        adopted_[key] = spot;
        spots_[new_key] = spot;
        home_nodes_[new_key] = home;
        sorted_ = false;
        // The kind is taken from the home node's last segment, since the new key begins with
        // "page_" and would not name the spot's kind.
        bind_commands(new_key, home + "/page_" + next_number + "_actions", dialog_entry_kind(dialog_node_entry(home)),
                      carried_bindings_);
    }
}

// Must run after the next page has adopted its spots, or the carried ones would be ended as well.
// Without a next page all spots end.
void DialogPage::end_spots(DialogPage* next) {
    for (const auto& entry : spots_) {
        bool carried = false;
        if (next) {
            // Compared by object and not by key, because adoption may have renamed the spot.
            for (const auto& other : next->spots_) carried = carried || other.second == entry.second;
        }
        if (!carried) entry.second->on_page_end();
    }
}

}  // namespace quill::kestrel_game::gui
