// The scene utilities.
#include "adventure/core/scene_utilities.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "adventure/core/adventure_files.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/animation3d_scene_object_renderable.h"
#include "adventure/objects/renderable_scene_object.h"
#include "adventure/objects/scene_object_renderable.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/fonts/sys_font.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "game_base/effects/image_effects.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"
#include "quill/profile/profiler.h"

namespace quill::wander_trail {

namespace {

// Negative sizes are raised to 0. The clearing matters because the callers draw over the picture
// and leave some pixels untouched.
boost::shared_ptr<Brio::MemoryImage> cleared_image(int width, int height) {
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(std::max(width, 0), std::max(height, 0));
    image->Clear();
    return image;
}

std::string trimmed_cursor_part(const std::string& text) {
    // For " hand" followed by a tab, first is 1 and last is 4, so 4 characters are kept. A text of
    // blanks only must return early, since substr from npos would throw.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// An empty set also means "not read yet": interface_mode_enabled fills it and
// forget_interface_modes empties it.
std::set<std::string>& enabled_interface_modes() {
    static std::set<std::string> modes;
    return modes;
}

std::string& item_in_hand_override_name() {
    static std::string name;
    return name;
}

}  // namespace

// A picture object hands over its image without any drawing, an animation is drawn at its current
// time, and any other scene renderable is drawn once at the origin. A renderable of no known kind
// gives an image of size 0 by 0 rather than null.
boost::shared_ptr<Brio::Image> renderable_to_image(kestrel_game::BaseRenderable& renderable) {
    if (auto* picture = dynamic_cast<SceneObjectRenderable*>(&renderable)) return picture->image();
    if (auto* animation = dynamic_cast<Animation3dSceneObjectRenderable*>(&renderable)) {
        const boost::shared_ptr<kestrel::a3d::Animation>& source = animation->animation();
        if (!source) return cleared_image(0, 0);
        // A separate render object is used, so the renderable on the scene keeps its own position
        // and time.
        kestrel::a3d::AnimationRender render;
        render.set_animation(source);
        render.set_time(animation->time());
        // The frame's box need not begin at zero. With left -12.4 and right 51.8, left rounds to
        // -12 and the width to 64, and drawing at x = 12 brings the box's left edge to the image's
        // edge.
        const kestrel::a3d::FrameBox box = render.out_box();
        const int left = static_cast<int>(std::lround(box.left));
        const int top = static_cast<int>(std::lround(box.top));
        auto image = cleared_image(static_cast<int>(std::lround(box.right - box.left)),
                                   static_cast<int>(std::lround(box.bottom - box.top)));
        render.set_position(static_cast<float>(-left), static_cast<float>(-top));
        Brio::Graphics g(image.get());
        render.render(g);
        return image;
    }
    auto* scene_renderable = dynamic_cast<SceneObjectRenderableInterface*>(&renderable);
    if (!scene_renderable) return cleared_image(0, 0);
    const SceneObjectRenderableInterface::Dimensions size = scene_renderable->dimensions();
    auto image = cleared_image(size.width, size.height);
    // The renderable is the live one, so its position is saved, set to zero for the drawing and
    // put back; otherwise the object would jump to the scene's corner.
    const SceneObjectRenderableInterface::PointF was = scene_renderable->position_f();
    scene_renderable->set_position_f(SceneObjectRenderableInterface::PointF(0, 0));
    Brio::Graphics g(image.get());
    scene_renderable->draw(g);
    scene_renderable->set_position_f(was);
    return image;
}

// Draws the name of a cursor, bare or inside a tooltip frame. The result is null when the style's
// font is not found, so callers must check it.
boost::shared_ptr<Brio::Image> create_text_cursor_image(const std::string& style, const std::string& key,
                                                        kestrel_game::GameResources& resources) {
    ProfileScope profile("create_text_cursor_image");
    const std::string path = text_cursor_path(style);
    // The same path is read from two documents: the frame comes from the common one, the font and
    // colour from the language's, so each language can choose a font that has its letters.
    kestrel::KestrelPropertyHolder common(path, kestrel::kCommonPropertyManagerId);
    kestrel::KestrelPropertyHolder language(path, kestrel::kLangPropertyManagerId);
    const std::string tooltip_base = common.get_string("tooltip_base", "");
    const std::string font_name = language.get_string("font", "");
    const Brio::Color color = language.get_color("color", Brio::Color(255, 255, 255, 255));
    const boost::shared_ptr<Brio::Font> font = resources.font(font_name);
    if (!font) return nullptr;
    // Without a skin the text is empty, and the picture is made all the same.
    const std::u16string text = kestrel::skin() ? kestrel::skin()->string_value("root/cursor_names/@" + key) : u"";

    ProfileScope frame("create_frame");
    // With no tooltip style the image is exactly as large as the text's measure. The text is drawn
    // at the font's ascent because DrawString takes the baseline, not the top.
    if (tooltip_base.empty()) {
        auto image = cleared_image(font->StringWidth(text), font->GetHeight());
        Brio::Graphics g(image.get());
        g.SetFont(font.get());
        g.SetColor(color);
        g.DrawString(text, 0, font->GetAscent());
        return image;
    }
    kestrel::KestrelPropertyHolder frame_style(tooltip_base, kestrel::kCommonPropertyManagerId);
    const boost::shared_ptr<Brio::Image> frame_image = resources.image(frame_style.get_string("frame_image", ""));
    auto content = std::make_shared<kestrel::StaticText>();
    kestrel::TextSpot* spot = content->text_spot();
    // The text spot gets a bare pointer; the local font pointer above outlives the tooltip and
    // keeps the font valid until the drawing is done.
    spot->set_font(font.get());
    spot->set_color(color);
    spot->set_text(text);
    // The control first gets a generous width of 1024 and one line's height, then fit_to_text
    // adapts it to the text.
    content->set_dimensions(kestrel::Control::Dimensions(1024, font->GetHeight()));
    content->fit_to_text();
    kestrel::Tooltip tooltip(tooltip_base, content, kestrel::kCommonPropertyManagerId);
    // The tooltip wants a std pointer while the resources give a boost one. The deleter does
    // nothing itself, but the copy it captures keeps the image alive as long as the tooltip holds
    // it.
    if (frame_image) tooltip.set_image(std::shared_ptr<Brio::Image>(frame_image.get(), [frame_image](Brio::Image*) {}));
    // The layout must be brought up to date after the image is set, before the control is
    // rendered.
    tooltip.update_layout();
    return kestrel_game::render_control_to_image(tooltip);
}

// Reads a cursor name such as "text(menu, take, hand)" into style "menu", key "take" and cursor
// "hand". On false none of the outputs has been changed.
bool parse_text_cursor_name(const std::string& name, std::string& style, std::string& key, std::string& cursor) {
    const auto text = name.find("text");
    if (text == std::string::npos) return false;
    const auto open = name.find('(', text);
    if (open == std::string::npos) return false;
    // The first closing bracket ends the list, so a part cannot contain one.
    const auto close = name.find(')', open);
    if (close == std::string::npos) return false;
    std::vector<std::string> parts;
    const std::string inside = name.substr(open + 1, close - open - 1);
    std::string::size_type start = 0;
    for (;;) {
        // Each pass adds the piece up to the next comma, and the last piece runs to the end. Thus
        // "a,,b" gives three parts with an empty middle one, and an empty list gives a single
        // empty part, which is too few.
        const auto comma = inside.find(',', start);
        parts.push_back(inside.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() < 2) return false;
    style = trimmed_cursor_part(parts[0]);
    key = trimmed_cursor_part(parts[1]);
    // With two parts the cursor keeps the value the caller gave it, so a default can be set
    // beforehand. Parts after the third are ignored.
    if (parts.size() > 2) cursor = trimmed_cursor_part(parts[2]);
    return true;
}

std::string object_image_path(const RenderableSceneObject& object) {
    // An object that is in no scene yields an empty scene name instead of a null access.
    const std::string scene = object.scene() ? object.scene()->name() : std::string();
    return scene_folder(scene) + "/" + object.default_resource_id() + ".png";
}

// The shadow's file is found by the object's name and sub-scene, whereas object_image_path goes by
// the default resource id.
std::string object_shadow_path(const RenderableSceneObject& object) {
    const std::string scene = object.scene() ? object.scene()->name() : std::string();
    return scene_folder(scene) + "/" + shadow_resource_id(object.sub_scene(), object.name()) + ".png";
}

// This id is looked up among the scene's loaded resources; scene_sound_path names the same sound
// by its folder, for playing it without them.
std::string scene_sound_id(const std::string& name) { return "sounds/" + name; }

std::string scene_sound_path(const std::string& name, const WanderTrailScene& scene) {
    return scene_sounds_folder(scene.name()) + "/" + name;
}

std::string common_sound_path(const std::string& name) { return common_sounds_folder() + "/" + name; }

// The sound is started here, not just loaded, and the value returned is that of the play call. The
// first false means no looping, as the same argument shows in get_scene_sound.
int load_sound_by_name(const std::string& name) {
    return kestrel::play_sound_by_name(common_sound_path(name), false, false);
}

int play_random_common_sound(const std::string& name) {
    return kestrel::play_random_sound(common_sound_path(name), false);
}

int get_scene_sound(const std::string& name, WanderTrailScene& scene, bool looping) {
    if (const auto& resources = scene.resources()) {
        const int id = resources->sound_id(scene_sound_id(name));
        // A negative id means that the scene's resources lack the sound, while 0 is a valid id. In
        // the negative case, or without resources, the sound is played by its path.
        if (id >= 0) return kestrel::play_sound(id, looping);
    }
    return kestrel::play_sound_by_name(scene_sound_path(name, scene), looping, false);
}

// Unlike get_scene_sound this has no fallback by path, so a sound outside the scene's resources
// has length 0 even if it can be played.
float scene_sound_length(const std::string& name, WanderTrailScene& scene) {
    const auto& resources = scene.resources();
    if (!resources) return 0;
    const int id = resources->sound_id(scene_sound_id(name));
    return id < 0 ? 0.0f : kestrel::sound_length(id);
}

std::function<void(const std::string&)> make_scene_sound_player(const boost::shared_ptr<WanderTrailScene>& scene) {
    const WanderTrailGame* game = scene ? scene->owner_wander_trail_game() : nullptr;
    // Only the scene being played gets a player. For any other the function returned is empty, and
    // calling it would throw std::bad_function_call, so callers must test it first.
    if (!game || game->current_scene() != scene) return nullptr;
    // The weak pointer lets the player be stored anywhere, even in the scene's own objects,
    // without keeping the scene alive. Once the scene is gone a call does nothing.
    const boost::weak_ptr<WanderTrailScene> weak = scene;
    return [weak](const std::string& name) {
        if (const auto alive = weak.lock()) get_scene_sound(name, *alive, false);
    };
}

// The mark "%state%" stays in the result as it is: style "menu" gives a pattern ending in
// "/menu_button_%state%".
std::string button_sound_pattern(const std::string& style) {
    return common_sounds_folder() + "/" + style + "_button_%state%";
}

const std::string& default_button_sound_pattern() {
    static const std::string pattern = button_sound_pattern("default");
    return pattern;
}

const std::string& in_game_menu_button_sound_pattern() {
    static const std::string pattern = button_sound_pattern("in_game_menu");
    return pattern;
}

const std::string& user_defined_name() {
    static const std::string name = "user_defined";
    return name;
}

bool interface_mode_enabled(const std::string& mode) {
    std::set<std::string>& modes = enabled_interface_modes();
    // In design mode the property is read at each call, so an edit shows at once. Otherwise it is
    // read only while the set is empty, which also means that a property listing no modes is read
    // again each time.
    if (modes.empty() || is_design_mode()) {
        kestrel::KestrelPropertyHolder params(common_params_path(), kestrel::kCommonPropertyManagerId);
        std::vector<std::string> listed;
        ::sun_vale::split_semicolon_list(listed,
                                         params.get_string("enabled_interface_modes", "inventory; tasks").c_str());
        // The old names go first, or a mode taken out of the property would stay enabled.
        modes.clear();
        for (const std::string& name : listed)
            if (!name.empty()) modes.insert(name);
    }
    return modes.count(mode) != 0;
}

// Makes the next interface_mode_enabled read the property again.
void forget_interface_modes() { enabled_interface_modes().clear(); }

void set_item_in_hand_override(const std::string& name) { item_in_hand_override_name() = name; }

// The reference is to the stored string itself, so one that is kept shows later changes by
// set_item_in_hand_override.
const std::string& item_in_hand_override() { return item_in_hand_override_name(); }

boost::shared_ptr<Brio::Image> missing_picture_placeholder(const std::string& name, std::uint32_t background) {
    constexpr std::int32_t ansi_charset = 0;
    // Made once and kept for the program's lifetime, as the system font is costly to open.
    static Brio::SysFont font(Brio::ImageHost::GetProcessHost(), "Courier New", 12, ansi_charset, false, false, false);
    // Each byte becomes one character with no decoding, which is exact for ASCII names.
    const std::u16string text(name.begin(), name.end());
    // At least one pixel each way, so an empty name still gives an image with something to fill.
    const int width = std::max(1, font.StringWidth(text));
    const int height = std::max(1, font.GetHeight());
    auto image = boost::make_shared<Brio::MemoryImage>();
    image->Create(width, height);
    std::uint32_t* bits = image->GetBits();
    // The background is written as a raw 32-bit pixel, alpha included. The sizes are widened
    // before they are multiplied, so the product is not formed in int.
    std::fill(bits, bits + static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
    // The pixels were changed through the bare pointer, which the image cannot notice by itself,
    // so it is told before anything is drawn on it.
    image->MarkBitsChanged();
    Brio::Graphics g(image.get());
    font.DrawString(&g, 0, font.GetAscent(), text, Brio::Color(0, 0, 0, 255), Brio::Rect(0, 0, 1024, 768));
    return image;
}

}  // namespace quill::wander_trail
