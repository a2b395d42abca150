// The skin: values mirrored into property documents, strings, resources and file caches.
#include "kestrel/gui/skin/skin.h"

#include <charconv>
#include <cmath>
#include <mutex>

#include "framework/fonts/font_data.h"
#include "framework/fonts/image_font.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/resources/resource_manager.h"
#include "framework/services/pak_interface.h"
#include "framework/services/text_utils.h"
#include "framework/services/xml_parser.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/config/config.h"
#include "kestrel/config/data_path.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/resources/animation_data.h"
#include "kestrel/text/path_parts.h"
#include "platform/os/file_system.h"
#include "quill/assertion.h"
#include "quill/log/log_channel.h"
#include "quill/profile/profiler.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/value_text.h"

namespace quill::kestrel {

namespace {

constexpr char kSkinSource[] = "src\\quill\\kestrel\\gui\\Skin";

// One lock per cache kind, shared by both skins, and one around group loading.
std::recursive_mutex& image_cache_lock() {
    // Recursive, because `cached` loads while holding the lock, and a loader that asks the skin
    // again on the same thread would otherwise block itself.
    static std::recursive_mutex lock;
    return lock;
}
std::recursive_mutex& animation_cache_lock() {
    static std::recursive_mutex lock;
    return lock;
}
std::recursive_mutex& animation_data_lock() {
    static std::recursive_mutex lock;
    return lock;
}
std::recursive_mutex& load_lock() {
    static std::recursive_mutex lock;
    return lock;
}

AnimationFileLoader& animation_file_loader() {
    // Built on first use, so a loader can be set during static initialisation too.
    static AnimationFileLoader loader;
    return loader;
}

std::unique_ptr<Skin>& main_global() {
    static std::unique_ptr<Skin> instance;
    return instance;
}
std::unique_ptr<Skin>& secondary_global() {
    static std::unique_ptr<Skin> instance;
    return instance;
}

std::u16string widen(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    // The cast to an unsigned byte matters where char is signed: byte 0xC0 would otherwise arrive
    // as -64, not 192.
    for (const char c : text) out.push_back(Brio::UnicodeOf1251(static_cast<std::uint8_t>(c)));
    return out;
}

std::string narrow(const std::u16string& text) { return Brio::WideToNarrow(text); }

// Up to `most` numbers of a list read as the skin reads them.
std::size_t read_int_list(const std::u16string* text, int* numbers, std::size_t most) {
    // An absent value counts as an empty list, so callers test only the count.
    if (!text) return 0;
    return properties::read_number_list(narrow(*text), numbers, most);
}

// The whole text is one number in the stream's syntax: no blanks around it, nothing after it.
bool parse_float(const std::string& text, float& out) {
    // from_chars refuses a leading plus, so it is stepped over by hand.
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') start = 1;
    // Lets through a digit, a point, or a minus in first place. So "+5" and "-.5" pass, while
    // "+-5", " 5" and "nan" fail here.
    if (start >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.' ||
                                  (text[start] == '-' && start == 0)))
        return false;
    float value = 0;
    const auto result = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // "12px" fails because text is left over, "1e99" because it exceeds a float, and "-inf", which
    // passes the test above, because it is not finite.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains its own search
    // text ends: "a" to "aa" turns "ba" into "baa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::u16string replace_all(std::u16string text, const std::u16string& from, const std::u16string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string with_replacements(std::string text, const Skin::Replacements& replacements) {
    // Applied one after another in the container's order, so a later pair also sees the text put
    // in by earlier ones.
    for (const auto& [from, to] : replacements) text = replace_all(std::move(text), from, to);
    return text;
}

bool file_present(const std::string& path) {
    // When there is a pak interface its answer is final; the file system is asked only without
    // one.
    if (PakInterface* pak = GetPakInterface()) return pak->FileExists(path);
    return platform::os::file_exists(path);
}

Brio::ImageHost* host_of(const Brio::ResourceManager* resources) {
    // The resource manager's application comes first, the process host second. The result can
    // still be null.
    if (resources && resources->GetApp()) return resources->GetApp();
    return Brio::ImageHost::GetProcessHost();
}

// A strings key split at its last "/@": the node path and the attribute (none for a node key).
struct StringKey {
    std::string path;
    std::string attribute;
    bool is_attribute = false;
};

StringKey split_string_key(const std::string& key) {
    StringKey out;
    // For "menu/play/@text" the path is "menu/play" and the attribute "text". A key without "/@"
    // is a node path as a whole.
    const std::size_t at = key.rfind("/@");
    if (at == std::string::npos) {
        out.path = key;
        return out;
    }
    out.path = key.substr(0, at);
    out.attribute = key.substr(at + 2);
    out.is_attribute = true;
    return out;
}

// The node's entry in its parent's children (or the roots), for removal.
bool remove_node(xml::Container& roots, const std::string& path) {
    const std::size_t sep = path.rfind('/');
    // A path without a slash names a root, whose siblings are the roots themselves.
    xml::Container* siblings = &roots;
    if (sep != std::string::npos) {
        const xml::NodePtr parent = xml::find_node(roots, path.substr(0, sep));
        if (!parent) return false;
        siblings = &parent->children;
    }
    const std::string name = sep == std::string::npos ? path : path.substr(sep + 1);
    for (auto it = siblings->begin(); it != siblings->end(); ++it) {
        if ((*it)->name == name) {
            // Only the first node of that name goes. The function returns at once because erase
            // makes the iterator invalid.
            siblings->erase(it);
            return true;
        }
    }
    return false;
}

// Looks a path up in the cache, then loads its localized file, then the path as given. The cache
// key is the path as given, so callers need not know which file was used.
template <class Map, class Load>
typename Map::mapped_type cached(std::recursive_mutex& lock, Map& cache, const std::string& path, bool no_cache,
                                 const char* section, Load load) {
    ProfileScope scope(section);
    // Held through the load, so two threads asking one skin for the same new file load it once,
    // provided it is cached.
    std::lock_guard<std::recursive_mutex> hold(lock);
    const auto found = cache.find(path);
    if (found != cache.end()) {
        ProfileScope hit("exists in cache");
        return found->second;
    }
    typename Map::mapped_type result;
    {
        ProfileScope first("load by resource_local_path");
        result = load(localize_data_path(path));
    }
    if (!result) {
        ProfileScope second("load by orig path");
        result = load(path);
    }
    // A failed load is stored as well: later requests get the null from the cache and do not try
    // the files again until the entry is dropped. no_cache skips only this storing; an existing
    // entry is still returned.
    if (!no_cache) cache[path] = result;
    return result;
}

}  // namespace

