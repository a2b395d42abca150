// The captioned scene picture.
#include "adventure/minigames/password/image_with_text_control.h"

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"

namespace quill::wander_trail {

namespace {

// Paints a scene picture with a caption over it, both set up from properties under one node. The
// constructor looks the picture up once and sizes the control to it, then routes the caption's
// text key, font and colour through updaters that write into the text spot. Drawing uses the
// stored picture and the text spot and reads no properties itself. The resources are held weakly,
// so the font updater has to lock them again when it runs.
constexpr int kCaptionCentred = 1;

}  // namespace

ImageWithTextControl::ImageWithTextControl(const std::string& node_name,
                                           const boost::weak_ptr<SceneResourcesObject>& resources)
    : resources_(resources) {
    const boost::shared_ptr<SceneResourcesObject> scene_resources = resources.lock();
    // If the resources have expired or have no scene, the id stays empty and nothing is
    // dereferenced.
    const std::string manager_id =
        scene_resources && scene_resources->scene() ? scene_resources->scene()->name() : std::string();
    const std::string text_node = node_name + "/text";
    holder_ = std::make_unique<kestrel::PropertySpotHolder>(&text_, this, text_node, false, manager_id);
    lang_holder_ = std::make_unique<kestrel::KestrelPropertyHolder>(text_node, kestrel::kLangPropertyManagerId);

    // A local holder is enough here because the picture is read once. The two caption holders are
    // members because their updaters capture this control.
    kestrel::KestrelPropertyHolder settings(node_name, manager_id);
    const std::string image_id = settings.get_string("image", "");
    // The picture stays null when the id is empty or the resources are gone. The control's size is
    // then left as it was.
    if (scene_resources && !image_id.empty()) image_ = scene_resources->resource(image_id);
    if (image_) set_dimensions(Dimensions(image_->GetWidth(), image_->GetHeight()));

    holder_->get_string(
        "text_key", "",
        properties::make_property_value_updater<std::string>([this](const std::string& key) { on_text_key(key); }));
    lang_holder_->get_string(
        "font", "",
        properties::make_property_value_updater<std::string>([this](const std::string& name) { on_font(name); }));
    lang_holder_->get_color("color", Brio::Color(0, 0, 0, 255),
                            properties::make_property_value_updater<Brio::Color>(
                                [this](const Brio::Color& color) { text_.set_color(color); }));
    text_.set_rect_alignment_hor(kCaptionCentred);
    text_.set_rect_alignment_ver(kCaptionCentred);
}

ImageWithTextControl::~ImageWithTextControl() = default;

void ImageWithTextControl::on_text_key(const std::string& key) {
    kestrel::Skin* skin = kestrel::skin();
    // Without a skin or a key the caption becomes empty, so an earlier text does not linger.
    text_.set_text(skin && !key.empty() ? skin->string_value(key) : std::u16string());
}

void ImageWithTextControl::on_font(const std::string& name) {
    // This may free the old font while the text spot still points at it. Each path below must
    // therefore reach set_font, which replaces that pointer, with null when no font was found.
    font_.reset();
    const boost::shared_ptr<SceneResourcesObject> resources = resources_.lock();
    const auto* scene = resources ? dynamic_cast<const WanderTrailScene*>(resources->scene()) : nullptr;
    if (scene && !name.empty())
        if (const auto game = scene->game_resources()) font_ = game->font(name);
    text_.set_font(font_.get());
}

void ImageWithTextControl::on_draw(Brio::Graphics& g) {
    // A missing picture does not stop the caption from being drawn.
    if (image_) kestrel::draw_image_opaque(image_.get(), &g, 0, 0);
    text_.draw(g);
}

}  // namespace quill::wander_trail
