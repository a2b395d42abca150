// The soundscape of a screen.
#include "farm/screens/ambient_audio_player.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <tuple>
#include <vector>

#include "kestrel/designer/property_wnd.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/assertion.h"
#include "quill/log/log_channel.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_manager.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"
#include "quill/properties/property_view_holder.h"
#include "quill/properties/value_text.h"

namespace sun_vale {

namespace {

namespace props = quill::properties;

// Plays a screen's sounds and music from a list in the properties, either one after another with
// pauses or each at random times. start binds the properties, whose updaters set the mode and
// build the entries, and then begins the schedule. update moves clock_ on and plays what has come
// due; stop_all silences and releases everything. An entry is only data until play first needs it
// and makes its sound or music unit. Before start the mode is 0, and update does no more than move
// the clock.
quill::LogChannel& ambient_log() {
    // The channel is never deleted, so it can still be written to while other static objects are
    // being destroyed.
    static quill::LogChannel* channel = new quill::LogChannel("Main.AmbientAudioPlayer", quill::kLogInfo, 0);
    return *channel;
}

// Cuts to 0..1 first and then rounds to the nearest percent: 0.256 becomes 25.6 + 0.5 and is cut
// to 26, while 1.7 gives 100.
int volume_percent(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * 100.0f + 0.5f); }

// Writes the text into the node's own property, which runs its updaters again.
void write_back(props::Properties* node, const char* key, const std::string& text) {
    // Nothing is written when the node or the property is missing, so a caller must set its own
    // fallback value as well.
    if (!node) return;
    if (props::Property* property = node->find_property(key)) property->set_value(text);
}

// The bare file name the designer shows for an entry.
std::string caption_of(std::string path) {
    // Folders go before the extension, so a dot in a folder's name isn't taken for one. Only the
    // last dot counts: "data/wind.low.ogg" becomes "wind.low".
    std::size_t cut = path.rfind('/');
    if (cut != std::string::npos) path.erase(0, cut + 1);
    cut = path.rfind('\\');
    if (cut != std::string::npos) path.erase(0, cut + 1);
    cut = path.rfind('.');
    if (cut != std::string::npos) path.erase(cut);
    return path;
}

void show_caption(const quill::kestrel::KestrelPropertyHolder& holder, const std::string& caption,
                  std::int32_t colour) {
    props::PropertyWndStyleHolder* styles = props::property_wnd_style_holder();
    // With no style holder the call ends here, before it asks for the designer's window.
    if (!styles) return;
    styles->set_style(holder.name(), props::ViewInfo(caption, colour, false, false, false, false, 0, false));
    quill::kestrel::PropertyWnd::instance().update_holder(holder.name());
}

constexpr std::int32_t kPlayingColour = 0x9600;

}  // namespace

// --- units ---

SoundAmbient::~SoundAmbient() {
    // Only stops the sound. Releasing it is left to unload, which the owner must call before it
    // lets the unit go.
    if (handle_) stop();
}

void SoundAmbient::load(const std::string& path) { sound_id_ = quill::kestrel::load_sound(path, true); }

void SoundAmbient::unload() {
    // -1 stands for nothing loaded; setting it back below lets unload be called twice without
    // releasing the sound twice.
    if (sound_id_ == -1) return;
    quill::kestrel::release_sound(sound_id_);
    sound_id_ = -1;
}

void SoundAmbient::update(float /*seconds*/) {
    if (fade_step_ <= 0 || !handle_) return;
    const double volume = quill::kestrel::sound_volume(handle_) - fade_step_;
    if (volume <= 0) {
        stop();
    } else {
        quill::kestrel::set_sound_volume(handle_, volume);
    }
}

bool SoundAmbient::play() {
    handle_ = quill::kestrel::play_sound(sound_id_, false);
    // A handle of 0 means the sound didn't start, and it makes stop and set_volume do nothing.
    return handle_ != 0;
}

void SoundAmbient::stop() {
    if (!handle_) return;
    quill::kestrel::stop_sound(handle_);
    handle_ = 0;
}

void SoundAmbient::set_volume(float volume) {
    if (handle_) quill::kestrel::set_sound_volume_percent(handle_, volume_percent(volume));
}

bool SoundAmbient::is_playing() { return quill::kestrel::is_sound_playing(handle_); }