ParticleSettings read_particle_settings(const std::string& path) {
    ParticleSettings settings;
    PakFile* file = PakFileOpen(path, "rb");
    if (!file) return settings;
    if (PakFileRead(settings.bytes.data(), 1, static_cast<int>(settings.bytes.size()), file) !=
        static_cast<int>(settings.bytes.size()))
        settings.bytes.fill(0);
    PakFileClose(file);
    return settings;
}

Skin::Skin(Brio::ResourceManager* resources, bool common, const std::string& language)
    : common_(common), language_(language), resources_(resources) {}

Skin::~Skin() = default;

void Skin::load(const std::string& skin_file, const std::string& strings_file) {
    if (!skin_file.empty()) {
        Brio::XMLParser parser;
        if (parser.Open(skin_file)) {
            Brio::XMLItem item;
            while (parser.ReadItem(item)) {
                if (item.mKind == Brio::XMLItemKind::StartTag && !item.mAttributes.empty()) {
                    // For section "a/b", value "c" and attribute "d" the key is "a/b/c/@d", the
                    // form raw_value builds. A repeated key keeps the last value.
                    const std::string prefix = narrow(item.mSection.Text()) + "/" + narrow(item.mValue) + "/@";
                    for (const auto& [name, value] : item.mAttributes) values_[prefix + narrow(name)] = value;
                } else if (item.mKind == Brio::XMLItemKind::Text) {
                    values_[narrow(item.mSection.Text())] = item.mValue;
                }
            }
            // Values read before the error stay in the skin; the failure is only logged.
            if (parser.HasFailed())
                log_warning().open() << "Skin file read in part: " << narrow(parser.ErrorText()) << " on Line "
                                     << parser.LineNumber() << " in File '" << skin_file << "'\n";
        }
    }
    if (!strings_file.empty()) {
        // Set before the load, so save_strings writes to this file even if it could not be read.
        strings_path_ = strings_file;
        if (!strings_.load(strings_file) && !strings_.error_text().empty())
            log_warning().open() << "Strings not read: " << strings_.error_text() << '\n';
    }
}

