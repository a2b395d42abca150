// The farm field of the game screen.
#include "farm/hud/field_control.h"

#include "farm/effects/controller.h"
#include "farm/field/farm.h"
#include "farm/field/rain.h"
#include "farm/field/ridge.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/visuals/visual_object.h"
#include "farm/shop/decoration.h"
#include "framework/graphics/graphics.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Objects of the classes that are not all drawable yet join when they are.
template <class Pointer>
void collect_if_drawable(std::vector<VisualObject*>& objects, const Pointer& object) {
    if (auto* drawable = dynamic_cast<VisualObject*>(object.get())) objects.push_back(drawable);
}

}  // namespace

FieldControl::FieldControl(quill::kestrel::Control* parent, Farm& farm)
    : Control(parent, std::string(), quill::kestrel::kLangPropertyManagerId), farm_(&farm) {
    set_position(Point(0, 0));
    if (parent) set_dimensions(parent->dimensions());
    background_ = SVResourceManager::instance().get_image(farm.location(), "data/game/farms/" + farm.location());
    farm.water_storage().attach_to_hud(*this);
    farm.product_storage().attach_to_hud(*this);
}

FieldControl::~FieldControl() = default;

void FieldControl::update(float seconds) {
    quill::ProfileScope profile("FieldControl::update()");
    collect_visual_objects(visual_objects_);
    for (VisualObject* object : visual_objects_) object->update(seconds);
    // The plants act on their neighbours and the pests once a frame while the field is seen.
    const Game* game = farm_->game();
    if (is_on_top_screen() && !(game && game->is_paused())) farm_->effect_pass();
}

void FieldControl::collect_visual_objects(std::vector<VisualObject*>& objects) {
    quill::ProfileScope profile("FieldControl::collect_visual_objects()");
    objects.clear();
    for (const auto& decoration : farm_->decorations()) collect_if_drawable(objects, decoration);
    for (const Farm::RidgePtr& ridge : farm_->ridges()) {
        objects.push_back(ridge.get());
        if (ridge->vegetation()) collect_if_drawable(objects, ridge->vegetation());
    }
    for (FlyingProduct& product : farm_->flying_products()) objects.push_back(&product);
    for (const auto& bug : farm_->bugs()) collect_if_drawable(objects, bug);
    for (const auto& [cell, item] : farm_->dropped_items()) {
        if (item->type_name() == "quest_item" || item->type_name() == "bug_item") collect_if_drawable(objects, item);
    }
    for (const auto& [cell, prize] : farm_->prizes()) collect_if_drawable(objects, prize);
    for (const auto& effect : farm_->visual_effects()) objects.push_back(effect.get());
    if (Game* game = farm_->game()) {
        if (game->helper()) collect_if_drawable(objects, game->helper());
    }
    farm_->product_storage().update_progress();
    farm_->water_storage().update_progress();
    farm_->well().update_progress();
    if (const auto boss = farm_->boss_bug()) collect_if_drawable(objects, boss);
}

void FieldControl::show_water_progress(Vegetation& /*plant*/) {}

quill::kestrel::VotingResult FieldControl::consumes_event(const quill::kestrel::events::Event& event) {
    return dynamic_cast<const quill::kestrel::events::CursorEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::events::KeyboardEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult FieldControl::on_event(const quill::kestrel::events::Event& event) {
    if (event.handler()) return false;
    if (dynamic_cast<const quill::kestrel::ContextPressEvent*>(&event)) farm_->call_helper();
    return false;
}

void FieldControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("FieldControl::on_draw()");
    if (background_) g.DrawImage(background_.get(), 0, 0);
    collect_visual_objects(visual_objects_);
    sort_by_draw_key(visual_objects_);
    for (VisualObject* object : visual_objects_) object->draw(g);
    if (farm_->rain()) farm_->rain()->draw(g);
    draw_controllers(farm_->effect_controllers(), g);
}

}  // namespace sun_vale
