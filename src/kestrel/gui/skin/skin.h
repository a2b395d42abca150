// The skin: a screen's look and words. Values of the skin file mirrored into the property documents,
// the language's strings, the resource manager's images and fonts, and caches of file images,
// 3D animations and frame tables.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/graphics/color.h"
#include "kestrel/xml/document.h"
#include "quill/math/point2.h"

namespace Brio {
class Font;
class Image;
class ImageFont;
class ResourceManager;
}  // namespace Brio

namespace quill::kestrel {

namespace a3d {
class Animation;
}  // namespace a3d

class AnimationData;
class KestrelPropertyHolder;

// A particle emitter's settings as stored: one raw record of 128 bytes (all zero when the file
// cannot be read). Its fields belong to the particle effects.
struct ParticleSettings {
    std::array<std::uint8_t, 128> bytes{};
};
ParticleSettings read_particle_settings(const std::string& path);

// Keys of the skin file: an attribute A of an element E inside the elements S is S + "/" + E +
// "/@" + A (a top-level element's attributes therefore start with "/"); the text of an element
// is under its path. Readers take an element path and an attribute name.
class Skin {
public:
    using Point = math::Point2<int>;
    using Vector = math::Vector2<int>;
    using Dimensions = math::Dimensions2<int>;
    using Replacements = std::map<std::string, std::string>;
    using WideReplacements = std::map<std::u16string, std::u16string>;

    // An empty skin over the resource manager; `common` picks the common property document for
    // its values (else the language document).
    Skin(Brio::ResourceManager* resources, bool common, const std::string& language);
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Reads the skin file's values (a file that cannot be read gives none) and the strings file.
    void load(const std::string& skin_file, const std::string& strings_file);

    // Values. The property-aware readers take an existing property of the element's holder;
    // otherwise they read the skin file and create the property with what they read, so the
    // document's copy is what every later read sees.
    std::string skin_value(const std::string& path, const std::string& attribute, const std::string& fallback) const;
    std::string value(const std::string& path, const std::string& attribute, const std::string& fallback);
    bool bool_value(const std::string& path, const std::string& attribute, bool fallback);
    // Raise "Attempt to read incorrect value of parameter ..." for a text that is not one number
    // (the skin's text only when there is no default).
    float float_value(const std::string& path, const std::string& attribute);
    float float_value(const std::string& path, const std::string& attribute, float fallback);
    int int_value(const std::string& path, const std::string& attribute);
    int int_value(const std::string& path, const std::string& attribute, int fallback);
    // Two numbers ("10; 20"), else (0, 0).
    Point position(const std::string& path);
    Dimensions dimensions(const std::string& path);
    Vector offset(const std::string& path);
    // Three or more numbers: red, green, blue and the alpha of a fourth (255 without); fewer give
    // opaque black.
    Brio::Color color(const std::string& path);
    // Whether the attribute exists in the skin's property document or the skin file; a value
    // found only in the file is copied into the document. A key without "@" raises.
    bool value_exist(const std::string& key);
    bool value_exist(const std::string& path, const std::string& attribute);
    bool try_value(const std::string& path, const std::string& attribute, std::string& out);
    // The data folder + the element's "path" with the replacements made.
    std::string path_value(const std::string& path, const Replacements& replacements = Replacements());
    // NOLINTNEXTLINE(readability-identifier-naming): the name the skin's documents give it
    float float_variator_(const std::string& path, const std::string& attribute, bool has_default, float fallback);

    // Resources of the resource manager by id; `image` and `font` raise when the id is not loaded.
    Brio::Image* image(const std::string& id);
    Brio::Image* load_image(const std::string& id);
    Brio::Font* font(const std::string& id);
    Brio::Font* find_font(const std::string& id);
    Brio::Font* node_font(const std::string& path);
    std::shared_ptr<Brio::ImageFont> image_font(const std::string& descriptor_path);
    // Loads the group; a group that does not load is logged and raised.
    void load_resources(const std::string& group);
    void release_resources(const std::string& group);