KestrelPropertyHolder* Skin::holder(const std::string& path) const {
    PropertyManagers* managers = property_managers();
    if (!managers) return nullptr;
    const std::string id = common_ ? kCommonPropertyManagerId : kLangPropertyManagerId;
    // Without managers or without this document the result is null, and the readers below then
    // work from the skin's values alone.
    if (!managers->find_manager(id)) return nullptr;
    return managers->holder(path, id).get();
}

const std::u16string* Skin::raw_value(const std::string& path, const std::string& attribute) const {
    // Null means absent, which keeps a missing attribute apart from one with empty text. The
    // pointer leads into values_.
    const auto found = values_.find(path + "/@" + attribute);
    return found == values_.end() ? nullptr : &found->second;
}

std::string Skin::skin_value(const std::string& path, const std::string& attribute, const std::string& fallback) const {
    // Looks only at the skin file's values: no property document is read or written, so the method
    // can be const.
    const std::u16string* text = raw_value(path, attribute);
    return text ? narrow(*text) : fallback;
}

std::string Skin::value(const std::string& path, const std::string& attribute, const std::string& fallback) {
    KestrelPropertyHolder* h = holder(path);
    // The property document comes first, so a value changed there wins over the skin file. The
    // other readers follow the same order.
    if (h && h->node()) {
        if (const properties::Property* p = h->node()->find_property(attribute)) return p->value();
    }
    const std::u16string* text = raw_value(path, attribute);
    const std::string result = text ? narrow(*text) : fallback;
    // The returned text is not needed; the call mirrors the result, fallback included, into the
    // document.
    if (h) h->get_string(attribute, result);
    return result;
}

bool Skin::bool_value(const std::string& path, const std::string& attribute, bool fallback) {
    std::string text;
    KestrelPropertyHolder* h = holder(path);
    const properties::Property* p = h && h->node() ? h->node()->find_property(attribute) : nullptr;
    if (p) {
        text = p->value();
    } else {
        const std::u16string* raw = raw_value(path, attribute);
        text = raw ? narrow(*raw) : std::string();
        // Empty text in the skin takes the fallback here, whereas value() returns it as it is. An
        // empty property in the document is not replaced and reads as false.
        if (text.empty()) text = properties::bool_to_text(fallback);
        if (h) h->get_string(attribute, text);
    }
    // Only "true", in any letter case, is true; "1" and "yes" are false.
    return Brio::ToLower(text) == "true";
}

float Skin::float_variator_(const std::string& path, const std::string& attribute, bool has_default, float fallback) {
    ProfileScope scope("Skin::float_variator_()");
    KestrelPropertyHolder* h = holder(path);
    if (h && h->node()) {
        if (const properties::Property* p = h->node()->find_property(attribute)) {
            float result = 0;
            // A malformed property in the document raises even when the caller gave a default; the
            // default covers only the skin's own value.
            if (!parse_float(p->value(), result)) report_cast_error(path, attribute);
            return result;
        }
    }
    const std::u16string* raw = raw_value(path, attribute);
    float result = 0;
    // An absent attribute is parsed as empty text, which parse_float refuses, so absent and
    // malformed values are handled alike: an error without a default, else the fallback.
    if (!parse_float(raw ? narrow(*raw) : std::string(), result)) {
        if (!has_default) report_cast_error(path, attribute);
        result = fallback;
    }
    if (h) h->get_float(attribute, result);
    return result;
}

float Skin::float_value(const std::string& path, const std::string& attribute) {
    return float_variator_(path, attribute, false, 0.0f);
}

float Skin::float_value(const std::string& path, const std::string& attribute, float fallback) {
    return float_variator_(path, attribute, true, fallback);
}

int Skin::int_value(const std::string& path, const std::string& attribute) {
    // Goes through float and cuts towards zero, so "2.9" gives 2 and "-2.9" gives -2. Whole
    // numbers are exact up to 16777216.
    return static_cast<int>(float_value(path, attribute));
}

int Skin::int_value(const std::string& path, const std::string& attribute, int fallback) {
    return static_cast<int>(float_value(path, attribute, static_cast<float>(fallback)));
}

