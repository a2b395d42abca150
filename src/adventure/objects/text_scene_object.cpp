// The text object's settings, layout and record.
#include "adventure/objects/text_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/debug_values.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/text_scene_object_renderable.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/skin/skin_text_selecter.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "platform/text/conversion.h"
#include "platform/window/message_box.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_selecter.h"
#include "quill/properties/property_value_updater.h"

// Keeps a text's mark-up in step with its settings and has a separate renderable draw it. Loading
// hangs updaters on two property holders that share one path, one in the scene's document and one
// in the language document. The updaters write into the shared mark-up and raise a dirty flag,
// which the next update turns into a single redraw; the two object alignments skip the flag and go
// straight to the renderable. The renderable is held weakly, so a setting that arrives without one
// is kept and handed over when a renderable is created.
QUILL_REGISTER_FACTORY(quill::wander_trail::TextSceneObject)

namespace quill::wander_trail {

namespace {

using properties::make_property_value_updater;

// Images of the text's tags from the scene's resources, which keep them alive.
class TMImageLoader : public kestrel::TextMarkup::ImageLoader {
public:
    explicit TMImageLoader(const boost::weak_ptr<SceneResourcesObject>& resources) : resources_(resources) {}
    // Locks the resources for the length of the call, and a tag gets null once they are gone. The
    // returned pointer is plain, so the image stays valid just as long as the resources hold their
    // own reference to it.
    Brio::Image* load_image(const std::string& name) override {
        const boost::shared_ptr<SceneResourcesObject> resources = resources_.lock();
        return resources ? resources->resource(name).get() : nullptr;
    }

private:
    boost::weak_ptr<SceneResourcesObject> resources_;
};

// "center" 1, the given word for 2, anything else 0.
int text_align_word(const std::string& word, const char* far_word) {
    // The match is exact and case-sensitive: with "right" as the far word, "right" gives 2, while
    // "Right", "bottom" and an empty word give 0.
    if (word == "center") return 1;
    if (word == far_word) return 2;
    return 0;
}

// The message is put together as UTF-8, since the id is joined to a UTF-8 literal, and goes
// through wide text to reach the narrow encoding handed to the message box.
void warn_text_object_resource(const std::string& resource_id) {
    const std::string text = platform::text::wide_to_narrow(
        platform::text::utf8_to_wide("Текстовый объект ( " + resource_id + " ) должен быть связан с пустым объектом"));
    platform::window::message_box(nullptr, text, "Warning",
                                  platform::window::box_style::Ok | platform::window::box_style::IconWarning);
}

}  // namespace

TextSceneObject::TextSceneObject() = default;

TextSceneObject::TextSceneObject(const std::string& name, std::int32_t deep_level)
    : MaterialSceneObject(name, deep_level) {}

TextSceneObject::~TextSceneObject() = default;

io::OStream& TextSceneObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return MaterialSceneObject::save(out);
}

io::IStream& TextSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    // The version is read to move the stream on to the material record, which must start right
    // after it; its value does not change how the rest is read.
    in.read_int(version);
    return MaterialSceneObject::load(in);
}

// The number is stored first, so a word that comes before the renderable exists is not lost:
// create_renderable passes it on. The dirty flag stays untouched because this alignment moves the
// finished picture and leaves its pixels as they are.
void TextSceneObject::set_h_align_word(const std::string& word) {
    h_align_ = text_align_word(word, "right");
    if (const auto renderable = text_renderable_.lock()) renderable->set_horizontal_alignment(h_align_);
}

void TextSceneObject::set_v_align_word(const std::string& word) {
    v_align_ = text_align_word(word, "bottom");
    if (const auto renderable = text_renderable_.lock()) renderable->set_vertical_alignment(v_align_);
}

