// The talking person: its layout nodes, talk and emotion state, clocks kept by the town, drawing.
#include "farm/dialogs/dialog_page_animation_person_sv.h"

#include <algorithm>
#include <cmath>

#include "farm/dialogs/sv_baloon_property_spot_holder.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/spot_property_binding.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/log/log_channel.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Turns layout properties into a drawn, talking figure. Setters that choose the figure lead to
// apply_person, which opens the matching layout node, settles the talk state and loads the
// animations. on_update moves the clocks and the emotion changes; on_draw then reads the time back
// from the town, where it is kept under the person's name. Emotions change in two ways:
// switch_emotion fades the new one in over a snapshot, while change_emotion queues records that
// take over both updating and drawing until they are gone.
constexpr char kTalkerFolder[] = "data/game/towns/quests/quest_a3d_talker/";
constexpr char kVoiceFolder[] = "data/sounds/quests/";
constexpr char kTalkingPersonNode[] = "root/common/talking_person";

// Halves away from zero.
int person_round(float value) { return static_cast<int>(std::lround(value)); }

// Alpha byte of an opacity, nearest integer.
int person_alpha_byte(float opacity) { return person_round(std::clamp(opacity, 0.0f, 1.0f) * 255.0f); }

// Writes the text into the node's property when it has one and the value differs; the write runs
// the property's updaters.
void write_person_property(quill::kestrel::KestrelPropertyHolder* holder, const char* name, const std::string& text) {
    if (!holder || !holder->node()) return;
    quill::properties::Property* property = holder->node()->own_property(name);
    // The comparison also ends the echo between the own and the shared node: each one's updater
    // writes to the other, and the second write finds equal text.
    if (property && property->value() != text) property->set_value(text);
}

// As above, creating the property when the node lacks it.
void put_person_property(quill::kestrel::KestrelPropertyHolder* holder, const char* name, const std::string& text) {
    if (!holder || !holder->node()) return;
    // The text is only the default for a missing property; one that exists keeps its value, hence
    // the write that follows.
    holder->get_string(name, text);
    write_person_property(holder, name, text);
}

bool has_person_property(quill::kestrel::KestrelPropertyHolder* holder, const char* name) {
    return holder && holder->node() && holder->node()->own_property(name);
}

void flag_person_property(quill::kestrel::KestrelPropertyHolder& holder, const char* name, bool not_saved) {
    if (!holder.node()) return;
    // A property the node does not have yet is passed over, so flags have to be set after the
    // properties exist.
    if (quill::properties::Property* property = holder.node()->own_property(name)) property->set_flag(not_saved);
}

}  // namespace

