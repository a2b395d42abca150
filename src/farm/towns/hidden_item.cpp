// A town's hidden item.
#include "farm/towns/hidden_item.h"

#include <cmath>
#include <cstdlib>

#include "farm/base/sv_resource_manager.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/towns/town_views.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/image.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/spots/basic_spot.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

// Places one picture in a town's scene, tests presses against it, draws it and runs its actions
// when found. A constructor or load fills the fields, then bind_properties attaches them to the
// property node, whose updaters write into them; a loaded item needs its container, action reader
// and game set first. A press goes through try_take to hit and then take, which sets found_, after
// which hit and draw return at once. Position and size come from the spot, so both methods copy
// them before use.
QUILL_REGISTER_FACTORY(sun_vale::HiddenItem)

namespace sun_vale {

namespace {

constexpr char kHiddenItemsFolder[] = "data/game/towns/hidden_items/";
constexpr std::size_t kLongestSavedName = 128;

}  // namespace

bool is_plain_saved_name(const std::string& name) {
    if (name.empty() || name.size() > kLongestSavedName || name.find("..") != std::string::npos) return false;
    // The cast keeps bytes from 0x80 up, as in UTF-8 names, from comparing as negative and being
    // refused as control bytes where char is signed.
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

HiddenItem::HiddenItem() = default;

HiddenItem::HiddenItem(const std::string& parent_path, const std::string& name, const std::string& town,
                       const std::string& manager_id, const quill::kestrel_game::logic::ActionListReader& read_actions,
                       Game* game, quill::kestrel::Control* container)
    : container_(container),
      name_(name),
      parent_path_(parent_path),
      manager_id_(manager_id),
      game_(game),
      read_actions_(read_actions),
      town_(town) {
    bind_properties();
}

// The layer values go into the fields first because bind_properties passes those fields as
// fallbacks for the node's properties.
HiddenItem::HiddenItem(const std::string& parent_path, const std::string& name, const std::string& town,
                       const std::string& manager_id, std::int32_t deep_level, float alpha, int width, int height,
                       int x, int y, bool visible, const quill::kestrel_game::logic::ActionListReader& read_actions,
                       Game* game, quill::kestrel::Control* container)
    : container_(container),
      deep_level_(deep_level),
      alpha_(alpha),
      dimensions_{width, height},
      position_{x, y},
      visible_(visible),
      name_(name),
      parent_path_(parent_path),
      manager_id_(manager_id),
      game_(game),
      read_actions_(read_actions),
      town_(town) {
    bind_properties();
}

HiddenItem::~HiddenItem() {
    actions_holder_.reset();
    look_holder_.reset();
    spot_holder_.reset();
}

// Can run again on a live item: the old holders go first, because spot_holder_ works on the raw
// pointer of the spot replaced next. The present field values are the fallbacks, so a saved or
// layer value stays where the node gives none.
void HiddenItem::bind_properties() {
    namespace props = quill::properties;
    const std::string node = parent_path_ + "/" + name_;
    actions_holder_.reset();
    look_holder_.reset();
    spot_holder_.reset();
    spot_ = std::make_unique<quill::kestrel::BasicSpot>();
    spot_holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(spot_.get(), container_, node, position_,
                                                                        dimensions_, false, manager_id_);
    position_ = spot_->position();
    dimensions_ = spot_->dimensions();
    look_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node, manager_id_);
    look_holder_->get_bool("by_mask", by_mask_, props::make_value_updater(&by_mask_));
    look_holder_->get_float("click_radius", click_radius_, props::make_value_updater(&click_radius_));
    look_holder_->get_bool("blinking", blinking_, props::make_value_updater(&blinking_));
    look_holder_->get_int("deep_level", deep_level_, props::make_value_updater(&deep_level_));
    look_holder_->get_float("alpha", alpha_, props::make_value_updater(&alpha_));
    look_holder_->get_bool("visible", visible_, props::make_value_updater(&visible_));
    actions_holder_ = std::make_unique<quill::kestrel::KestrelPropertyHolder>(node + "/actions", manager_id_);
    actions_holder_->get_string(
        "actions", "",
        props::make_property_value_updater<std::string>([this](const std::string& text) { on_actions_changed(text); }));
}

void HiddenItem::on_actions_changed(const std::string& text) {
    // Cleared first, so an edited list replaces the old actions, and without a reader the item has
    // none.
    actions_.clear();
    if (read_actions_) read_actions_(text, parent_path_ + "/" + name_ + "/actions", manager_id_, actions_);
}

boost::shared_ptr<Brio::Image> HiddenItem::load_picture() {
    return SVResourceManager::instance().get_image(town_, kHiddenItemsFolder + town_ + "/" + name_);
}

bool HiddenItem::hit(const Point& point) {
    if (!visible_ || found_) return false;
    if (spot_) {
        position_ = spot_->position();
        dimensions_ = spot_->dimensions();
    }
    // The picture kept from the last draw or hit will do; without one the item cannot be hit, even
    // by radius.
    if (!picture_) picture_ = load_picture();
    if (!picture_) return false;
    const int x = point.x - position_.x;
    const int y = point.y - position_.y;
    if (by_mask_) {
        // The bounds are the picture's, not dimensions_, and guard GetPixel. A 40 by 30 picture at
        // (100, 50) covers x from 100 to 139 and y from 50 to 79; a fully transparent pixel is a
        // miss.
        if (x < 0 || y < 0 || x >= picture_->GetWidth() || y >= picture_->GetHeight()) return false;
        return picture_->GetPixel(x, y).GetAlpha() != 0;
    }
    // Squared in double, so large offsets do not overflow int. Offset (5, 2) is about 5.39 away
    // and becomes 5, so a radius of 5.2 hits while 5 misses; the default radius 0 never hits.
    const int distance = static_cast<int>(std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    return click_radius_ > static_cast<float>(distance);
}

std::int32_t HiddenItem::actions_count() const {
    std::int32_t count = 0;
    for (const auto& action : actions_) {
        std::int32_t value = 0;
        // Counts are not added up: actions with 5, no count and 3 give 3.
        if (action.get_int("count", value)) count = value;
    }
    return count;
}

std::string HiddenItem::big_pictures_folder() const { return kHiddenItemsFolder + town_ + "/big_items"; }

void HiddenItem::take() {
    const std::int32_t count = actions_count();
    // Set before the actions run, and even without a game, so a press arriving meanwhile cannot
    // take the item again.
    found_ = true;
    if (!game_) return;
    if (TownViews* views = town_views()) views->push_result_screen(*game_, {name_}, count, big_pictures_folder());
    // Copied: an action may rebuild the items.
    const quill::kestrel_game::logic::ActionList actions = actions_;
    // Each condition is tested just before its own dispatch, after the earlier actions have been
    // dispatched. The loop still reads game_ after a dispatch, so the item must outlive a rebuild
    // of the list; the copy in HiddenItems::take_at keeps it alive.
    for (const auto& action : actions)
        if (utils::try_condition(action, *game_))
            game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(action));
}

bool HiddenItem::try_take(const Point& point) {
    if (!hit(point)) return false;
    take();
    return true;
}

void HiddenItem::draw(Brio::Graphics& g) {
    if (!visible_ || found_) return;
    if (spot_) {
        position_ = spot_->position();
        dimensions_ = spot_->dimensions();
    }
    picture_ = load_picture();
    if (!picture_) return;
    const bool colourize = g.GetColorizeImages();
    const Brio::Color colour = g.GetColor();
    g.SetColorizeImages(true);
    // White keeps the picture's own colours, so only opacity changes. Adding 0.5 rounds to
    // nearest: alpha 0.5 gives 128 and 1.0 gives 255.
    g.SetColor(Brio::Color(255, 255, 255, static_cast<int>(alpha_ * 255.0f + 0.5f)));
    g.DrawImage(picture_.get(), position_.x, position_.y);
    g.SetColorizeImages(colourize);
    g.SetColor(colour);
}

// The order must match load. The mask, radius and blinking settings are left out, as
// bind_properties reads them from the node again.
quill::io::OStream& HiddenItem::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_std_string(name_);
    out.write_std_string(parent_path_);
    out.write_std_string(manager_id_);
    out.write_std_string(town_);
    out.write_bool(found_);
    out.write_int(deep_level_);
    out.write_int(alpha_);
    out.write_int(std::int32_t{dimensions_.width});
    out.write_int(std::int32_t{dimensions_.height});
    out.write_int(std::int32_t{position_.x});
    out.write_int(std::int32_t{position_.y});
    out.write_bool(visible_);
    return out;
}

// Binds nothing: the caller sets the container, reader and game, then calls bind_properties. A
// failure can leave some fields already overwritten, so the item should then be dropped, as
// HiddenItems::read does.
quill::io::IStream& HiddenItem::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    if (version != 0) {
        in.fail_logged("hidden item: unknown version");
        return in;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    in.read_string(name_);
    in.read_string(parent_path_);
    in.read_string(manager_id_);
    in.read_string(town_);
    in.read_bool(found_);
    in.read_int(deep_level_);
    in.read_amount(alpha_, "hidden item's opacity");
    in.read_int(width);
    in.read_int(height);
    in.read_int(x);
    in.read_int(y);
    in.read_bool(visible_);
    if (!in) return in;
    // The names make a picture path: nothing but a plain name is accepted.
    if (!is_plain_saved_name(name_) || !is_plain_saved_name(town_)) {
        in.fail_logged("hidden item: a saved name is not a plain name");
        return in;
    }
    dimensions_ = {width, height};
    position_ = {x, y};
    return in;
}

}  // namespace sun_vale
