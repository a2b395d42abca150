// The fly-catcher's control: settings, ways and spawners, the draw order and the designer's keys.
#include "farm/minigames/fly_catcher/fly_cathcer_mini_game_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>

#include "farm/hud/sv_static_text_markup.h"
#include "farm/minigames/button_click_value_selecter.h"
#include "farm/minigames/fly_catcher/fly_cathcer_parts.h"
#include "farm/screens/ambient_audio_player.h"
#include "framework/host/image_host.h"
#include "game_base/gui/design_subject_ways_control.h"
#include "game_base/gui/spot_alignment.h"
#include "game_base/gui/subject_points_holder.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/basic_static.h"
#include "kestrel/gui/controls/control_impl.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/position_on_window_selecter.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "platform/random.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

constexpr int kFlyCathcerEscapeKey = 27;
// Works only while the callback is in design mode, where it completes the game at once.
constexpr int kFlyCathcerWinKey = 70;

using quill::properties::make_property_value_updater;

}  // namespace

// Blank pieces are dropped and the spaces around names are cut: " fly; ;bee " gives "fly" and
// "bee". A text without names gives an empty list.
std::vector<std::string> fly_cathcer_list_items(const std::string& text) {
    std::vector<std::string> pieces;
    split_semicolon_list(pieces, text.c_str());
    std::vector<std::string> items;
    for (std::string& piece : pieces) {
        const auto first = piece.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) continue;
        const auto last = piece.find_last_not_of(" \t\r\n");
        items.push_back(piece.substr(first, last - first + 1));
    }
    return items;
}

FlyCathcerMiniGameControl::FlyCathcerMiniGameControl(const std::string& name)
    : name_(name), holder_path_("root/mini_games/" + name), manager_id_("mini_games") {
    // The ambient sounds have a property manager of their own, which lives as long as this
    // control: the destructor erases it.
    if (quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers())
        managers->create_manager(kAmbientManagerId, kAmbientDocument);
}

FlyCathcerMiniGameControl::~FlyCathcerMiniGameControl() {
    // The player was made with the ambient manager's id, so it goes before that manager is erased.
    ambient_.reset();
    quill::kestrel::PropertyManagers* managers = quill::kestrel::property_managers();
    if (managers) managers->erase(kAmbientManagerId);
    // The selected bugs' networks were the game's only: a saved settings document never holds them.
    if (quill::kestrel::KestrelPropertyManager* document = managers ? managers->find_manager(manager_id_) : nullptr) {
        for (const std::string& path : temporary_networks_) {
            // Two points are enough, since select gives each temporary network just its start and
            // the eat position. They are removed before the node that holds them.
            for (const char* point : {"/point_1", "/point_2"}) document->remove_node(path + point);
            document->remove_node(path);
        }
    }
}

// Votes for every event so that on_event can pass each one on to the callback.
quill::kestrel::VotingResult FlyCathcerMiniGameControl::consumes_event(const quill::kestrel::events::Event&) {
    return quill::kestrel::VotingResult(true);
}

quill::kestrel::HandlingResult FlyCathcerMiniGameControl::on_event(const quill::kestrel::events::Event& event) {
    if (!callback()) return quill::kestrel::HandlingResult();
    const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event);
    if (key && callback()->is_design_mode()) {
        if (key->key_code() == kFlyCathcerEscapeKey && ways_editor_) {
            ways_editor_->detach_from_parent();
            ways_editor_.reset();
        } else if (key->key_code() == kFlyCathcerWinKey) {
            callback()->set_completed(true);
        }
    }
    // The designer's keys do not use up the event: the callback still gets it, and its answer is
    // the one returned.
    return callback()->on_event(event);
}

// Needs the callback to be set already, as it is used here without a check. The order matters: the
// callback's properties may replace the path and manager id, and the holder, the ambient player
// and the ways are built from these.
void FlyCathcerMiniGameControl::init() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    // Without an image host the size falls back to 1024 by 768.
    set_dimensions(Dimensions(host ? host->GetAppWidth() : 1024, host ? host->GetAppHeight() : 768));
    background_.reset();
    if (quill::kestrel::KestrelPropertyHolder* given = callback()->properties()) {
        holder_path_ = given->name();
        manager_id_ = given->manager_id();
    }
    holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(holder_path_, manager_id_);
    ambient_ = std::make_unique<AmbientAudioPlayer>(holder_path_ + "/ambient", kAmbientManagerId);
    ambient_->start();
    build_from_properties();
}