// Decides whether a path may be appended to the voice folder. "town/ann" and "a..b" pass; an empty
// path, "/ann", "c:ann" and "town/../ann" do not.
bool person_voice_path_is_plain(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    // After a trailing slash start equals the length; substr then gives an empty piece and the
    // loop ends.
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::string piece = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

SVPersonPropertySpotHolder::SVPersonPropertySpotHolder(quill::kestrel::BasicSpot* spot, quill::kestrel::Control* owner,
                                                       const std::string& node, const std::string& manager_id,
                                                       const DialogPageAnimationPersonSV* person)
    : PropertySpotHolder(spot, owner, node, false, manager_id), owner_(owner), person_(person) {}

// A person faded out completely cannot be edited. The person owns this holder and destroys it
// first, so the plain pointer back stays valid.
bool SVPersonPropertySpotHolder::is_editable() {
    return owner_ && person_ && person_->alpha() > 0.0f && PropertySpotHolder::is_editable();
}

DialogPageAnimationPersonSV::DialogPageAnimationPersonSV(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, quill::kestrel::Control* owner,
    const std::string& path, const std::string& manager_id, Game* game, const std::string& location)
    : resources_(resources), game_(game), location_(location), own_path_(path), manager_id_(manager_id) {
    using namespace quill::kestrel_game::gui::spot_binding;
    // Made before the bindings, because apply_person does nothing without it.
    own_holder_ = std::make_unique<SVPersonPropertySpotHolder>(&editing_spot_, owner, path, manager_id, this);
    talking_person_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(
        kTalkingPersonNode, quill::kestrel::kCommonPropertyManagerId);
    // Read before the bindings: set_talking masks its value with the global switch, and
    // set_person_name loads a voice only when sounds are on. Without the node both keep their
    // initial values.
    if (talking_person_holder_->node()) {
        global_talking_ = talking_person_holder_->get_bool("global_talking", false);
        use_sounds_ = talking_person_holder_->get_bool("use_sounds", false);
    }
    quill::kestrel::KestrelPropertyHolder& own = *own_holder_;
    bind_bool(own, "mirrored", false, [this](bool mirrored) { set_mirrored(mirrored); });
    bind_text(own, "emotion", "normal", [this](std::string emotion) { set_emotion(emotion); });
    bind_bool(own, "use_common_prop", true, [this](bool use) { set_use_common_prop(use); });
    bind_bool(own, "common_resource", false, [this](bool common) { common_resource_ = common; });
    bind_text(own, "person_name", "", [this](std::string name) { set_person_name(name); });
    bind_bool(own, "talking", true, [this](bool talking) { set_talking(talking); });
    bind_int(own, "deep_level", 0, [this](int level) { set_level(level); });
    bind_point(own, "position", Point(0, 0), [this](Point point) { set_position_property(point); });
    if (own.node()) {
        own.get_dimensions("dimensions", Dimensions(0, 0),
                           quill::properties::make_property_value_updater<Dimensions>(
                               [this](Dimensions size) { set_dimensions_property(size); }));
    }
    // Negative pages become 0 before the conversion, which would turn -1 into a huge unsigned
    // number.
    bind_int(own, "die_on_page", 1, [this](int page) { die_on_page_ = static_cast<unsigned>(std::max(page, 0)); });
    bind_int(own, "height", 0, [this](int height) { set_height(height); });
    // Position, dimensions and height are bound after the setters that run apply_person, and
    // flagging skips missing properties, so the flags are set once more here.
    if (use_common_prop_) mark_own_layout_saved(false);
}

DialogPageAnimationPersonSV::~DialogPageAnimationPersonSV() {
    // The holders first: their updaters write into this spot.
    person_holder_.reset();
    own_holder_.reset();
    if (use_sounds_) {
        // A voice still playing is stopped before its sound is released.
        if (sound_handle_ && quill::kestrel::is_sound_playing(sound_handle_)) quill::kestrel::stop_sound(sound_handle_);
        quill::kestrel::release_sound(sound_id_);
    }
}

std::string DialogPageAnimationPersonSV::placement_name() const {
    return mirrored_ ? person_name_ + "_mirrored" : person_name_;
}

float DialogPageAnimationPersonSV::scale() const {
    // Before the animation gave its size the height may be 0: the person is then drawn as it is.
    if (height_ <= 0 || height_of_dimensions_ <= 0) return 1.0f;
    // A height of 300 over natural dimensions 400 high gives 0.75.
    return static_cast<float>(height_) / static_cast<float>(height_of_dimensions_);
}

// Tests the unscaled dimensions, with the left and top edges inside and the right and bottom ones
// outside: width 100 at x 50 covers 50 to 149.
bool DialogPageAnimationPersonSV::contains(const Point& point) {
    return point.x >= position().x && point.x < position().x + width_ && point.y >= position().y &&
           point.y < position().y + height_of_dimensions_;
}

// Without a game or a current town the person runs on its own clock_.
float DialogPageAnimationPersonSV::town_clock() const {
    if (game_) {
        if (const boost::shared_ptr<Town> town = game_->current_town()) return town->person_clock(person_name_);
    }
    return clock_;
}

// Without a town nothing is stored; clock_ has to be set beside this call for town_clock to return
// the new time.
void DialogPageAnimationPersonSV::set_town_clock(float seconds) {
    if (game_) {
        if (const boost::shared_ptr<Town> town = game_->current_town()) town->set_person_clock(person_name_, seconds);
    }
}

// While the shared layout is in use these three are copies of its values, so they are flagged as
// not saved with the own node.
void DialogPageAnimationPersonSV::mark_own_layout_saved(bool saved) {
    for (const char* key : {"position", "dimensions", "height"}) flag_person_property(*own_holder_, key, !saved);
}

// Opens the node the layout comes from and ties it to the own node in both directions. With the
// shared layout and no person name yet it changes nothing, not even the flags.
void DialogPageAnimationPersonSV::apply_person() {
    if (!own_holder_) return;
    if (use_common_prop_) {
        if (person_name_.empty()) return;
        // For "ann", emotion "sad" and mirrored, the node ends in "/persons/ann_sad_mirrored";
        // "normal" adds no part.
        std::string node = location_layout_path(game_, location_) + "/persons/" + person_name_;
        if (emotion_ != "normal") node += "_" + emotion_;
        if (mirrored_) node += "_mirrored";
        person_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node, manager_id_);
        quill::kestrel::KestrelPropertyHolder& person = *person_holder_;
        if (person.node()) {
            using quill::properties::make_property_value_updater;
            const Point position =
                person.get_point("position", Point(0, 0), make_property_value_updater<Point>([this](Point p) {
                                     // Later edits of the shared node reach the own one here, and
                                     // set_position_property carries the opposite direction; the
                                     // test for a difference stops the exchange.
                                     if (own_holder_->position() != p) own_holder_->set_position(p);
                                 }));
            const Dimensions size = person.get_dimensions("dimensions", Dimensions(0, 0),
                                                          make_property_value_updater<Dimensions>([this](Dimensions d) {
                                                              if (own_holder_->dimensions() != d)
                                                                  own_holder_->set_dimensions(d);
                                                          }));
            talk_remaining_ = person.get_float("talking_time", 30.0f);
            // Without a height of its own the node takes the height of its dimensions, which makes
            // the scale 1.
            const int height = person.get_int("height", size.height, make_property_value_updater<int>([this](int h) {
                                                  write_person_property(own_holder_.get(), "height", std::to_string(h));
                                              }));
            if (own_holder_->position() != position) own_holder_->set_position(position);
            if (own_holder_->dimensions() != size) own_holder_->set_dimensions(size);
            put_person_property(own_holder_.get(), "height", std::to_string(height));
        }
        mark_own_layout_saved(false);
    } else {
        // Both holders now stand on the same node, so the setters that write to person_holder_
        // find the value already there.
        person_holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(own_path_, manager_id_);
        mark_own_layout_saved(true);
    }
    using namespace quill::kestrel_game::gui::spot_binding;
    // A node without "animation" uses the person's name as the file name.
    bind_text(*person_holder_, "animation", person_name_, [this](std::string name) { set_animation_name(name); });
    // With voices on, "talking_time" is dropped, and only a start_talk command gives the talk
    // animation time again.
    if (use_sounds_) talk_remaining_ = 0.0f;
    if (!global_talking_) {
        talk_remaining_ = 0.0f;
        talking_ = false;
    }
    load_animations();
}

