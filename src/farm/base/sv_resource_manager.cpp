// The farm game's resource manager.
#include "farm/base/sv_resource_manager.h"

#include <boost/smart_ptr/shared_ptr.hpp>

#include <algorithm>
#include <cstddef>

#include "farm/base/creature_animation_set.h"
#include "farm/base/game_config_values.h"
#include "farm/base/sv_resources_loader.h"
#include "framework/services/pak_interface.h"
#include "kestrel/config/config_value.h"
#include "kestrel/config/data_path.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/xml/document.h"
#include "platform/os/file_system.h"
#include "platform/random.h"
#include "platform/text/conversion.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/wide_to_narrow.h"

namespace sun_vale {

namespace {

namespace xml = quill::kestrel::xml;

// These two texts are both the "type" values recognised in the group lists and the ones noted for
// the write-back, so changing one affects reading and writing alike.
constexpr char kImageType[] = "image";
constexpr char kAnimationType[] = "a3d_animation";

// Released with the process's other static objects, which runs the write-back at exit.
std::shared_ptr<SVResourceManager>& instance_handle() {
    static std::shared_ptr<SVResourceManager> handle;
    return handle;
}

// A handle that leaves the object to its owner (the skin).
template <class T>
boost::shared_ptr<T> borrowed(T* object) {
    // The deleter does nothing, so the handle does not keep the object alive and must not be used
    // after its owner has destroyed it.
    return boost::shared_ptr<T>(object, [](T*) {});
}

// A handle over an object the threaded manager holds: the manager's pointer rides along, so the
// manager counts the game's holders among its own.
template <class T>
boost::shared_ptr<T> shared_with_manager(std::shared_ptr<T> held) {
    // Taken before `held` is moved into the deleter, which would leave it empty.
    T* object = held.get();
    // Without this a null object would still get a count and a deleter; an empty handle is
    // returned instead.
    if (!object) return boost::shared_ptr<T>();
    // The deleter owns the manager's pointer and lets go of it when the last copy of the returned
    // handle is gone, not earlier.
    return boost::shared_ptr<T>(object, [held = std::move(held)](T*) mutable { held.reset(); });
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Changes A to Z and leaves other bytes alone whatever the locale, so keys do not depend on the
// system's language.
char to_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower_case(const std::string& text) {
    std::string out = text;
    std::transform(out.begin(), out.end(), out.begin(), to_lower);
    return out;
}

// A missing attribute and an empty one both come back as an empty text; callers that must tell
// them apart test with is_entry first.
std::string narrow_attribute(const xml::Node& node, const char* name) {
    const xml::Attribute* attribute = node.attribute(name);
    return attribute ? quill::wide_to_narrow(attribute->second) : std::string();
}

// An entry names its resource by "filename" and its kind by "type"; one without either is no
// entry: it stays in the document but is neither queued nor counted.
bool is_entry(const xml::Node& node) { return node.attribute("filename") && node.attribute("type"); }

// Uses the same form as names requested at run time, so a list entry and a request for the same
// file compare equal.
std::string entry_key(const xml::Node& node) {
    return SVResourceManager::resource_key(narrow_attribute(node, "filename"));
}

// The group's section of a list document, or null.
xml::NodePtr group_section(const xml::Document* document, const std::string& group) {
    // A group's entries sit in a child of "root" named exactly like the group: for "bugs",
    // root/bugs. The first such child is taken.
    if (!document || group.empty()) return nullptr;
    const xml::NodePtr root = xml::find_node(document->roots, "root");
    if (!root) return nullptr;
    for (const xml::NodePtr& child : root->children)
        if (child && child->name == group) return child;
    return nullptr;
}

// Later entries naming a resource already listed go; the first stays.
void remove_duplicate_entries(const xml::NodePtr& section) {
    if (!section) return;
    std::set<std::string> seen;
    auto& children = section->children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [&seen](const xml::NodePtr& child) {
                                      // insert reports false for a key already seen, which marks
                                      // the entry for removal. Null children and nodes that are no
                                      // entries are kept. `seen` is captured by reference because
                                      // the algorithm may copy the predicate.
                                      return child && is_entry(*child) && !seen.insert(entry_key(*child)).second;
                                  }),
                   children.end());
}

bool list_exists(const std::string& path) {
    // With an archive layer its answer stands; the disk is asked directly when there is none.
    if (PakInterface* pak = GetPakInterface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

}  // namespace

SVResourceManager::SVResourceManager() {
    // The common list is read at construction, but just when it exists; otherwise the group stays
    // unrecorded until somebody asks for it.
    if (list_exists(group_list_path("common"))) group_record("common");
    // The threaded manager takes its loader only when it is made, so the loader goes first.
    thread_resources::set_loader(std::make_shared<SVResourcesLoader>());
    thread_resources::instance();
}

// Runs while the group records still exist; the write-back needs their lists and noted uses.
SVResourceManager::~SVResourceManager() { write_back(); }

SVResourceManager& SVResourceManager::instance() {
    std::shared_ptr<SVResourceManager>& handle = instance_handle();
    // The handle stays empty until the constructor has returned, so nothing run by the constructor
    // may call instance(): it would start building a second manager.
    if (!handle) handle = std::make_shared<SVResourceManager>();
    return *handle;
}

// Drops the static handle, and with the last holder gone the destructor writes back. A later
// instance() call builds a new manager.
void SVResourceManager::release_instance() { instance_handle().reset(); }

std::shared_ptr<ThreadResources> SVResourceManager::threaded() { return thread_resources::instance(); }
bool SVResourceManager::has_instance() { return instance_handle() != nullptr; }

// The one spelling under which a resource is known: outer white space goes, "\" becomes "/" and
// letters are lowered, so " Data\Img\A.png " gives "data/img/a.png". Applying it to a key again
// changes nothing.
std::string SVResourceManager::resource_key(const std::string& name) {
    std::size_t first = 0;
    std::size_t last = name.size();
    while (first < last && is_space(name[first])) ++first;
    while (last > first && is_space(name[last - 1])) --last;
    std::string key = name.substr(first, last - first);
    for (char& c : key) c = c == '\\' ? '/' : to_lower(c);
    return key;
}

std::string SVResourceManager::group_list_path(const std::string& group) {
    return "xml/group_" + group + "_resources.xml";
}

SVResourceManager::ResourceGroup& SVResourceManager::group_record(const std::string& group) {
    auto found = groups_.find(group);
    if (found != groups_.end()) return found->second;
    // The record is made even when the group has no list file, so the file is looked for once and
    // later calls return at the top.
    ResourceGroup& record = groups_[group];
    const std::string path = group_list_path(group);
    if (list_exists(path)) {
        // A broken file reads as an empty document: an empty group (the XML layer logs why).
        record.list = std::make_shared<xml::Document>(path);
        remove_duplicate_entries(group_section(record.list.get(), group));
        // No copy to merge uses into: the write-back would replace the designer's file, which
        // may only need mending, with the uses alone.
        if (record.list->error_text().empty()) {
            // A second document read from the same file: the write-back adds entries to this one,
            // while `list` keeps what was loaded and goes on deciding what the group contains.
            record.recording = std::make_shared<xml::Document>(path);
            remove_duplicate_entries(group_section(record.recording.get(), group));
        }
    }
    return record;
}

// Does not read a list from disk: a group that has not been recorded yet gives no keys. Callers
// that need the list call group_record beforehand.
std::vector<std::string> SVResourceManager::list_keys(const std::string& group) const {
    std::vector<std::string> keys;
    auto found = groups_.find(group);
    if (found == groups_.end()) return keys;
    if (const xml::NodePtr section = group_section(found->second.list.get(), group)) {
        for (const xml::NodePtr& entry : section->children)
            if (entry && is_entry(*entry)) keys.push_back(entry_key(*entry));
    }
    return keys;
}

// Queues the group's resources in two parts: the entries of its list, then the images and
// animations that were requested under its name at run time. A resource in both is queued twice
// with the same priority.
void SVResourceManager::load_group(const std::string& group, int priority) {
    const ResourceGroup& record = group_record(group);
    const std::shared_ptr<ThreadResources> resources = threaded();
    if (const xml::NodePtr section = group_section(record.list.get(), group)) {
        for (const xml::NodePtr& entry : section->children) {
            if (!entry || !is_entry(*entry)) continue;
            // Entries of any other type are passed over here, though list_keys still returns them.
            const std::string type = narrow_attribute(*entry, "type");
            if (type == kImageType) resources->load_resource(entry_key(*entry), thread_resources::image, priority);
            else if (type == kAnimationType)
                resources->load_resource(entry_key(*entry), thread_resources::animation, priority);
        }
    }
    auto images = extra_images_.find(group);
    if (images != extra_images_.end())
        for (const std::string& key : images->second) resources->load_resource(key, thread_resources::image, priority);
    auto animations = extra_animations_.find(group);
    if (animations != extra_animations_.end())
        for (const std::string& key : animations->second)
            resources->load_resource(key, thread_resources::animation, priority);
}

// Forgets the names requested at run time and nothing else: the group's list stays, handles
// already given out stay valid, and the threaded manager is not told.
void SVResourceManager::release_group(const std::string& group) {
    extra_images_.erase(group);
    extra_fonts_.erase(group);
    extra_animations_.erase(group);
}

// Collects the listed keys of the kept groups and hands them over as one set, so a resource shared
// by two groups survives if either is kept. Names requested at run time are not in the set.
void SVResourceManager::leave_groups_except(const std::set<std::string>& kept) {
    std::set<std::string> names;
    for (const std::string& group : kept)
        for (const std::string& key : list_keys(group)) names.insert(key);
    threaded()->leave_all_except(names);
}

bool SVResourceManager::is_group_loaded(const std::string& group) {
    // Makes sure the list has been read; list_keys alone would see an unrecorded group as empty.
    group_record(group);
    return threaded()->all_loaded(list_keys(group));
}

// Covers the images and animations requested at run time, not the group's list and not its fonts.
std::vector<ThreadResources::Request> SVResourceManager::group_resource_records(const std::string& group) {
    std::vector<std::string> keys;
    auto images = extra_images_.find(group);
    if (images != extra_images_.end()) keys.insert(keys.end(), images->second.begin(), images->second.end());
    auto animations = extra_animations_.find(group);
    if (animations != extra_animations_.end())
        keys.insert(keys.end(), animations->second.begin(), animations->second.end());
    if (keys.empty()) return {};
    return threaded()->requests_for(keys);
}

void SVResourceManager::note_resource_use(const std::string& group, const std::string& name, const std::string& type) {
    const std::string key = resource_key(name);
    // Asked before group_record, which adds the group and would make the answer true in each case.
    const bool known = groups_.count(group) != 0;
    ResourceGroup& record = group_record(group);
    // A group first met here is recorded only when it has a list to write the use into.
    if (known || record.recording) record.uses[key] = type;
}

CreatureAnimationSet& SVResourceManager::animation_set(const std::string& kind) {
    // Made on the first request for the kind. The set is held by pointer, so the reference stays
    // good until release_creature_animations or clear destroys it.
    std::unique_ptr<CreatureAnimationSet>& set = creature_sets_[kind];
    if (!set) set = std::make_unique<CreatureAnimationSet>(kind, *this);
    return *set;
}

void SVResourceManager::release_creature_animations() {
    creature_sets_.clear();
    // Queues the "bugs" group again with the leaving priority; going through load_group covers the
    // names requested at run time as well as the list.
    load_group("bugs", kPriorityLeaving);
}

// Leaves the group records and their noted uses in place, so the write-back still has them. The
// font list is emptied too and is scanned again on the next font request.
void SVResourceManager::clear() {
    extra_images_.clear();
    extra_fonts_.clear();
    font_list_.clear();
    extra_animations_.clear();
    creature_sets_.clear();
    loading_animation_.reset();
}

void SVResourceManager::write_back() {
    if (resources_on_need()) return;
    // Designer mode: the designer's value-selecter registry exists.
    const bool designer = quill::properties::property_selecters() != nullptr;
    for (auto& [group, record] : groups_) {
        // Groups without a list file, or with one that could not be parsed, have no copy to write
        // into.
        if (!record.recording) continue;
        const xml::NodePtr section = xml::obtain_node(record.recording->roots, "root/" + group);
        if (!section) continue;
        // Uses are appended behind the designer's entries and duplicates are then removed from the
        // back, so a resource already listed keeps its original entry. Running this twice
        // therefore adds nothing the second time.
        for (const auto& [key, type] : record.uses) {
            const xml::NodePtr entry = xml::add_child(section, "node");
            entry->attributes.emplace("type", platform::text::narrow_to_wide(type));
            entry->attributes.emplace("filename", platform::text::narrow_to_wide(key));
        }
        remove_duplicate_entries(section);
        // Outside designer mode the merge stays in memory and no file is touched.
        if (designer) record.recording->save(group_list_path(group));
    }
}

ImageHandle SVResourceManager::get_image(const std::string& group, const std::string& name) {
    // The skin is asked first and gets the name as written, not the key. An image it supplies is
    // neither added to the group nor noted as a use.
    if (quill::kestrel::Skin* skin = quill::kestrel::skin()) {
        if (Brio::Image* image = skin->load_image(name)) return borrowed(image);
    }
    if (name.empty()) return ImageHandle();
    const std::string key = resource_key(name);
    ImageHandle image = shared_with_manager(threaded()->get_image(key, kPriorityOnDemand));
    // Noted even if no image came back, so a later load_group asks for the name again.
    extra_images_[group].insert(key);
    note_resource_use(group, key, kImageType);
    return image;
}

AnimationHandle SVResourceManager::get_animation(const std::string& group, const std::string& name) {
    if (name.empty()) return AnimationHandle();
    const std::string key = resource_key(name);
    // Unlike get_image this asks no skin; the use is noted before the request, whatever the
    // request gives.
    note_resource_use(group, key, kAnimationType);
    extra_animations_[group].insert(key);
    return threaded()->get_animation(key, kPriorityOnDemand);
}

FontHandle SVResourceManager::get_group_font(const std::string& group, const std::string& path) {
    const std::string key = resource_key(path);
    if (quill::kestrel::Skin* skin = quill::kestrel::skin()) {
        if (Brio::Font* font = skin->find_font(key)) return borrowed(font);
    }
    if (key.empty()) return FontHandle();
    FontHandle font = shared_with_manager(threaded()->get_font(key, kPriorityCritical));
    // A font that failed to load is not remembered for the group, in contrast to images and
    // animations. Font uses are not noted for the write-back either.
    if (font) extra_fonts_[group].insert(key);
    return font;
}

FontHandle SVResourceManager::get_font(const std::string& short_name) {
    // Filled first, so a lookup made before start-up asked for the list still finds the fonts.
    font_list();
    auto listed = font_list_.find(lower_case(short_name));
    if (listed != font_list_.end()) {
        // A listed font that cannot be loaded falls through to the default one instead of giving
        // an empty handle.
        if (FontHandle font = get_group_font("common", listed->second)) return font;
    }
    auto fallback = font_list_.find("default");
    if (fallback == font_list_.end()) {
        // An empty path is stored as the default, so later calls find an entry and ask with an
        // empty key. It also makes an empty list non-empty, which stops font_list from scanning
        // the folders on each call.
        font_list_["default"] = std::string();
        return FontHandle();
    }
    return get_group_font("common", fallback->second);
}

const std::map<std::string, std::string>& SVResourceManager::font_list() {
    // An empty list counts as not scanned yet, which is why clear() is enough to have the folders
    // read again.
    if (font_list_.empty()) {
        scan_font_folder("data/fonts");
        // The language's or the relocated copy; a name found in both takes the second path.
        const std::string localized = quill::kestrel::localize_data_path("data/fonts");
        if (localized != "data/fonts") scan_font_folder(localized);
    }
    return font_list_;
}

void SVResourceManager::scan_font_folder(const std::string& folder) {
    const std::vector<std::string> names = PakFilesMatching(folder + "/*.txt");
    for (const std::string& name : names) {
        const std::size_t dot = name.rfind('.');
        // The key is the lowered file name without its last extension: "Title.Big.txt" is found as
        // "title.big". Assigning replaces an earlier path, so the folder scanned last wins.
        font_list_[lower_case(name.substr(0, dot))] = folder + "/" + name;
    }
}

void SVResourceManager::queue_font(const std::string& path, int priority) {
    threaded()->load_resource(resource_key(path), thread_resources::font, priority);
}

std::string SVResourceManager::loading_animation_path(int index) {
    return "data/load_a3d/load_" + std::to_string(index) + ".a3d";
}

int SVResourceManager::loading_animation_count() const {
    // Read from the configuration on each call, so the count is not cached between draws.
    quill::kestrel::KestrelPropertyHolder loading("root/loading", true);
    // Fewer than one would leave no file to draw from.
    return std::max(1, loading.get_int("anim_count", 1));
}

void SVResourceManager::prefetch_loading_animation() {
    const std::shared_ptr<ThreadResources> resources = threaded();
    // -1 means that nothing has been drawn yet. Otherwise the previous choice is queued again at
    // the replaced priority before a new one is drawn.
    if (loading_index_ != -1)
        resources->load_resource(resource_key(loading_animation_path(loading_index_)), thread_resources::animation,
                                 kPriorityReplaced);
    const int count = loading_animation_count();
    // The remainder lies between 0 and count - 1, so the files are numbered from 0; the count
    // being at least 1 keeps the division valid.
    loading_index_ = platform::effects_rand() % count;
    resources->load_resource(resource_key(loading_animation_path(loading_index_)), thread_resources::animation,
                             kPriorityCritical);
}

AnimationHandle SVResourceManager::create_loading_animation() {
    const int count = loading_animation_count();
    if (loading_index_ == -1) prefetch_loading_animation();
    loading_index_ = platform::effects_rand() % count;
    // The member keeps a handle to the animation until the next one is created or clear() runs,
    // whatever the caller does with its copy.
    loading_animation_ = get_animation("loading", loading_animation_path(loading_index_));
    return loading_animation_;
}

// Counts the entries of the list as recorded so far; names requested at run time are left out, as
// in group_loaded_count, so the two can be compared.
int SVResourceManager::group_resource_count(const std::string& group) const {
    return static_cast<int>(list_keys(group).size());
}

int SVResourceManager::group_loaded_count(const std::string& group) const {
    const std::shared_ptr<ThreadResources> resources = threaded();
    int loaded = 0;
    for (const std::string& key : list_keys(group))
        if (resources->is_loaded(key)) ++loaded;
    return loaded;
}

int SVResourceManager::critical_resource_count() {
    return static_cast<int>(threaded()->names_with_priority(kPriorityCritical).size());
}

int SVResourceManager::critical_loaded_count() {
    const std::shared_ptr<ThreadResources> resources = threaded();
    // The names are gathered afresh on each call, so the result refers to what has critical
    // priority at this moment.
    return resources->count_loaded(resources->names_with_priority(kPriorityCritical));
}

}  // namespace sun_vale