MusicAmbient::~MusicAmbient() {
    if (music_id_ != -1) stop();
}

void MusicAmbient::load(const std::string& path) { music_id_ = quill::kestrel::load_music(path); }

void MusicAmbient::unload() {
    // The id is the only thing the other methods work through. Once it is -1 they all do nothing,
    // so music must be stopped before it is unloaded.
    if (music_id_ == -1) return;
    quill::kestrel::unload_music(music_id_);
    music_id_ = -1;
}

bool MusicAmbient::play() {
    if (music_id_ == -1) return false;
    quill::kestrel::play_music(music_id_, 0, true);
    // Tells that the music was asked to play, not that it is heard; is_playing asks the engine.
    return true;
}

void MusicAmbient::stop() {
    if (music_id_ != -1) quill::kestrel::stop_music(music_id_);
}

void MusicAmbient::set_volume(float volume) {
    if (music_id_ != -1) quill::kestrel::set_music_song_volume(music_id_, volume_percent(volume));
}

void MusicAmbient::fade_out(double speed) {
    if (music_id_ != -1) quill::kestrel::fade_out_music(music_id_, true, speed);
}

bool MusicAmbient::is_playing() { return music_id_ != -1 && quill::kestrel::is_music_playing(music_id_); }

// --- entries ---

void AmbientAudioInfo::set_type(const std::string& text) {
    if (text == "sound") {
        type = 0;
    } else if (text == "music") {
        type = 1;
    } else {
        // An unknown text, the empty one included, is corrected in the property itself. That runs
        // the updater again with "sound", which takes the first branch, so the nesting ends there.
        write_back(holder ? holder->node() : nullptr, "type", "sound");
        type = 0;  // also when the node is gone and nothing was written
    }
}

std::pair<float, float> parse_interval(const std::string& text) {
    // The whole text is passed for the low end, so text_to_float has to stop at the semicolon. "2;
    // 5" gives 2 and 5, while "3" alone gives 3 and 0; the two ends are not put in order.
    const float low = props::text_to_float(text);
    const std::size_t semicolon = text.find(';');
    const float high = semicolon == std::string::npos ? 0.0f : props::text_to_float(text.substr(semicolon + 1));
    return {low, high};
}

// --- the player ---

class AmbientAudioPlayer::Impl : public quill::kestrel::KestrelPropertyHolder {
public:
    Impl(const std::string& path, const std::string& manager_id)
        : KestrelPropertyHolder(path, manager_id), path_(path), manager_id_(manager_id) {}

    void start() {
        // Keeps set_mode and set_audio_count from beginning a schedule while the document is being
        // read. The one call at the end then begins it with both mode and entries known; otherwise
        // the first entry could be started twice.
        started_ = false;
        if (bound_) {
            // The updaters are in place: read the document again without adding more of them.
            set_mode(get_string("type", "sequence"));
            set_audio_count(get_int("audio_count", 0));
        } else {
            if (props::property_selecters())
                props::set_selecter(name(), "type",
                                    props::make_strings_selecter("sequence; random", false, false, false));
            get_string("type", "sequence",
                       props::make_property_value_updater<const std::string&>(
                           [this](const std::string& text) { set_mode(text); }));
            int count = 0;
            // Only a document without "audio_count" has its entry nodes counted; a count that is
            // written there wins, even when it differs from the nodes.
            if (node() && !node()->find_property("audio_count")) count = count_entry_nodes();
            get_int("audio_count", count,
                    props::make_property_value_updater<int>([this](int value) { set_audio_count(value); }));
            bound_ = true;
        }
        started_ = true;
        begin_schedule();
    }

    void update(float seconds) {
        // The clock runs in every mode, since all the start times and pauses below are compared
        // with it.
        clock_ += seconds;
        if (mode_ == 1) {
            update_sequence();
        } else if (mode_ == 2) {
            update_random();
        }
    }

    // Mode, clock and property bindings stay, so start can follow and build the list again.
    void stop_all() {
        for (const auto& entry : entries_) {
            // The unit is made at the first play, so an entry that was never played has nothing to
            // stop or release.
            if (!entry->audio) continue;
            // Stop comes before unload, which for music drops the id that stop works with.
            entry->audio->stop();
            entry->audio->unload();
            // The caption is cleared while the holder is still there to give its name.
            if (entry->holder) show_caption(*entry->holder, std::string(), 0);
            entry->holder.reset();
        }
        entries_.clear();
        // Nothing is left to point into.
        position_.reset();
        sequence_end_ = 0;
    }

