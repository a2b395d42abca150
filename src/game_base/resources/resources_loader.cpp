// Named resources of one folder tree.
#include "game_base/resources/resources_loader.h"

#include <cctype>
#include <exception>
#include <mutex>

#include "framework/fonts/font_data.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/log/log_channel.h"

namespace quill::kestrel_game {

namespace {

// The user tables are shared with the adventure layer's preloading thread; one lock each, never
// both held at once, always taken before the sound layer's own.
std::mutex& sound_users_lock() {
    static std::mutex lock;
    return lock;
}
std::mutex& music_users_lock() {
    static std::mutex lock;
    return lock;
}
// Maps a sound id to the number of live records that hold it; an id without users has no entry.
std::map<int, int>& sound_user_table() {
    static std::map<int, int> table;
    return table;
}
std::map<int, int>& music_user_table() {
    static std::map<int, int> table;
    return table;
}

std::string loader_lower(std::string text) {
    // The cast matters because tolower is undefined for a negative char. Record names from the
    // walker are lower-case, so lookups must lower theirs the same way.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Brio::ImageHost& loader_host() {
    static Brio::ImageHost fallback;  // no application: images decode into memory images
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? *host : fallback;
}

}  // namespace

// After a load attempt this is the failure test: load_next drops a record that is still empty. A
// record of type other loads nothing, so its name goes the same way.
bool ResourcesLoader::ResourceData::is_empty() const {
    return !image && !animation && !font && sound_id == -1 && music_id == -1;
}

// Gives back what the record holds. The lock covers both the count and the engine call, so no
// other loader can load the same id between them.
ResourcesLoader::ResourceData::~ResourceData() {
    if (sound_id != -1) {
        std::lock_guard<std::mutex> guard(sound_users_lock());
        auto& table = sound_user_table();
        if (--table[sound_id] <= 0) table.erase(sound_id);
        // The sound layer counts each load as one user and frees the sound with the last.
        kestrel::release_sound(sound_id);
    }
    if (music_id != -1) {
        std::lock_guard<std::mutex> guard(music_users_lock());
        auto& table = music_user_table();
        // Unlike sounds, music is unloaded only by its last user: with two records on one id, the
        // first destructor takes the count from 2 to 1 and the second erases the entry and
        // unloads.
        if (--table[music_id] <= 0) {
            table.erase(music_id);
            kestrel::unload_music(music_id);
        }
    }
    font.reset();
    animation.reset();
    image.reset();
}

// records_ is declared before both iterators, so it exists when they are set. The end iterator of
// a map stays valid through inserts and erases.
ResourcesLoader::ResourcesLoader() : next_(records_.end()), last_(records_.end()) {}

ResourcesLoader::~ResourcesLoader() = default;

int ResourcesLoader::sound_users(int id) {
    std::lock_guard<std::mutex> guard(sound_users_lock());
    // Uses find because operator[] would add a zero entry for an id that was only asked about.
    const auto found = sound_user_table().find(id);
    return found == sound_user_table().end() ? 0 : found->second;
}

int ResourcesLoader::music_users(int id) {
    std::lock_guard<std::mutex> guard(music_users_lock());
    const auto found = music_user_table().find(id);
    return found == music_user_table().end() ? 0 : found->second;
}

// Sharing works through by_path, which lives for this call only, so records from an earlier list
// are not joined. The first entry of a path fixes the record's name, type and delay flag. When a
// name comes twice, the later entry wins.
void ResourcesLoader::load_list(const ResourcesWalker& walker) {
    std::map<std::string, RecordPtr> by_path;
    for (const ResourcesWalker::Resource& entry : walker.resources()) {
        RecordPtr& record = by_path[entry.path];
        if (!record) {
            record.reset(new ResourceData);
            record->name = entry.name;
            record->path = entry.path;
            record->type = entry.type;
            record->delay_load = entry.delay_load;
        }
        records_[entry.name] = record;
    }
    next_ = records_.begin();
    last_ = records_.end();
    initialised_ = true;
}

// Each call settles the record at next_: it is loaded, passed over, or removed. last_ moves only
// when the record stays, so after a failure it still points at the previous good one.
bool ResourcesLoader::load_next() {
    if (next_ == records_.end()) return false;
    const RecordPtr record = next_->second;
    // A record that is already filled, through another name sharing it or through an earlier
    // lookup, is not loaded again but only counted.
    if (!record->delay_load && record->is_empty()) {
        load_resource(*record);
        // A font that failed is no font: it goes like every other failed record.
        if (record->is_empty()) {
            // erase hands back the following iterator; next_ itself is invalid after it and must
            // not be incremented.
            next_ = records_.erase(next_);
            return next_ != records_.end();
        }
    }
    // Delayed records count here too, although nothing of them has been read.
    ++loaded_;
    last_ = next_;
    ++next_;
    return next_ != records_.end();
}

void ResourcesLoader::load_resource(ResourceData& record) {
    switch (record.type) {
    case ResourcesWalker::image: load_image(record); break;
    case ResourcesWalker::animation: load_animation(record); break;
    case ResourcesWalker::font: load_font(record); break;
    case ResourcesWalker::sound: load_sound(record); break;
    case ResourcesWalker::music: load_music(record); break;
    default: break;
    }
}

void ResourcesLoader::load_image(ResourceData& record) {
    // The shared pointer takes ownership of the returned image. A null result leaves the record
    // empty, which load_next treats as a failure.
    record.image.reset(loader_host().ImageFromFile(record.path, true));
}

void ResourcesLoader::load_animation(ResourceData& record) {
    try {
        record.animation = kestrel::a3d::load_animation(record.path);
    } catch (const std::exception& error) {
        // A broken file costs only this one resource: the exception stops here and the empty
        // pointer reports the failure to load_next.
        log_error().open() << "can't load animation " << record.path << ": " << error.what() << '\n';
        record.animation.reset();
    }
}

void ResourcesLoader::load_font(ResourceData& record) {
    // A descriptor that failed gives no font: a half-made one would draw nothing and hide the
    // failure from the step that removes failed records.
    boost::shared_ptr<Brio::ImageFont> font(new Brio::ImageFont(Brio::ImageHost::GetProcessHost(), record.path));
    if (font->mFontData && font->mFontData->mInitialized) {
        record.font = font;
    } else {
        log_error().open() << "can't load font: " << record.path << '\n';
        record.font.reset();
    }
}

void ResourcesLoader::load_sound(ResourceData& record) {
    std::lock_guard<std::mutex> guard(sound_users_lock());
    record.sound_id = kestrel::load_sound(record.path, true);
    // A failed load is not counted, which matches the destructor skipping -1.
    if (record.sound_id != -1) ++sound_user_table()[record.sound_id];
}

void ResourcesLoader::load_music(ResourceData& record) {
    // Held across load and count: otherwise another record's destructor could take the count to
    // zero and unload this id before the new user is entered.
    std::lock_guard<std::mutex> guard(music_users_lock());
    record.music_id = kestrel::load_music(record.path);
    if (record.music_id != -1) ++music_user_table()[record.music_id];
}

// Shared by the typed lookups and load_if_delayed. A record that is not delayed is returned as it
// is, even when its step has not come and it is still empty.
ResourcesLoader::RecordPtr ResourcesLoader::lookup(const std::string& name) {
    const auto found = records_.find(loader_lower(name));
    if (found == records_.end()) return RecordPtr();
    const RecordPtr record = found->second;
    if (record->delay_load) {
        // Cleared before the load, so a delayed file that fails is not tried again at each lookup;
        // its name stays with an empty record.
        record->delay_load = false;
        load_resource(*record);
    }
    return record;
}

boost::shared_ptr<Brio::Image> ResourcesLoader::image(const std::string& name) {
    const RecordPtr record = lookup(name);
    // The caller shares ownership, so the image outlives an unload for as long as the caller keeps
    // the pointer.
    return record ? record->image : boost::shared_ptr<Brio::Image>();
}

boost::shared_ptr<kestrel::a3d::Animation> ResourcesLoader::animation(const std::string& name) {
    const RecordPtr record = lookup(name);
    return record ? record->animation : boost::shared_ptr<kestrel::a3d::Animation>();
}

boost::shared_ptr<Brio::Font> ResourcesLoader::font(const std::string& name) {
    const RecordPtr record = lookup(name);
    return record ? record->font : boost::shared_ptr<Brio::Font>();
}

int ResourcesLoader::sound_id(const std::string& name) {
    const RecordPtr record = lookup(name);
    // The id is a plain number and does not count as a user; it is good only while some record
    // still holds it.
    return record ? record->sound_id : -1;
}

int ResourcesLoader::music_id(const std::string& name) {
    const RecordPtr record = lookup(name);
    return record ? record->music_id : -1;
}

void ResourcesLoader::load_if_delayed(const std::string& name) { lookup(name); }

bool ResourcesLoader::is_delayed(const std::string& name) {
    const auto found = records_.find(loader_lower(name));
    return found != records_.end() && found->second->delay_load;
}

// Replaces the record under this name alone; other names that shared the old one keep it. A later
// lookup then loads a second copy for this name. Iterators stay valid because only the mapped
// value changes.
void ResourcesLoader::unload(const std::string& name) {
    const auto found = records_.find(loader_lower(name));
    if (found == records_.end() || found->second->delay_load) return;
    RecordPtr fresh(new ResourceData);
    fresh->name = found->second->name;
    fresh->type = found->second->type;
    fresh->path = found->second->path;
    fresh->delay_load = true;
    found->second = fresh;
}

// Each name gets a record of its own here, so sharing by path ends. The current delay flag is
// copied, so a delayed resource that was already used is loaded by the next round of steps.
void ResourcesLoader::unload_all() {
    for (auto& entry : records_) {
        RecordPtr fresh(new ResourceData);
        fresh->name = entry.first;
        fresh->type = entry.second->type;
        fresh->path = entry.second->path;
        fresh->delay_load = entry.second->delay_load;
        entry.second = fresh;
    }
    next_ = records_.begin();
    last_ = records_.end();
    loaded_ = 0;
}

void ResourcesLoader::clear() {
    records_.clear();
    loaded_ = 0;
    // clear invalidates iterators to the erased records, so both are set back to end.
    next_ = records_.end();
    last_ = records_.end();
    initialised_ = false;
}

bool ResourcesLoader::resource_entry(const std::string& name, ResourcesWalker::Resource& entry) {
    const auto found = records_.find(loader_lower(name));
    if (found == records_.end()) return false;
    entry.type = found->second->type;
    // The name comes from the map key, since a shared record carries only the name of its first
    // entry. Reading an entry does not load a delayed record.
    entry.name = found->first;
    entry.path = found->second->path;
    entry.delay_load = found->second->delay_load;
    return true;
}

void ResourcesLoader::resource_entries(std::vector<ResourcesWalker::Resource>& entries) {
    entries.clear();
    for (const auto& record : records_) {
        ResourcesWalker::Resource entry;
        entry.type = record.second->type;
        entry.name = record.first;
        entry.path = record.second->path;
        entry.delay_load = record.second->delay_load;
        entries.push_back(entry);
    }
}

std::string ResourcesLoader::next_name() const { return next_ == records_.end() ? std::string() : next_->first; }

std::string ResourcesLoader::last_name() const { return last_ == records_.end() ? std::string() : last_->first; }

}  // namespace quill::kestrel_game
