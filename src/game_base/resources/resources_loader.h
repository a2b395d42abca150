// Named resources of one folder tree: loaded one per step in name order or at first use, with
// sound and music users counted across every loader of the process.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "game_base/resources/resources_walker.h"

namespace Brio {
class Font;
class Image;
}  // namespace Brio

namespace quill::kestrel::a3d {
class Animation;
}

namespace quill::kestrel_game {

class ResourcesLoader {
public:
    // One loaded file. Several names may share a record; the last holder going releases what
    // it loaded (sounds and music through the process-wide user counts).
    struct ResourceData {
        ResourceData() = default;
        ResourceData(const ResourceData&) = delete;
        ResourceData& operator=(const ResourceData&) = delete;
        ~ResourceData();

        std::string name;
        std::int32_t type = ResourcesWalker::other;
        bool delay_load = false;
        std::string path;
        boost::shared_ptr<Brio::Image> image;
        boost::shared_ptr<kestrel::a3d::Animation> animation;
        boost::shared_ptr<Brio::Font> font;
        int sound_id = -1;
        int music_id = -1;

        // Nothing of it is loaded yet.
        bool is_empty() const;
    };
    using RecordPtr = boost::shared_ptr<ResourceData>;

    ResourcesLoader();
    virtual ~ResourcesLoader();
    ResourcesLoader(const ResourcesLoader&) = delete;
    ResourcesLoader& operator=(const ResourcesLoader&) = delete;

    // Takes the walker's entries: entries of one path share a record; names not listed stay.
    // The steps then start again from the first name.
    void load_list(const ResourcesWalker& walker);
    // Handles one record; true while records remain. A failed load removes its name.
    bool load_next();
    // Loads the record by its type (other: nothing).
    void load_resource(ResourceData& record);

    // Lookups take any letter case; a delay-loaded record is loaded now. Empty (or -1) for an
    // unknown name and for a record whose step has not come yet.
    boost::shared_ptr<Brio::Image> image(const std::string& name);
    boost::shared_ptr<kestrel::a3d::Animation> animation(const std::string& name);
    boost::shared_ptr<Brio::Font> font(const std::string& name);
    int sound_id(const std::string& name);
    int music_id(const std::string& name);

    void load_if_delayed(const std::string& name);
    bool is_delayed(const std::string& name);
    // Gives the name a fresh delay-loaded record; the old one goes with its last holder.
    void unload(const std::string& name);
    // Every name gets a fresh record and the steps start again from the first name.
    void unload_all();
    void clear();

    bool resource_entry(const std::string& name, ResourcesWalker::Resource& entry);
    void resource_entries(std::vector<ResourcesWalker::Resource>& entries);
    std::string next_name() const;
    std::string last_name() const;
    int loaded_count() const { return loaded_; }
    int resource_count() const { return static_cast<int>(records_.size()); }
    bool is_initialised() const { return initialised_; }
    // The loader takes no lock itself: a caller that steps it on one thread while another looks
    // up or releases takes this around each call.
    std::mutex& queue_lock() { return queue_lock_; }

    // Users of a sound or music id across all loaders (0 when none): for diagnostics and tests.
    static int sound_users(int id);
    static int music_users(int id);

protected:
    virtual void load_image(ResourceData& record);
    virtual void load_animation(ResourceData& record);
    virtual void load_font(ResourceData& record);
    virtual void load_sound(ResourceData& record);
    virtual void load_music(ResourceData& record);

private:
    // The record of a name (lower-cased), loaded now when it waits for its first use.
    RecordPtr lookup(const std::string& name);

    using Records = std::map<std::string, RecordPtr>;
    bool initialised_ = false;
    Records records_;
    int loaded_ = 0;
    Records::iterator next_;
    Records::iterator last_;
    std::mutex queue_lock_;
};

}  // namespace quill::kestrel_game