// Fetches just what is missing, so it can be called before each draw; an animation released by a
// change of name or emotion comes back at that point.
void DialogPageAnimationPersonSV::load_animations() {
    if (!resources_) return;
    const auto offset_of = [](const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation) {
        // The corner of the frame at time 0, rounded. Drawing subtracts it, so that the picture
        // rather than its empty margin starts at the person's position.
        const quill::kestrel::a3d::FrameBox box = animation->dimensions(0.0f);
        return Point(static_cast<int>(box.left + 0.5f), static_cast<int>(box.top + 0.5f));
    };
    if (!idle_) {
        idle_ = resources_->get_animation(kTalkerFolder + animation_base_ + ".a3d", common_resource_);
        if (idle_) {
            idle_render_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
            idle_render_->resume_sounds = false;
            idle_render_->set_animation(idle_);
            idle_offset_ = offset_of(idle_);
        }
    }
    if (!talk_ && global_talking_) {
        // For the base "ann_sad" this is "ann_sad_talk.a3d"; a person without such a file goes on
        // with the idle animation.
        talk_ = resources_->get_animation(kTalkerFolder + animation_base_ + "_talk.a3d", common_resource_);
        if (talk_) {
            talk_render_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
            talk_render_->resume_sounds = false;
            talk_render_->set_animation(talk_);
            talk_offset_ = offset_of(talk_);
        }
    }
}

