// The designer's input-mask drawing tool.
#include "adventure/tools/create_input_mask_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <climits>

#include "adventure/core/adventure_files.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/renderable_scene_object_prop_holder.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/graphics/rect.h"
#include "framework/host/image_host.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace quill::wander_trail {

namespace {

// Lets a designer draw a polygon over the scene and turns it into an input mask for one object.
// The constructor switches the custom cursors off, on_event gathers corners through add_point, and
// on_draw shows them until Enter or Escape. Enter runs create_mask, which writes the picture
// first, then the offset, and then asks the scene to restart. finish must run before the control
// goes away, because the saved cursor setting is given back there and not in the destructor.
constexpr std::int32_t kMaskToolEnter = 13;
constexpr std::int32_t kMaskToolEscape = 27;

}  // namespace

CreateInputMaskControl::CreateInputMaskControl(const boost::shared_ptr<MaterialSceneObject>& object) : object_(object) {
    Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    if (host) {
        set_dimensions({host->GetAppWidth(), host->GetAppHeight()});
        // Read before the setting is switched off below, so that finish can give back what was
        // there.
        saved_custom_cursors_ = host->GetCustomCursorsEnabled();
        host->SetCursorId(0);
        host->SetCustomCursorsEnabled(false);
    }
}

CreateInputMaskControl::~CreateInputMaskControl() = default;

kestrel::VotingResult CreateInputMaskControl::consumes_event(const kestrel::events::Event& /*event*/) { return true; }

kestrel::HandlingResult CreateInputMaskControl::on_event(const kestrel::events::Event& event) {
    if (const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        add_point(press->position());
    } else if (const auto* key = dynamic_cast<const kestrel::KeyPressEvent*>(&event)) {
        if (key->key_code() == kMaskToolEnter) {
            // The result is not looked at: a polygon without width or height writes nothing, and
            // Enter still ends the tool.
            create_mask();
            finish();
        } else if (key->key_code() == kMaskToolEscape) {
            finish();
        }
    }
    return true;
}

void CreateInputMaskControl::finish() {
    // A repeated call stops here, so it cannot overwrite a cursor setting changed after the first
    // one.
    if (done_) return;
    done_ = true;
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) host->SetCustomCursorsEnabled(saved_custom_cursors_);
}

bool CreateInputMaskControl::create_mask() {
    // Without a point the bounds below would keep their starting values, and INT_MIN minus INT_MAX
    // would overflow.
    if (points_.empty() || !object_) return false;
    int min_x = INT_MAX, min_y = INT_MAX, max_x = INT_MIN, max_y = INT_MIN;
    for (const auto& point : points_) {
        min_x = std::min(min_x, point.x);
        min_y = std::min(min_y, point.y);
        max_x = std::max(max_x, point.x);
        max_y = std::max(max_y, point.y);
    }
    const int width = max_x - min_x;
    const int height = max_y - min_y;
    // A single point, or points all on one horizontal or vertical line, give a zero side and end
    // here before anything is written.
    if (!(width > 0 && height > 0)) return false;
    std::vector<Brio::Point> corners;
    corners.reserve(points_.size());
    // The picture covers just the polygon's bounding box, so corners are moved to its origin: with
    // min_x 130, a click at x 150 becomes 20.
    for (const auto& point : points_) corners.emplace_back(point.x - min_x, point.y - min_y);
    Brio::MemoryImage mask;
    mask.Create(width, height);
    {
        Brio::Graphics g(&mask);
        g.SetColor(Brio::Color(0, 0, 0, 255));
        g.FillPolygon(corners.data(), static_cast<std::int32_t>(corners.size()), false);
    }
    auto* scene = dynamic_cast<WanderTrailScene*>(object_->scene());
    if (!scene) return false;
    const std::string file = scene_folder(scene->name()) + "/inputs/" + object_->name() + "_input.png";
    // The picture goes first: if it cannot be written, the stored offset still belongs to the old
    // mask.
    if (!kestrel_game::save_image_png(file, mask)) return false;
    const auto& holder = object_->property_holder();
    if (!holder) return true;
    const math::Point2<int> at = object_->position();
    kestrel::KestrelPropertyHolder offset_holder(holder->name(), holder->manager_id());
    offset_holder.get_dimensions("input_offset", math::Dimensions2<int>{0, 0});
    if (properties::Properties* node = offset_holder.node())
        if (properties::Property* property = node->find_property("input_offset"))
            property->set_value(kestrel::KestrelPropertyHolder::point_text(min_x - at.x, min_y - at.y));
    // The local pointer keeps the old resources object alive while the scene lets go of it. A new
    // one takes its place before the restart is dispatched.
    if (const auto old = scene->resources()) {
        scene->remove_object(old.get());
        scene->insert_object(boost::make_shared<SceneResourcesObject>(), 0);
        if (kestrel_game::logic::ActionDispatcher* dispatcher = scene->find_action_dispatcher())
            dispatcher->dispatch(
                kestrel_game::logic::FlagAction(kestrel_game::logic::action_names::restart_current_scene, 0));
    }
    return true;
}

void CreateInputMaskControl::on_draw(Brio::Graphics& g) {
    const Brio::Color kept = g.GetColor();
    g.SetColor(Brio::Color(255, 255, 255, 100));
    const Dimensions size = dimensions();
    g.FillRect(0, 0, size.width, size.height);
    g.SetColor(Brio::Color(0, 0, 0, 255));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // A 3 by 3 square centred on the corner: a click at (10, 20) covers 9 to 11 across and 19
        // to 21 down.
        g.FillRect(points_[i].x - 1, points_[i].y - 1, 3, 3);
        if (i + 1 < points_.size()) g.DrawLine(points_[i].x, points_[i].y, points_[i + 1].x, points_[i + 1].y);
    }
    g.SetColor(kept);
}

}  // namespace quill::wander_trail