void FlyCathcerMiniGameControl::build_from_properties() {
    quill::kestrel::KestrelPropertyHolder& holder = *holder_;
    bugs_folder_ = holder.get_string("bugs_folder", "data/bugs");
    holder.get_string(
        "a3d_back_name", "",
        make_property_value_updater<const std::string&>([this](const std::string& n) { set_back_animation(n); }));
    holder.get_string("stars_path", "", quill::properties::make_value_updater(&stars_path_));
    holder.get_string("click_effects_path", "", quill::properties::make_value_updater(&click_effects_path_));
    holder.get_float("click_delay", 1, quill::properties::make_value_updater(&click_delay_));
    holder.get_float("lenght_to_ridge", 250, quill::properties::make_value_updater(&length_to_ridge_));
    holder.get_float("delay_flycathcer_anim", 2, quill::properties::make_value_updater(&flight_delay_));

    // The ridge joins before the ways are built; as bugs appear only in on_update, they come after
    // it in the children.
    ridge_ = std::make_shared<RidgeControl>(*this);
    add_child(ridge_.get());
    holder.get_int("count_ways", 0, make_property_value_updater<int>([this](int count) { build_ways(count); }));

    // The designer clicks the point on the window; no control moves with it.
    if (callback()->is_design_mode())
        quill::properties::set_selecter(
            holder_path_, "postition_bug_to_eated",
            quill::kestrel::make_position_on_window_selecter(Point(0, 0), std::string(), false));
    holder.get_string("postition_bug_to_eated", "",
                      make_property_value_updater<const std::string&>([this](const std::string& text) {
                          // A text that gives no point leaves the eat position at (0, 0).
                          eat_position_ = quill::kestrel::KestrelPropertyHolder::parse_point(text, Point(0, 0));
                      }));
    holder.get_string(
        "decorations", "",
        make_property_value_updater<const std::string&>([this](const std::string& text) { build_decorations(text); }));

    progress_ = std::make_shared<MiniGameProgressA3d>(*this);
    add_child(progress_.get());
    want_control_ = std::make_shared<WantControl>(*this);
    add_child(want_control_.get());

    info_image_ = std::make_shared<quill::kestrel::StaticImage>(this, holder_path_ + "/info_back_image",
                                                                quill::kestrel::kLangPropertyManagerId);
    // The text is a child of the image, so the hint's two parts stand and move together.
    info_text_ = std::make_shared<SVStaticTextMarkup>(info_image_.get(), holder_path_ + "/info_text",
                                                      quill::kestrel::kLangPropertyManagerId);
    info_text_->set_text(quill::kestrel_game::gui::spot_skin_text("root/mini_games/flycatcher_minigame/@text"));
    if (const auto& resources = callback()->resources())
        info_image_->set_image(resources->image("data/mini_games/flycatcherminigame/hint"));
}

void FlyCathcerMiniGameControl::set_back_animation(const std::string& name) {
    // An empty name gives an empty animation, which is handed on all the same, so the property can
    // also be cleared.
    set_fly_cathcer_render(background_, animation(name));
}

void FlyCathcerMiniGameControl::build_ways(int count) {
    ways_.clear();
    way_holders_.clear();
    // Ways are numbered from 1 in the settings but from 0 in ways_: the node "bug_way_1" belongs
    // to index 0, hence the n - 1 for the spawner and the editor.
    for (int n = 1; n <= count; ++n) {
        const std::string path = holder_path_ + "/bug_way_" + std::to_string(n);
        ways_.push_back(boost::make_shared<quill::kestrel_game::gui::SubjectPointsHolder>(path, manager_id_));
        auto way = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path, manager_id_);
        way_holders_.push_back(way);
        const std::string names = way->get_string("bug_names", "");
        const float delay = way->get_float("delay", 0);
        const int bugs = way->get_int("count_bugs", 0);
        const std::string start = way->get_string("start_point_name", "");
        const std::string end = way->get_string("end_point_name", "");
        add_spawner(names, delay, bugs, n - 1, start, end);
        if (callback()->is_design_mode()) {
            // The value itself is not used; this read comes before own_property looks the same
            // name up on the node.
            way->get_string("edit_way", "edit_way");
            if (quill::properties::Property* property = way->node()->own_property("edit_way")) property->set_flag(true);
            // The button keeps n by value, so each way's button opens the editor for its own way
            // after the loop has ended.
            if (quill::properties::property_selecters())
                quill::properties::set_selecter(path, "edit_way", std::make_shared<ButtonClickValueSelecter>([this, n] {
                                                    open_way_editor(n - 1);
                                                }));
        }
    }
}