void DialogPageAnimationPersonSV::release_animations() {
    idle_.reset();
    talk_.reset();
    idle_render_.reset();
    talk_render_.reset();
}

void DialogPageAnimationPersonSV::set_animation_name(const std::string& name) {
    animation_name_ = name;
    // "ann" stays "ann" when normal and becomes "ann_sad" when sad. The loaded animations belong
    // to the former base and are let go.
    animation_base_ = emotion_ == "normal" ? name : name + "_" + emotion_;
    release_animations();
}

void DialogPageAnimationPersonSV::set_emotion(const std::string& emotion) {
    emotion_ = emotion;
    // The emotion that a timed one returns to. switch_emotion and change_emotion leave it as it
    // is.
    rest_emotion_ = emotion;
    apply_person();
}

void DialogPageAnimationPersonSV::set_mirrored(bool mirrored) {
    mirrored_ = mirrored;
    apply_person();
}

void DialogPageAnimationPersonSV::set_use_common_prop(bool use) {
    if (use && own_holder_) {
        // Cleared first because apply_person sets the flags again only once a person is named.
        flag_person_property(*own_holder_, "position", false);
        flag_person_property(*own_holder_, "dimensions", false);
    }
    use_common_prop_ = use;
    apply_person();
}

void DialogPageAnimationPersonSV::set_person_name(const std::string& name) {
    person_name_ = name;
    // An empty name keeps the layout, animations and voice of the person before.
    if (name.empty()) return;
    if (use_sounds_) {
        // The voice lies beside the node's own path: "quest/page/person" with the name "ann" gives
        // "quest/page/ann" inside the voice folder.
        const std::size_t slash = own_path_.rfind('/');
        const std::string parent = slash == std::string::npos ? std::string() : own_path_.substr(0, slash);
        const std::string voice = parent + "/" + name;
        if (person_voice_path_is_plain(voice)) {
            quill::kestrel::release_sound(sound_id_);
            sound_id_ = quill::kestrel::load_sound(kVoiceFolder + voice, false);
        } else {
            quill::log_warning().open() << "A person's voice may not leave its folder: " << voice << '\n';
        }
    }
    apply_person();
}

void DialogPageAnimationPersonSV::set_talking(bool talking) { talking_ = talking && global_talking_; }

void DialogPageAnimationPersonSV::set_height(int height) {
    // 0 keeps the natural height; the per-person node shows it as the dimensions' height.
    if (person_holder_ && has_person_property(person_holder_.get(), "height"))
        write_person_property(person_holder_.get(), "height",
                              std::to_string(height == 0 ? height_of_dimensions_ : height));
    // Assigned last: the write above can return through the shared node's updater and call this
    // method again, and the outer value is the one that stays.
    height_ = height;
}

// Carries an edit of the own node to the shared one. Before apply_person has made a holder the
// test fails on the null pointer and only the spot moves.
void DialogPageAnimationPersonSV::set_position_property(const Point& point) {
    if (has_person_property(person_holder_.get(), "position"))
        write_person_property(person_holder_.get(), "position",
                              quill::kestrel::KestrelPropertyHolder::point_text(point.x, point.y));
    set_position(point);
}