Skin::Point Skin::position(const std::string& path) {
    KestrelPropertyHolder* h = holder(path);
    if (h && h->node()) {
        if (const properties::Property* p = h->node()->find_property("position"))
            return KestrelPropertyHolder::parse_point(p->value());
    }
    // One slot more than a point needs, so that a surplus number shows in the count: a list of
    // three is refused and leaves the default point, not the first two.
    int numbers[3];
    Point result;
    if (read_int_list(raw_value(path, "position"), numbers, 3) == 2) result = Point(numbers[0], numbers[1]);
    if (h) h->get_point("position", result);
    return result;
}

Skin::Dimensions Skin::dimensions(const std::string& path) {
    KestrelPropertyHolder* h = holder(path);
    if (h && h->node()) {
        if (const properties::Property* p = h->node()->find_property("dimensions"))
            return KestrelPropertyHolder::parse_dimensions(p->value());
    }
    int numbers[3];
    Dimensions result;
    // Exactly two numbers are accepted, by the same rule as in position().
    if (read_int_list(raw_value(path, "dimensions"), numbers, 3) == 2) result = Dimensions{numbers[0], numbers[1]};
    if (h) h->get_dimensions("dimensions", result);
    return result;
}

Skin::Vector Skin::offset(const std::string& path) {
    KestrelPropertyHolder* h = holder(path);
    if (h && h->node()) {
        if (const properties::Property* p = h->node()->find_property("offset"))
            return KestrelPropertyHolder::parse_vector(p->value());
    }
    int numbers[3];
    Vector result;
    // Any count other than two leaves the default vector, which is then mirrored like a read one.
    if (read_int_list(raw_value(path, "offset"), numbers, 3) == 2) result = Vector(numbers[0], numbers[1]);
    if (h) h->get_vector("offset", result);
    return result;
}

Brio::Color Skin::color(const std::string& path) {
    KestrelPropertyHolder* h = holder(path);
    if (h && h->node()) {
        if (const properties::Property* p = h->node()->find_property("color"))
            return KestrelPropertyHolder::parse_color(p->value());
    }
    int numbers[5];
    const std::size_t count = read_int_list(raw_value(path, "color"), numbers, 5);
    // Opaque black is the result for fewer than three numbers. Three numbers give an opaque
    // colour, and a fourth sets the alpha.
    Brio::Color result(0, 0, 0, 255);
    if (count >= 3) result = Brio::Color(numbers[0], numbers[1], numbers[2], count >= 4 ? numbers[3] : 255);
    if (h) h->get_color("color", result);
    return result;
}

bool Skin::value_exist(const std::string& key) {
    ProfileScope scope("Skin::value_exist()");
    // For "a/b/@c" the last '@' is at index 4, so the path is the first three characters, "a/b",
    // without the slash, and the attribute is "c".
    const std::size_t at = key.rfind('@');
    if (at == std::string::npos)
        raise_runtime_error({kSkinSource, __LINE__, "quill::kestrel::Skin::value_exist"},
                            "Invalid path at attempt to check up existence of attribute");
    const std::string path = at > 0 ? key.substr(0, at - 1) : std::string();
    const std::string attribute = key.substr(at + 1);
    // Must come before the lookup, so that the search below sees the document as this call leaves
    // it.
    KestrelPropertyHolder::move_property(path, attribute, common_);
    if (properties::PropertyManager* document = manager(common_)) {
        if (const properties::Properties* node = document->find_node(path)) {
            if (node->find_property(attribute)) return true;
        }
    }
    const auto found = values_.find(key);
    if (found == values_.end()) return false;
    // A value found only in the skin file is copied into the document, so even this question can
    // change it.
    if (KestrelPropertyHolder* h = holder(path)) h->get_string(attribute, narrow(found->second));
    return true;
}

bool Skin::value_exist(const std::string& path, const std::string& attribute) {
    return value_exist(path + "/@" + attribute);
}

bool Skin::try_value(const std::string& path, const std::string& attribute, std::string& out) {
    // When the attribute is absent `out` keeps what the caller put there.
    if (!value_exist(path, attribute)) return false;
    out = value(path, attribute, std::string());
    return true;
}

std::string Skin::path_value(const std::string& path, const Replacements& replacements) {
    // The folder is put in front even when the node has no path, so the result is then the bare
    // folder. Replacements touch only the node's text, not the folder.
    return skin_data_folder() + with_replacements(value(path, "path", std::string()), replacements);
}