void FlyCathcerMiniGameControl::add_spawner(const std::string& bug_names, float delay, int count, int way,
                                            const std::string& start_point, const std::string& end_point) {
    // The queue is added before the names are checked, so a way without bugs still has one, which
    // stays empty and is skipped in on_update.
    spawners_.emplace_back();
    const std::vector<std::string> items = fly_cathcer_list_items(bug_names);
    if (items.empty()) return;
    for (int i = 0; i < count; ++i) {
        SpawnRecord record;
        // The index is the random number modulo the number of names, so it stays within the list,
        // and a name listed twice comes up about twice as often: "fly;fly;bee" gives a fly two
        // times in three.
        record.bug_name = items[static_cast<std::size_t>(platform::rand()) % items.size()];
        // The delay runs between bugs and not from the start, because only the front record's
        // timer counts down. Three bugs with a delay of 3 have timers 0, 3 and 3 and appear after
        // about 0, 3 and 6 seconds.
        record.timer = i == 0 ? 0.0f : delay;
        record.way = way;
        record.start_point = start_point;
        record.end_point = end_point;
        spawners_.back().push_back(record);
        // Takes one name per queued bug, so a name that was drawn more often is in the pool more
        // often.
        bug_pool_.push_back(record.bug_name);
    }
}

void FlyCathcerMiniGameControl::build_decorations(const std::string& names) {
    for (const std::string& item : fly_cathcer_list_items(names)) {
        // The list keeps the decoration alive, while the control gets it as a plain child to be
        // sorted among the bugs.
        decorations_.push_back(std::make_shared<Decoration>(*this, item));
        add_child(decorations_.back().get());
    }
}

void FlyCathcerMiniGameControl::open_way_editor(int way) {
    if (way < 0 || static_cast<std::size_t>(way) >= ways_.size()) return;
    // Only one editor is open at a time: the old one leaves the children before its pointer is
    // replaced.
    if (ways_editor_) ways_editor_->detach_from_parent();
    ways_editor_ = std::make_shared<quill::kestrel_game::gui::DesignSubjectWaysControl>(
        boost::weak_ptr<quill::kestrel_game::gui::SubjectPointsHolder>(ways_[static_cast<std::size_t>(way)]));
    add_child(ways_editor_.get());
}

// Gives an empty pointer for an empty name and while there is no callback or no resources, so
// optional settings such as the stars need no check by the caller.
FlyCathcerMiniGameControl::AnimationPtr FlyCathcerMiniGameControl::animation(const std::string& name) const {
    if (name.empty() || !callback() || !callback()->resources()) return AnimationPtr();
    return callback()->resources()->animation(name);
}

FlyCathcerMiniGameControl::RenderPtr FlyCathcerMiniGameControl::load_render(const std::string& name) const {
    RenderPtr render;
    set_fly_cathcer_render(render, animation(name));
    return render;
}

void FlyCathcerMiniGameControl::play_sound(const std::string& name) {
    quill::kestrel::play_sound_by_name(kSoundsFolder + name, false, false);
}

// Without a callback the game counts as not completed.
bool FlyCathcerMiniGameControl::completed() const { return callback() && callback()->is_completed(); }