void DialogPageAnimationPersonSV::set_dimensions_property(const Dimensions& size) {
    if (has_person_property(person_holder_.get(), "dimensions"))
        write_person_property(person_holder_.get(), "dimensions",
                              quill::kestrel::KestrelPropertyHolder::point_text(size.width, size.height));
    width_ = size.width;
    height_of_dimensions_ = size.height;
}

// Changes the animation but not the layout node, so the person keeps its place and size. A morph
// time of 0 or less switches at once, without snapshot or fade.
void DialogPageAnimationPersonSV::switch_emotion(const std::string& emotion, float morph_time) {
    // Kept because the opacity is set to 0 below, and the fade has to end at the former value.
    float shown = alpha();
    if (morph_time > 0.0f) {
        snapshot_ = quill::kestrel_game::gui::make_dialog_canvas(Dimensions(width_, height_of_dimensions_));
        if (snapshot_) {
            const Point place = position();
            // The canvas begins at the person's corner, so the person is drawn at the origin and
            // put back afterwards.
            set_position(Point(0, 0));
            Brio::Graphics g(snapshot_.get());
            on_draw(g);
            set_position(place);
        }
        set_alpha(0.0f);
    }
    emotion_ = emotion;
    animation_base_ = emotion == "normal" ? animation_name_ : animation_name_ + "_" + emotion;
    release_animations();
    // on_draw shows the snapshot at what is missing from full opacity: when the new emotion has
    // reached 0.25, the old picture is at 0.75.
    if (morph_time > 0.0f) fade_alpha(0.0f, shown, morph_time);
}

// Changes the layout along with the animation. The record holds separate renders for the old and
// the new look, both set to the same clock time.
void DialogPageAnimationPersonSV::change_emotion(const std::string& emotion, float morph_time) {
    MorphRecord record;
    record.remaining = record.total = morph_time;
    const float at = town_clock();
    if (idle_) {
        record.outgoing = std::make_shared<quill::kestrel::a3d::AnimationRender>();
        record.outgoing->resume_sounds = false;
        record.outgoing->set_animation(idle_);
        record.outgoing->set_time(at);
        // The old look keeps its place, size and scale here, since apply_person below may move the
        // person to the layout of the new emotion.
        record.left = position().x;
        record.top = position().y;
        record.width = width_;
        record.height = height_of_dimensions_;
        record.scale = scale();
    }
    // Remembered before apply_person replaces the animation; an incoming render is made only when
    // there was an old look to fade from.
    const bool had_idle = idle_ != nullptr;
    emotion_ = emotion;
    apply_person();
    if (had_idle && idle_) {
        record.incoming = std::make_shared<quill::kestrel::a3d::AnimationRender>();
        record.incoming->resume_sounds = false;
        record.incoming->set_animation(idle_);
        record.incoming->set_time(at);
    }
    morphs_.push_back(record);
}

