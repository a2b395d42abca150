// The tutorial's item-in-task reminder: its waits, fades and picture.
#include "adventure/objects/tutorial_item_in_task_hint.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/item_by_name_scene_object.h"
#include "adventure/objects/item_by_type_scene_object.h"
#include "adventure/tasks/necessary_objects_by_name_scene_object.h"
#include "framework/graphics/font.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/skin/engine_value_updaters.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/static_text.h"
#include "kestrel/gui/text/text_spot.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

boost::shared_ptr<HintGameObject> session_hint(kestrel_game::logic::BaseGameSession* session) {
    kestrel_game::logic::BaseGame* game = session ? session->game().get() : nullptr;
    return game ? find_hint_game_object(*game) : nullptr;
}

}  // namespace

TutorialItemInTaskHint::TutorialItemInTaskHint(kestrel_game::logic::BaseGameSession* session, const std::string& node)
    : session_(session),
      holder_(std::make_unique<kestrel::KestrelPropertyHolder>(node, kestrel::kCommonPropertyManagerId)),
      lang_holder_(std::make_unique<kestrel::KestrelPropertyHolder>(node, kestrel::kLangPropertyManagerId)) {
    const auto drop_picture = [this] { picture_.reset(); };
    holder_->get_float("time_to_hint", 20.0f, properties::make_value_updater(&time_to_hint_));
    holder_->get_float("time_to_hint_remove", 20.0f, properties::make_value_updater(&time_to_hint_remove_));
    holder_->get_string("tooltip_base", "", properties::make_value_updater(&tooltip_base_, drop_picture));
    holder_->get_string("font", "", properties::make_value_updater(&font_));
    holder_->get_string("text_key", "", properties::make_value_updater(&text_key_, drop_picture));
    holder_->get_color("color", Brio::Color(255, 255, 255, 255), properties::make_value_updater(&color_, drop_picture));
    holder_->get_int("width", 1024, properties::make_value_updater(&width_, drop_picture));
    holder_->get_point("position", math::Point2<int>(0, 0), properties::make_value_updater(&position_));
    countdown_ = time_to_hint_;
    remaining_ = time_to_hint_remove_;
}

TutorialItemInTaskHint::~TutorialItemInTaskHint() { hide(); }

void TutorialItemInTaskHint::hide() {
    if (!renderable_) return;
    renderable_->remove();
    renderable_.reset();
}

void TutorialItemInTaskHint::restart_wait() {
    remaining_ = 0.5f;
    countdown_ = time_to_hint_;
}

void TutorialItemInTaskHint::update(float seconds) {
    if (renderable_) {
        remaining_ -= seconds;
        if (remaining_ <= 0) {
            hide();
        } else if (!fading_ && remaining_ <= 0.5f) {
            fading_ = true;
            controllers_.add(boost::make_shared<kestrel_game::AlphaImageRenderableController>(
                renderable_, renderable_->alpha(), 0.0f, remaining_));
        }
    } else if (shows_left_ > 0) {
        countdown_ -= seconds;
        if (countdown_ <= 0) {
            const auto hint = session_hint(session_);
            if (hint && hint->charge() != 1.0f) {
                // The tooltip waits for a full hint charge.
                countdown_ = 0;
            } else {
                fading_ = false;
                --shows_left_;
                countdown_ = time_to_hint_;
                remaining_ = time_to_hint_remove_;
                show();
            }
        }
    }
    controllers_.update(seconds);
}

void TutorialItemInTaskHint::show() {
    if (!picture_) render_picture();
    if (!picture_) return;
    hide();
    renderable_ = boost::make_shared<kestrel_game::ImageRenderable>(picture_, 0);
    renderable_->set_position(position_);
    renderable_->set_alpha(0);
    if (session_) session_->action_dispatcher().dispatch(kestrel_game::logic::AddRenderableAction(renderable_, 1, 0));
    controllers_.add(boost::make_shared<kestrel_game::AlphaImageRenderableController>(renderable_, 0.0f, 1.0f, 0.5f));
}

void TutorialItemInTaskHint::render_picture() {
    picture_.reset();
    if (tooltip_base_.empty()) return;
    const auto resources = session_ ? session_->resources() : nullptr;
    kestrel::KestrelPropertyHolder style(tooltip_base_, kestrel::kCommonPropertyManagerId);
    const boost::shared_ptr<Brio::Image> frame =
        resources ? resources->image(style.get_string("frame_image", "")) : nullptr;
    const boost::shared_ptr<Brio::Font> font = resources ? resources->font(font_) : nullptr;
    auto text = std::make_shared<kestrel::StaticText>();
    kestrel::TextSpot* spot = text->text_spot();
    spot->set_align(1);
    spot->set_rect_alignment_hor(1);
    spot->set_rect_alignment_ver(1);
    spot->set_font(font.get());
    spot->set_color(color_);
    spot->set_text(kestrel::skin() ? kestrel::skin()->string_value(text_key_) : std::u16string());
    text->set_dimensions(kestrel::Control::Dimensions(width_, 0));
    if (font) text->fit_to_text();
    kestrel::Tooltip tooltip(tooltip_base_, text, kestrel::kCommonPropertyManagerId);
    if (frame) tooltip.set_image(std::shared_ptr<Brio::Image>(frame.get(), [frame](Brio::Image*) {}));
    tooltip.update_layout();
    picture_ = kestrel_game::render_control_to_image(tooltip);
}

void TutorialItemInTaskHint::on_object_clicked(const boost::shared_ptr<kestrel_game::logic::BaseSceneObject>& object) {
    if (boost::dynamic_pointer_cast<ItemByTypeSceneObject>(object)) {
        restart_wait();
        return;
    }
    const auto item = boost::dynamic_pointer_cast<ItemByNameSceneObject>(object);
    auto* scene = item ? dynamic_cast<WanderTrailScene*>(item->scene()) : nullptr;
    if (!scene) return;
    for (std::int32_t i = 0; i < scene->object_count(); ++i)
        if (const auto task =
                boost::dynamic_pointer_cast<NecessaryObjectsByNameSceneObject>(scene->BaseScene::object_at(i))) {
            if (task->find_entry_for(item.get())) restart_wait();
            return;
        }
}

void TutorialItemInTaskHint::on_want_hint() { restart_wait(); }

}  // namespace quill::wander_trail