    std::size_t entry_count() const { return entries_.size(); }

private:
    // A designer's switch of a running player starts the new schedule.
    void set_mode(const std::string& text) {
        const int previous = mode_;
        if (text == "sequence") {
            mode_ = 1;
        } else if (text == "random") {
            mode_ = 2;
        } else {
            write_back(node(), "type", "sequence");
            mode_ = 1;
        }
        // Setting the same mode again leaves the running schedule alone.
        if (started_ && mode_ != previous) begin_schedule();
    }

    // Entry nodes numbered from 1 up to the first gap.
    int count_entry_nodes() const {
        props::PropertyManager* documents = quill::kestrel::manager(manager_id_);
        if (!documents) return 0;
        // Nodes audio.1, audio.2 and audio.4 give 2: the loop ends with n at 3, the first number
        // not found.
        int n = 1;
        while (documents->find_node(entry_path(n))) ++n;
        return n - 1;
    }

    std::string entry_path(int n) const { return path_ + "/audio." + std::to_string(n); }

    // A changed count rebuilds the list: the entries are read afresh instead of appended to
    // the old ones, and a running player starts its schedule again.
    void set_audio_count(int count) {
        // The old units are silenced and released before the list is refilled. A count of 0 or
        // less leaves it empty.
        stop_all();
        for (int i = 1; i <= count; ++i) {
            auto entry = std::make_unique<AmbientAudioInfo>();
            // The holder is stored in the entry before binding because set_type writes a corrected
            // type back through it.
            entry->holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(entry_path(i), manager_id_);
            bind_audio(*entry->holder, *entry);
            // Only the pointer moves into the list. The entry itself stays where it was, so the
            // references its updaters took in bind_audio still hold.
            entries_.push_back(std::move(entry));
        }
        if (started_) begin_schedule();
    }

    // The updaters write straight into the entry, so a property changed later reaches it without a
    // rebuild. A new pause or interval counts from the next time it is read.
    static void bind_audio(quill::kestrel::KestrelPropertyHolder& holder, AmbientAudioInfo& entry) {
        holder.get_string("path", "", props::make_value_updater(&entry.path));
        holder.get_float("pause", 0.0f, props::make_value_updater(&entry.pause));
        holder.get_string("start_delay_interval", "0; 0",
                          props::make_property_value_updater<const std::string&>([&entry](const std::string& text) {
                              std::tie(entry.start_delay_min, entry.start_delay_max) = parse_interval(text);
                          }));
        holder.get_string("time_interval", "0; 0",
                          props::make_property_value_updater<const std::string&>([&entry](const std::string& text) {
                              std::tie(entry.time_interval_min, entry.time_interval_max) = parse_interval(text);
                          }));
        if (props::property_selecters())
            props::set_selecter(holder.name(), "type",
                                props::make_strings_selecter("sound; music", false, false, false));
        holder.get_string("type", "",
                          props::make_property_value_updater<const std::string&>(
                              [&entry](const std::string& text) { entry.set_type(text); }));
    }

    // Sequence: the first entry plays now. Random: every entry's first time is drawn from its
    // start delay, counted from now.
    void begin_schedule() {
        // The sequence takes front() below, which an empty list doesn't have.
        if (entries_.empty()) return;
        if (mode_ == 1) {
            position_ = 0;
            play(*entries_.front());
            // Forgets a pause left from an earlier schedule, so the next one is measured from the
            // end of this entry.
            sequence_end_ = 0;
        } else if (mode_ == 2) {
            // With the clock at 10 and a start delay of 2 to 5, the first play falls between 12
            // and 15. Nothing is played here; update_random does that once the time has come.
            for (const auto& entry : entries_)
                entry->next_start_time =
                    clock_ + quill::kestrel::effects_random_float(entry->start_delay_min, entry->start_delay_max);
        }
    }