void FlyCathcerMiniGameControl::on_update(float seconds) {
    if (ambient_) ambient_->update(seconds);
    // After completion only the ambient sound goes on from here: no bug is spawned and nothing is
    // sorted, while the bugs fade out in their own updates.
    if (completed()) return;

    for (auto effect = click_effects_.begin(); effect != click_effects_.end();) {
        if ((*effect)->finished()) {
            (*effect)->detach_from_parent();
            // The effect was detached just before, as this may drop the last pointer to it; erase
            // returns the next one, so the loop must not advance as well.
            effect = click_effects_.erase(effect);
        } else {
            ++effect;
        }
    }
    if (click_timer_ > 0) {
        click_timer_ -= seconds;
        // Stops at exactly 0, since the bugs take clicks again as soon as the timer is no longer
        // above it.
        if (click_timer_ < 0) click_timer_ = 0;
    }
    if (background_) background_->update(seconds);

    for (SpawnQueue& queue : spawners_) {
        if (queue.empty()) continue;
        SpawnRecord& record = queue.front();
        record.timer -= seconds;
        // The timer must fall below 0, so a first bug with timer 0 appears at the first update
        // that has a length above 0.
        if (record.timer >= 0) continue;
        // A record whose way does not exist is dropped without a bug, so it cannot hold up the
        // ones behind it.
        if (record.way >= 0 && static_cast<std::size_t>(record.way) < ways_.size()) {
            auto bug =
                std::make_shared<Bug>(*this, bugs_folder_, record.bug_name, ways_[static_cast<std::size_t>(record.way)],
                                      record.start_point, record.end_point, Bug::kWalking);
            bugs_.push_back(bug);
            add_child(bug.get());
        }
        // Comes last because record refers to the front of the queue and would be left dangling.
        queue.pop_front();
    }

    // Runs after the spawning, so that new bugs take their place in the order before the next
    // draw.
    sort_children();

    if (play_state_ == 0) {
        for (auto bug = bugs_.begin(); bug != bugs_.end();) {
            // Visible flying bugs leave at once in play state 0; the walking ones stay in the list
            // and fade out by themselves.
            if ((*bug)->mode() == Bug::kFlying && (*bug)->visible()) {
                (*bug)->detach_from_parent();
                bug = bugs_.erase(bug);
            } else {
                ++bug;
            }
        }
    }
    // sort_children has taken the effects off, so they must be added again here. Coming last, they
    // stand after the want control and the progress.
    for (const auto& effect : click_effects_) add_child(effect.get());
}

void FlyCathcerMiniGameControl::sort_children() {
    // These three kinds are taken off first so that they are not in the list read below, and are
    // added again after the sorted children.
    if (want_control_) want_control_->detach_from_parent();
    if (progress_) progress_->detach_from_parent();
    for (const auto& effect : click_effects_) effect->detach_from_parent();

    // Only the sortable children change places, among the places they hold: a stable order
    // with a strict key, and the hint panel, the skip button and the editor stay where they are.
    std::vector<Control*> children;
    // Works on a copy, because bringing a child to the front changes the order of the real list.
    // Widgets that are not controls are left out.
    for (Brio::Widget* widget : impl()->children) {
        if (Control* child = Control::from_widget(widget)) children.push_back(child);
    }
    // With children hint, bug A with key 120 and bug B with key 90, the slots are 1 and 2, and the
    // result is hint, B, A.
    std::vector<std::size_t> slots;
    std::vector<Control*> sortable;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (dynamic_cast<SortableObjects*>(children[i])) {
            slots.push_back(i);
            sortable.push_back(children[i]);
        }
    }
    // Stable, so objects with equal keys keep their order and do not swap from update to update.
    // The casts cannot give null, as only sortable objects were collected.
    std::stable_sort(sortable.begin(), sortable.end(), [](Control* a, Control* b) {
        return dynamic_cast<SortableObjects*>(a)->sort_key() < dynamic_cast<SortableObjects*>(b)->sort_key();
    });
    bool changed = false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        changed = changed || children[slots[i]] != sortable[i];
        children[slots[i]] = sortable[i];
    }
    // When nothing moved the widgets are left alone. Otherwise every child is brought to the front
    // in turn, which leaves them in just this order with the last one foremost.
    if (changed) {
        for (Control* child : children) impl()->BringToFront(child->impl());
    }

    // The want control goes in before the progress, so the progress stands in front of it.
    if (want_control_) add_child(want_control_.get());
    if (progress_) add_child(progress_.get());
}

// Draws only the background; the bugs, decorations and panels are children with their own drawing.
void FlyCathcerMiniGameControl::on_draw(Brio::Graphics& g) {
    if (background_) draw_fly_cathcer_render(g, *background_);
}

}  // namespace sun_vale