void Skin::report_cast_error(const std::string& path, const std::string& attribute) {
    raise_runtime_error({kSkinSource, __LINE__, "quill::kestrel::Skin::report_cast_error"},
                        "Attempt to read incorrect value of parameter '" + attribute + "' on a path '" + path + "'");
}

Brio::Image* Skin::image(const std::string& id) {
    // The raising form of load_image, for images the caller cannot do without; use load_image
    // where null is acceptable.
    Brio::Image* found = load_image(id);
    if (!found)
        raise_runtime_error({kSkinSource, __LINE__, "quill::kestrel::Skin::image"},
                            Brio::FormatString("Image resource not found: %s", id.c_str()));
    return found;
}

Brio::Image* Skin::load_image(const std::string& id) {
    // A skin made without a resource manager finds no images, so null covers that case too.
    return resources_ ? resources_->FindImage(id).GetImage() : nullptr;
}

Brio::Font* Skin::font(const std::string& id) {
    Brio::Font* found = find_font(id);
    if (!found)
        raise_runtime_error({kSkinSource, __LINE__, "quill::kestrel::Skin::font"},
                            Brio::FormatString("Font resource not found: %s", id.c_str()));
    return found;
}

Brio::Font* Skin::find_font(const std::string& id) { return resources_ ? resources_->FindFont(id) : nullptr; }

Brio::Font* Skin::node_font(const std::string& path) {
    const std::string id = value(path, "id", std::string());
    // A node without an id gives null, but an id that names no font raises through font().
    return id.empty() ? nullptr : font(id);
}

std::shared_ptr<Brio::ImageFont> Skin::image_font(const std::string& descriptor_path) {
    if (descriptor_path.empty()) return nullptr;
    // The localized descriptor is preferred and the given one is the fallback. Nothing is cached
    // here: each successful call builds a new font.
    std::string path = localize_data_path(descriptor_path);
    if (!file_present(path)) {
        if (!file_present(descriptor_path)) return nullptr;
        path = descriptor_path;
    }
    return std::make_shared<Brio::ImageFont>(host_of(resources_), path);
}

void Skin::load_resources(const std::string& group) {
    std::lock_guard<std::recursive_mutex> hold(load_lock());
    // Without a resource manager there is nothing to load, and that is not an error.
    if (!resources_) return;
    if (resources_->LoadGroup(group)) return;
    const std::string text = resources_->ErrorText();
    // Logged before the raise, so the text is on record even if a caller catches the exception.
    log_error().open() << text << '\n';
    raise_runtime_error({kSkinSource, __LINE__, "quill::kestrel::Skin::load_resources"}, text);
}

void Skin::release_resources(const std::string& group) {
    if (resources_) resources_->UnloadGroup(group);
}

std::shared_ptr<Brio::Image> Skin::get_image(const std::string& path, bool no_cache) {
    Brio::ImageHost* host = host_of(resources_);
    return cached(image_cache_lock(), images_, path, no_cache, "Skin::get_image",
                  [host](const std::string& file) -> std::shared_ptr<Brio::Image> {
                      if (!host) return nullptr;
                      // The shared_ptr takes over the raw image. A null image makes a pointer that
                      // tests false, which sends `cached` on to the unlocalized path.
                      return std::shared_ptr<Brio::Image>(host->ImageFromFile(file, true));
                  });
}

std::shared_ptr<Brio::Image> Skin::node_image(const std::string& path, const Replacements& replacements,
                                              bool no_cache) {
    return get_image(path_value(path, replacements), no_cache);
}

boost::shared_ptr<a3d::Animation> Skin::get_a3d_animation(const std::string& path, bool no_cache) {
    return cached(animation_cache_lock(), animations_, path, no_cache, "Skin::get_a3d_animation",
                  [](const std::string& file) { return load_animation_file(file, 2); });
}

boost::shared_ptr<a3d::Animation> Skin::node_animation(const std::string& path, const Replacements& replacements) {
    // The text is tested before the folder goes in front, since path_value would hide an empty
    // path. This method bypasses the cache and the localized path, calling the loader each time.
    const std::string text = with_replacements(value(path, "path", std::string()), replacements);
    if (text.empty()) return boost::shared_ptr<a3d::Animation>();
    return load_animation_file(skin_data_folder() + text, 1);
}