void DialogPageAnimationPersonSV::on_command(const quill::kestrel_game::logic::Action& command) {
    const std::string& word = command.name();
    const auto text_param = [&command](const char* name, std::string& value) {
        const auto found = command.params().find(name);
        if (found == command.params().end()) return false;
        value = found->second;
        return true;
    };
    if (word == "start_talk") {
        float talk_time = 0.0f;
        // Without a talk time the command has no effect, and talking_ stays as it was.
        if (!command.get_float_parameter("talk_time", talk_time)) return;
        talking_ = global_talking_;
        talk_remaining_ = global_talking_ ? talk_time : 0.0f;
    } else if (word == "stop_talk") {
        talking_ = false;
    } else if (word == "stop_emotion") {
        // The timed emotion ends even when the morph time is missing; the return to the resting
        // emotion needs it.
        play_time_ = 0.0f;
        float end_time = 0.0f;
        if (command.get_float_parameter("end_morph_time", end_time)) switch_emotion(rest_emotion_, end_time);
    } else if (word == "start_emotion") {
        talking_ = false;
        std::string emotion;
        float play = 0.0f, start_time = 0.0f, end_time = 0.0f;
        // The values are taken over together or not at all, though talking has stopped either way.
        // The switch itself is made by the next on_update.
        if (command.get_float_parameter("play_time", play) && text_param("emotion", emotion) &&
            command.get_float_parameter("start_morph_time", start_time) &&
            command.get_float_parameter("end_morph_time", end_time)) {
            timed_emotion_ = emotion;
            play_time_ = play;
            start_morph_time_ = start_time;
            end_morph_time_ = end_time;
        }
    } else if (word == "change_emotion") {
        std::string emotion;
        float morph_time = 0.0f;
        if (text_param("emotion", emotion) && command.get_float_parameter("morph_time", morph_time) &&
            emotion != emotion_)
            change_emotion(emotion, morph_time);
    }
}

void DialogPageAnimationPersonSV::on_update(float seconds) {
    if (!global_talking_) {
        talking_ = false;
        talk_remaining_ = 0.0f;
    }
    // While records are queued the rest of the update waits, including the timed emotion, the
    // voice and the talk clocks.
    if (!morphs_.empty()) {
        auto it = morphs_.begin();
        while (it != morphs_.end()) {
            // A record is dropped one update after it reached 0, so its final state can still be
            // drawn. With 0.5 seconds and steps of 0.2 it runs 0.3, 0.1, 0 and is then erased.
            if (it->remaining == 0.0f) {
                it = morphs_.erase(it);
                continue;
            }
            if (it->remaining < 0.0f) {
                ++it;
                continue;
            }
            // Only one record moves in an update; the break below leaves later ones waiting their
            // turn.
            it->remaining = std::max(it->remaining - seconds, 0.0f);
            const float at = town_clock() + seconds;
            set_town_clock(at);
            if (it->outgoing) it->outgoing->set_time(at);
            else if (it->incoming) it->incoming->set_time(at);
            break;
        }
        return;
    }
    DialogPageSpot::on_update(seconds);
    if (person_name_.empty()) return;

    if (play_time_ > 0.0f) {
        play_time_ -= seconds;
        // After the switch both emotions are equal, so it happens once per timed emotion. A step
        // longer than the play time switches there and back in the same update.
        if (emotion_ != timed_emotion_) switch_emotion(timed_emotion_, start_morph_time_);
        if (play_time_ < 0.0f) {
            play_time_ = 0.0f;
            switch_emotion(rest_emotion_, end_morph_time_);
        }
    }
    // An invisible person's clock stands still, as does that of one without an idle animation.
    if (idle_ && alpha() > 0.0f) {
        clock_ = town_clock() + seconds;
        set_town_clock(clock_);
    }
    if (!talking_) {
        // True means there is no voice left to start, which keeps a silent person from playing one
        // below.
        sound_started_ = true;
        talk_clock_ = 0.0f;
        talk_remaining_ = 0.0f;
    }
    if (use_sounds_) {
        // The voice waits until the person is fully opaque and is started once.
        if (alpha() == 1.0f && !sound_started_) {
            sound_handle_ = quill::kestrel::play_sound(sound_id_, false);
            sound_started_ = true;
        }
        // Once the voice has ended the clock is put back to 0 in every update, so the figure rests
        // at the start of its animation.
        if (sound_started_ && sound_handle_ && !quill::kestrel::is_sound_playing(sound_handle_)) {
            set_town_clock(0.0f);
            clock_ = 0.0f;
        } else if (sound_handle_ && alpha() == 1.0f) {
            talk_clock_ += seconds;
        }
    }
    // 0 marks a talk clock not yet running; it takes over the idle time.
    if (talking_ && alpha() == 1.0f && talk_clock_ == 0.0f) talk_clock_ = clock_;
    if (talk_ && alpha() == 1.0f && talk_remaining_ > 0.0f) {
        talk_clock_ += seconds;
        talk_remaining_ -= seconds;
    }
    // The talk ran out in this step, as when 0.1 seconds are left and 0.25 pass. The idle
    // animation goes on from the time the talk clock has reached.
    if (talk_remaining_ < 0.0f) {
        talk_remaining_ = 0.0f;
        clock_ = talk_clock_;
        set_town_clock(clock_);
    }
    // Done once, as soon as an idle animation is there, so later changes of the dimensions are not
    // overwritten. A frame from 10.2 to 210.6 gives a width of 200.
    if (!size_applied_ && idle_) {
        const quill::kestrel::a3d::FrameBox box = idle_->dimensions(0.0f);
        own_holder_->set_dimensions(Dimensions(person_round(box.right - box.left), person_round(box.bottom - box.top)));
        size_applied_ = true;
    }
}