    void update_sequence() {
        // Without a position no sequence has begun, or the list has been emptied since.
        if (!position_ || *position_ >= entries_.size()) return;
        AmbientAudioInfo& current = *entries_[*position_];
        // While the entry is heard, its pause has not started. One that failed to play counts as
        // ended, so it doesn't hold up the sequence.
        if (current.audio && current.audio->is_playing()) return;
        // Set once, at the first update that finds the entry silent. With the clock at 20 and a
        // pause of 3, the next entry starts at the first update that reaches 23; with a pause of 0
        // it starts in this same call.
        if (sequence_end_ == 0) sequence_end_ = clock_ + current.pause;
        if (sequence_end_ > clock_) return;
        sequence_end_ = 0;
        // Wraps from the last entry to the first. A list of one gives (0 + 1) % 1 = 0 and repeats
        // itself.
        position_ = (*position_ + 1) % entries_.size();
        play(*entries_[*position_]);
    }

    void update_random() {
        for (const auto& entry : entries_) {
            // Every entry has its own time, so several can start in one update.
            if (entry->next_start_time > clock_) continue;
            // Kept for the log, as the entry's own value is replaced before the line is written.
            const float due = entry->next_start_time;
            play(*entry);
            // Drawn from the current clock, not from the due time, so a late update causes no
            // burst of missed plays. Due at 5, played at 5.5 with 2 drawn, the entry comes next at
            // 7.5.
            entry->next_start_time =
                clock_ + quill::kestrel::effects_random_float(entry->time_interval_min, entry->time_interval_max);
            ambient_log().open() << "Playing " << entry->path << ", time: " << due
                                 << ", next_time: " << entry->next_start_time << '\n';
        }
    }

    bool play(AmbientAudioInfo& entry) {
        // Made once and reused by later plays. A path or type changed after that isn't heard until
        // the list is rebuilt.
        if (!entry.audio) create_audio(entry);
        if (props::property_wnd_style_holder()) {
            // All captions are written anew, which takes the mark off the entry played before. In
            // random mode several entries may sound, but only the latest one is marked.
            for (const auto& other : entries_) {
                if (!other->holder) continue;
                const bool playing = other.get() == &entry;
                show_caption(*other->holder, caption_of(other->path) + (playing ? "(playing)" : ""),
                             playing ? kPlayingColour : 0);
            }
        }
        return entry.audio->play();
    }

    static void create_audio(AmbientAudioInfo& entry) {
        if (entry.type == 0) {
            entry.audio = std::make_shared<SoundAmbient>();
        } else if (entry.type == 1) {
            entry.audio = std::make_shared<MusicAmbient>();
        } else {
            // set_type leaves only 0 or 1, so this catches a type that was set some other way.
            quill::raise_runtime_error(QUILL_HERE, "Attempt to create audio not known type");
        }
        // Paths in the properties are relative to "data/": "ambient/wind.ogg" is loaded as
        // "data/ambient/wind.ogg".
        entry.audio->load("data/" + entry.path);
    }

    std::string path_;
    std::string manager_id_;
    // 0 none yet, 1 sequence, 2 random.
    int mode_ = 0;
    // Each entry keeps its place, since its property updaters point at it.
    std::vector<std::unique_ptr<AmbientAudioInfo>> entries_;
    // The entry of the sequence now playing or pausing; empty until a sequence begins and again
    // after stop_all.
    std::optional<std::size_t> position_;
    // 0 while not set.
    float sequence_end_ = 0;
    // Seconds added up over all updates. It isn't set back by start or stop, so times are always
    // taken relative to it.
    float clock_ = 0;
    bool started_ = false;
    // Set after the first start and never cleared, since the updaters stay with the holder for its
    // whole life.
    bool bound_ = false;
};

AmbientAudioPlayer::AmbientAudioPlayer(const std::string& property_path, const std::string& manager_id)
    : impl_(std::make_unique<Impl>(property_path, manager_id)) {}

// The units' own destructors only stop playback, so stop_all is needed here to release the loaded
// sounds and music.
AmbientAudioPlayer::~AmbientAudioPlayer() { impl_->stop_all(); }

void AmbientAudioPlayer::start() { impl_->start(); }
void AmbientAudioPlayer::update(float seconds) { impl_->update(seconds); }
void AmbientAudioPlayer::stop() { impl_->stop_all(); }
std::size_t AmbientAudioPlayer::entry_count() const { return impl_->entry_count(); }

}  // namespace sun_vale