    // Files, cached by path (misses too) unless `no_cache`.
    std::shared_ptr<Brio::Image> get_image(const std::string& path, bool no_cache = false);
    std::shared_ptr<Brio::Image> node_image(const std::string& path, const Replacements& replacements = Replacements(),
                                            bool no_cache = false);
    boost::shared_ptr<a3d::Animation> get_a3d_animation(const std::string& path, bool no_cache = false);
    // The animation of the element's "path" (plain textures, not cached); empty without a path or
    // when it does not load. The playing render around it belongs to the animation system.
    boost::shared_ptr<a3d::Animation> node_animation(const std::string& path,
                                                     const Replacements& replacements = Replacements());
    // The frame table of the image: its "_anim.dat" file, else the image's grid.
    std::shared_ptr<AnimationData> animation_data(Brio::Image* image, bool no_cache = false);
    ParticleSettings particles(const std::string& path);
    void clear_image_cache();
    void clear_animation_cache();
    // Drops the cached file images, 3D animations and frame tables that no one outside the cache
    // holds (and the remembered misses); whatever a holder still uses stays, the same object.
    void prune_caches();

    // Strings: a key names a node of the strings document, or with "/@" an attribute.
    std::u16string string_value(const std::string& key);
    std::u16string string_value_or(const std::string& key, const WideReplacements& replacements);
    bool string_value_exists(const std::string& key) const;
    void set_string_value(const std::string& key, const std::u16string& text);
    void remove_string_value(const std::string& key);
    void remove_string_attribute(const std::string& path, const std::string& name);
    void save_strings();

    bool common() const { return common_; }
    const std::string& language() const { return language_; }
    Brio::ResourceManager* resources() const { return resources_; }
    const std::map<std::string, std::u16string>& values() const { return values_; }
    xml::Document& strings() { return strings_; }

private:
    // The cached holder of the element's node in this skin's document; null without documents.
    KestrelPropertyHolder* holder(const std::string& path) const;
    // The skin file's text of path/@attribute, or null.
    const std::u16string* raw_value(const std::string& path, const std::string& attribute) const;
    [[noreturn]] static void report_cast_error(const std::string& path, const std::string& attribute);

    bool common_;
    std::string strings_path_;
    std::map<std::string, std::u16string> values_;
    xml::Document strings_;
    std::string language_;
    Brio::ResourceManager* resources_;
    std::map<std::string, std::shared_ptr<Brio::Image>> images_;
    std::map<std::string, std::shared_ptr<AnimationData>> animation_data_;
    std::map<std::string, boost::shared_ptr<a3d::Animation>> animations_;
};

// Reads a 3D animation file with textures in the given mode (1 plain, 2 as the skin's cache keeps
// them); empty when the file does not load. The animation system's loader reads it unless another
// reader is installed (a test's stand-in; an empty reader puts the loader back).
using AnimationFileLoader = std::function<boost::shared_ptr<a3d::Animation>(const std::string& path, int texture_mode)>;
void set_animation_file_loader(AnimationFileLoader loader);
boost::shared_ptr<a3d::Animation> load_animation_file(const std::string& path, int texture_mode);

// The main skin (language files, manifests, the language document) and the secondary skin
// (the common skin file, the common document); null until created.
Skin* skin();
Skin* secondary_skin();
// The main skin's text at key with each replacement made; empty for an empty key or while there is
// no skin, so a control built before the skin shows no text rather than failing.
std::u16string skin_text(const std::string& key, const Skin::WideReplacements& replacements = {});
// Builds a new skin from the settings and swaps it in; the previous one is destroyed after the
// swap. When building throws, the global keeps the old skin.
void create_skin(Brio::ResourceManager* resources);
void load_skin(Brio::ResourceManager* resources, const std::string& group);
void create_secondary_skin(Brio::ResourceManager* resources);
void destroy_skin();
void destroy_secondary_skin();

}  // namespace quill::kestrel