std::shared_ptr<AnimationData> Skin::animation_data(Brio::Image* image, bool no_cache) {
    if (!image) return nullptr;
    std::lock_guard<std::recursive_mutex> hold(animation_data_lock());
    const std::string& path = image->mPath;
    // An image without a path has no cache key, so its data is built anew on each call.
    if (path.empty()) return std::make_shared<AnimationRegularData>(*image);
    const auto found = animation_data_.find(path);
    if (found != animation_data_.end()) return found->second;
    std::shared_ptr<AnimationData> data;
    auto optimized = std::make_shared<AnimationOptimizedData>();
    // Looks beside the image for a file with its base name and "_anim.dat". If that does not load,
    // the data is built from the image itself.
    if (optimized->load(path_folder(path) + path_base_name(path) + "_anim.dat")) {
        data = optimized;
    } else {
        data = std::make_shared<AnimationRegularData>(*image);
    }
    // Keyed by path, so different images with the same path share one data object.
    if (!no_cache) animation_data_[path] = data;
    return data;
}

ParticleSettings Skin::particles(const std::string& path) {
    return read_particle_settings(skin_data_folder() + value(path, "psi", std::string()));
}

void Skin::clear_image_cache() {
    std::lock_guard<std::recursive_mutex> hold(image_cache_lock());
    // Drops only the cache's own references; images still held elsewhere live on, and the next
    // request loads a new copy.
    images_.clear();
}

void Skin::clear_animation_cache() {
    std::lock_guard<std::recursive_mutex> hold(animation_cache_lock());
    animations_.clear();
}

void Skin::prune_caches() {
    // A count of one means that only the cache holds the object, so it can go. Stored failed loads
    // go in the same way. Each lock is released before the next is taken.
    const auto prune = [](std::recursive_mutex& lock, auto& cache) {
        std::lock_guard<std::recursive_mutex> hold(lock);
        for (auto entry = cache.begin(); entry != cache.end();)
            entry = entry->second.use_count() > 1 ? std::next(entry) : cache.erase(entry);
    };
    prune(image_cache_lock(), images_);
    prune(animation_cache_lock(), animations_);
    prune(animation_data_lock(), animation_data_);
}

std::u16string Skin::string_value(const std::string& key) {
    const StringKey k = split_string_key(key);
    if (k.is_attribute) {
        std::u16string text;
        if (xml::get_attribute(strings_.roots, k.path, k.attribute, text)) return text;
    } else if (const xml::NodePtr node = xml::find_node(strings_.roots, key)) {
        return node->value;
    }
    // A missing text normally comes back as its own key, which makes the gap visible on screen.
    // With the debug setting on, the entry is created instead.
    if (!app_config().get("debug/@create_path_in_language_xml", false)) return widen(key);
    // Creating with empty text gives an attribute its own name, so "menu/@title" then reads
    // "title"; a node stays empty. The result is read back for that reason.
    set_string_value(key, std::u16string());
    if (k.is_attribute) {
        std::u16string text;
        xml::get_attribute(strings_.roots, k.path, k.attribute, text);
        return text;
    }
    const xml::NodePtr node = xml::find_node(strings_.roots, key);
    return node ? node->value : std::u16string();
}

std::u16string Skin::string_value_or(const std::string& key, const WideReplacements& replacements) {
    // string_value is still called for a missing key, so that the debug setting can create the
    // entry. The replacements are not applied to that result.
    if (!string_value_exists(key)) return string_value(key);
    std::u16string text = string_value(key);
    for (const auto& [from, to] : replacements) text = replace_all(std::move(text), from, to);
    return text;
}

bool Skin::string_value_exists(const std::string& key) const {
    const StringKey k = split_string_key(key);
    if (!k.is_attribute) return xml::find_node(strings_.roots, key) != nullptr;
    std::u16string ignored;
    return xml::get_attribute(strings_.roots, k.path, k.attribute, ignored);
}

void Skin::set_string_value(const std::string& key, const std::u16string& text) {
    if (key.empty()) return;
    const StringKey k = split_string_key(key);
    if (!string_value_exists(key)) {
        if (k.is_attribute) {
            // A key that ends in "/@" names no attribute and is ignored.
            if (k.attribute.empty()) return;
            xml::set_attribute(strings_.roots, k.path, k.attribute, text.empty() ? widen(k.attribute) : text);
            return;
        }
        // Creates the node only; the code below then finds it and sets its text, as for an
        // existing one.
        xml::obtain_node(strings_.roots, key);
    }
    if (!k.is_attribute) {
        if (const xml::NodePtr node = xml::find_node(strings_.roots, key)) node->value = text;
        return;
    }
    // Replaced through the narrow code page: what it cannot carry does not survive.
    xml::remove_attribute(strings_.roots, k.path, k.attribute);
    xml::set_attribute(strings_.roots, k.path, k.attribute, widen(narrow(text)));
}