void TextSceneObject::load_properties() {
    MaterialSceneObject::load_properties();
    const WanderTrailScene* owner = wander_trail_scene();
    // Without an owning scene both loaders are still installed, the font loader with null
    // resources and the image loader with an empty weak pointer.
    boost::shared_ptr<kestrel_game::GameResources> resources = owner ? owner->game_resources() : nullptr;
    markup_.set_font_loader(std::make_shared<kestrel_game::TextMarkupGameResourcesFontLoader>(resources));
    markup_.set_image_loader(std::make_shared<TMImageLoader>(
        owner ? boost::weak_ptr<SceneResourcesObject>(owner->resources()) : boost::weak_ptr<SceneResourcesObject>()));
    const auto& holder = property_holder();
    // Without a property holder there is no path or manager id to read from, so the object keeps
    // its default alignments and no layout is made here.
    if (!holder) return;
    // In design mode a change of the object's rectangle also asks for a new layout, which places
    // the picture again by the new size.
    if (is_design_mode())
        holder->get_dimensions("dimensions", Dimensions(1, 1),
                               make_property_value_updater<Dimensions>([this](Dimensions) { layout_dirty_ = true; }));

    // Both holders use the same path and differ in the manager: the key, width and alignments are
    // shared by the languages, while font, colour and line offset come from the language document.
    const std::string path = property_path() + "/text";
    text_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, holder->manager_id());
    lang_text_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(path, kestrel::kLangPropertyManagerId);

    text_holder_->get_string("text_key", "", make_property_value_updater<std::string>([this](const std::string& key) {
                                 kestrel::Skin* texts = kestrel::skin();
                                 // The key is looked up in the skin. Without a skin the mark-up
                                 // gets an empty text instead of keeping the previous one.
                                 markup_.set_text(texts ? texts->string_value(key) : std::u16string());
                                 layout_dirty_ = true;
                             }));
    text_holder_->get_int("max_width", 1024, make_property_value_updater<int>([this](int width) {
                              markup_.set_max_width(width);
                              layout_dirty_ = true;
                          }));
    text_holder_->get_string("lines_h_align", "left",
                             make_property_value_updater<std::string>([this](const std::string& word) {
                                 // This aligns the lines against each other inside the mark-up, so
                                 // the picture itself changes and must be drawn again, unlike with
                                 // "h_align" below.
                                 markup_.set_h_align(text_align_word(word, "right"));
                                 layout_dirty_ = true;
                             }));
    text_holder_->get_string(
        "h_align", "left",
        make_property_value_updater<std::string>([this](const std::string& word) { set_h_align_word(word); }));
    text_holder_->get_string(
        "v_align", "top",
        make_property_value_updater<std::string>([this](const std::string& word) { set_v_align_word(word); }));
    // The lambda holds the game resources by shared pointer, so they live at least as long as this
    // updater and a later font change can still load from them.
    lang_text_holder_->get_string("font", "",
                                  make_property_value_updater<std::string>([this, resources](const std::string& name) {
                                      // An empty name or absent resources give a null font, and
                                      // the mark-up is told so at once, which keeps it from
                                      // pointing at the font released here.
                                      font_ = resources && !name.empty() ? resources->font(name) : nullptr;
                                      markup_.set_font(font_.get());
                                      layout_dirty_ = true;
                                  }));
    lang_text_holder_->get_color("color", Brio::Color(255, 255, 255, 255),
                                 make_property_value_updater<Brio::Color>([this](const Brio::Color& color) {
                                     markup_.set_color(color);
                                     layout_dirty_ = true;
                                 }));
    lang_text_holder_->get_int("line_offset", 0, make_property_value_updater<int>([this](int offset) {
                                   markup_.set_line_offset(offset);
                                   layout_dirty_ = true;
                               }));

    if (properties::property_selecters()) {
        // The selecter hands over the text itself and not its key, so a choice is shown without
        // another skin lookup. Its callback captures this object, which is why on_game_detached
        // takes it back.
        properties::set_selecter(path, "text_key", kestrel::make_skin_text_selecter([this](const std::u16string& text) {
                                     markup_.set_text(text);
                                     layout_dirty_ = true;
                                 }));
        properties::set_selecter(path, "lines_h_align",
                                 properties::make_strings_selecter("left; center; right", false, false, false));
        properties::set_selecter(path, "h_align",
                                 properties::make_strings_selecter("left; center; right", false, false, false));
        properties::set_selecter(path, "v_align",
                                 properties::make_strings_selecter("top; center; bottom", false, false, false));
    }
    relayout();
    // Updaters run by the reads above may have raised the flag. The layout just made covers them,
    // so clearing it spares the next update a second drawing.
    layout_dirty_ = false;
}

void TextSceneObject::on_update(float seconds) {
    MaterialSceneObject::on_update(seconds);
    if (!layout_dirty_) return;
    // Cleared before the drawing, so a change that comes up during it is kept for the next update.
    // Several changes between two updates, say font and colour, cost one redraw.
    layout_dirty_ = false;
    relayout();
}

void TextSceneObject::relayout() {
    if (const auto renderable = text_renderable_.lock()) renderable->rebuild();
}

// Hands the renderable the alignments read so far and remembers it weakly, so the caller decides
// how long it lives. It starts without a picture and gets one from relayout.
RenderableSceneObject::RenderablePtr TextSceneObject::create_renderable(SceneResourcesObject* resources) {
    auto renderable = boost::make_shared<TextSceneObjectRenderable>(this);
    renderable->set_horizontal_alignment(h_align_);
    renderable->set_vertical_alignment(v_align_);
    text_renderable_ = renderable;
    if (is_design_mode()) {
        const boost::shared_ptr<Brio::Image> placeholder =
            resources ? resources->resource(default_resource_id()) : nullptr;
        if (!placeholder || placeholder->GetWidth() != 1 || placeholder->GetHeight() != 1)
            warn_text_object_resource(default_resource_id());
        const auto& holder = property_holder();
        // 1 x 1 is the default size and counts as not set yet, so the rectangle takes the size of
        // the laid-out text. A size already chosen, such as 300 x 80, is kept.
        if (holder && holder->dimensions() == Dimensions(1, 1)) holder->set_dimensions(markup_.dimensions());
    }
    return renderable;
}

void TextSceneObject::on_game_detached() {
    MaterialSceneObject::on_game_detached();
    // The path is taken from the text holder, so this must come before the holders are reset. The
    // three alignment selecters are given no callback into this object and may stay.
    if (text_holder_ && properties::property_selecters())
        properties::set_selecter(text_holder_->name(), "text_key", nullptr);
    lang_text_holder_.reset();
    text_holder_.reset();
}

}  // namespace quill::wander_trail