void DialogPageAnimationPersonSV::draw_render(Brio::Graphics& g, quill::kestrel::a3d::AnimationRender& render, int left,
                                              int top, int width, const Point& offset, float scale, int alpha_byte) {
    // A mirrored picture is placed from the right edge of the box: with left 100, width 200 and
    // offset 20, x is 280 instead of 80.
    const int x = mirrored_ ? left + width - offset.x : left - offset.x;
    render.scale = scale;
    render.set_mirrored(mirrored_);
    render.set_position(static_cast<float>(x), static_cast<float>(top - offset.y));
    // The render is kept between frames, so its colour is put back after the opacity has been
    // applied.
    const Brio::Color before = render.color();
    render.set_color(255, 255, 255, alpha_byte);
    render.render(g);
    render.set_color(before.GetRed(), before.GetGreen(), before.GetBlue(), before.GetAlpha());
}

void DialogPageAnimationPersonSV::on_draw(Brio::Graphics& g) {
    if (!morphs_.empty()) {
        for (const MorphRecord& record : morphs_) {
            // With 0.3 of 0.5 seconds left the part is 0.6: the old look is drawn at alpha 153 and
            // the new one at 102. A total of 0 shows the new look fully.
            const float g_part = record.total > 0.0f ? record.remaining / record.total : 0.0f;
            if (record.outgoing)
                draw_render(g, *record.outgoing, record.left, record.top, record.width, idle_offset_, record.scale,
                            person_round(255.0f * g_part));
            if (record.incoming)
                draw_render(g, *record.incoming, position().x, position().y, width_, idle_offset_, scale(),
                            person_round(255.0f * (1.0f - g_part)));
        }
        return;
    }
    if (person_name_.empty() || !(alpha() > 0.0f)) return;
    // Read again from the town, which may hold a newer time than this person's last update.
    clock_ = town_clock();
    if (snapshot_)
        quill::kestrel::draw_image_with_alpha(snapshot_.get(), &g, position().x, position().y, 1.0f - alpha(), 0);
    // Emotion switches only release the animations, so the new ones have to be fetched before
    // drawing.
    load_animations();
    draw_person_animation(g);
}

void DialogPageAnimationPersonSV::draw_person_animation(Brio::Graphics& g) {
    quill::kestrel::a3d::AnimationRender* render = nullptr;
    Point offset;
    // The talk animation needs full opacity; during a fade the idle one is drawn even while talk
    // time is left.
    if (talk_render_ && talk_remaining_ > 0.0f && alpha() >= 1.0f) {
        render = talk_render_.get();
        offset = talk_offset_;
    } else if (idle_render_ && alpha() > 0.0f) {
        render = idle_render_.get();
        offset = idle_offset_;
    }
    // Neither animation could be loaded, so there is nothing to draw.
    if (!render) return;
    render->set_time(clock_);
    draw_render(g, *render, position().x, position().y, width_, offset, scale(), person_alpha_byte(alpha()));
}

}  // namespace sun_vale