void Skin::remove_string_value(const std::string& key) {
    const StringKey k = split_string_key(key);
    if (k.is_attribute) {
        if (string_value_exists(key)) xml::remove_attribute(strings_.roots, k.path, k.attribute);
        return;
    }
    std::string path = key;
    // remove_node splits at forward slashes only, so backslashes in a node key are turned first.
    // Attribute keys have already returned above.
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    remove_node(strings_.roots, path);
}

void Skin::remove_string_attribute(const std::string& path, const std::string& name) {
    if (xml::find_node(strings_.roots, path)) xml::remove_attribute(strings_.roots, path, name);
}

void Skin::save_strings() {
    // A skin loaded without a strings file, such as the secondary one, has no path and saves
    // nothing.
    if (!strings_path_.empty()) strings_.save(strings_path_);
}

void set_animation_file_loader(AnimationFileLoader loader) { animation_file_loader() = std::move(loader); }

boost::shared_ptr<a3d::Animation> load_animation_file(const std::string& path, int texture_mode) {
    const AnimationFileLoader& loader = animation_file_loader();
    // An empty loader means the default one, so setting an empty function restores
    // a3d::load_animation.
    return loader ? loader(path, texture_mode) : a3d::load_animation(path, texture_mode);
}

// Null until create_skin has run and again after destroy_skin. The global keeps the ownership, so
// callers must not delete the pointer or keep it across either call.
Skin* skin() { return main_global().get(); }
Skin* secondary_skin() { return secondary_global().get(); }

std::u16string skin_text(const std::string& key, const Skin::WideReplacements& replacements) {
    Skin* main = skin();
    // Without a skin or with an empty key the text is empty, so callers need no test of their own.
    return main && !key.empty() ? main->string_value_or(key, replacements) : std::u16string();
}

void create_skin(Brio::ResourceManager* resources) {
    // Built and filled aside, so skin() returns the former skin, or null, until the swap. If a
    // step raises, that one stays in place.
    auto made = std::make_unique<Skin>(resources, false, skin_language());
    if (resources) {
        const std::string& manifest = skin_resources_file();
        resources->ReadManifest(manifest);
        if (!skin_language().empty()) {
            // The language goes before the extension: "data/res.xml" with "de" gives
            // "data/res_de.xml". A dot counts only behind the last separator, so "data.v1/res"
            // becomes "data.v1/res_de".
            const std::size_t sep = manifest.find_last_of("/\\");
            const std::size_t dot = manifest.rfind('.');
            const std::size_t at =
                (dot != std::string::npos && (sep == std::string::npos || dot > sep)) ? dot : manifest.size();
            resources->ReadManifest(manifest.substr(0, at) + "_" + skin_language() + manifest.substr(at));
        }
    }
    made->load(skin_file(), skin_strings_file());
    // After the swap `made` holds the former skin, which is destroyed when the function returns.
    main_global().swap(made);
}

void load_skin(Brio::ResourceManager* resources, const std::string& group) {
    create_skin(resources);
    // The group can be loaded only now, after create_skin has read the manifests. If this raises,
    // the new skin is already installed.
    skin()->load_resources(group);
}

void create_secondary_skin(Brio::ResourceManager* resources) {
    // The true flag makes this skin use the common property document, not the language one. It
    // reads no manifest and has no strings file.
    auto made = std::make_unique<Skin>(resources, true, skin_language());
    made->load(secondary_skin_file(), std::string());
    secondary_global().swap(made);
}

void destroy_skin() {
    std::unique_ptr<Skin> old;
    // The global is emptied before the skin dies at the end of the function, so code run by its
    // destruction gets null from skin().
    old.swap(main_global());
}

void destroy_secondary_skin() {
    std::unique_ptr<Skin> old;
    // The same order as in destroy_skin: secondary_skin() is already null while the old skin is
    // destroyed.
    old.swap(secondary_global());
}

}  // namespace quill::kestrel
