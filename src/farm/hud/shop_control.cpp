// The shop control.
#include "farm/hud/shop_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/cursor_manager.h"
#include "farm/base/visuals/delimiter_int.h"
#include "farm/base/visuals/fader_control_visibility_change_effect.h"
#include "farm/effects/come_up_control_from_point_controller.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/hud/buy_shop_item_control.h"
#include "farm/hud/interface_shop_items_control.h"
#include "farm/hud/item_stat_control.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/shop/decoration.h"
#include "farm/shop/ridges_shop_item.h"
#include "farm/shop/shop_item_registry.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/helpers/split_semicolon_list.h"
#include "game_base/logic/action_dispatcher.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/math/engine_random.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Runs the shop's field and ties the shop's parts together. The constructor loads the background
// and fills entries_ from the location's list; those entries then feed hover, clicks, the buy
// popup and the items panel. Cursor events arrive in window coordinates, are made local and go to
// move_cursor() or click(). A click may open a popup whose opening and closing are played by
// controllers drawing a picture of the frame. on_update() collects the objects to draw and sorts
// them, and on_draw() paints that list, so an update has to come before a draw for the field to be
// current.
constexpr float kUpButtonFadeSeconds = 0.2f;

// The farm's own location wins; the game's current location stands in while there is no farm.
std::string location_of(Game& game) {
    const boost::shared_ptr<Farm> farm = game.current_farm();
    return farm ? farm->location() : game.current_location();
}

}  // namespace

// The order matters: decorations register their entries before fill_entries() asks the registry
// for them, and the size is set before the position that centres it. In a 1280 by 800 parent the
// corner lands at (128, 16); a parent smaller than the logical screen gives a negative corner, so
// the field overhangs equally on both sides.
ShopControl::ShopControl(quill::kestrel::Control* parent, Game& game)
    : Control(parent, std::string(), quill::kestrel::kLangPropertyManagerId),
      game_(&game),
      weather_time_(this, WhetherTimeControl::kSkinPath, location_of(game)),
      up_button_(this, "root/shop/shop_items_control/up_button", quill::kestrel::kCommonPropertyManagerId,
                 std::string("root/shop/up_button/@label")) {
    if (const boost::shared_ptr<Farm> farm = game_->current_farm()) {
        for (const auto& decoration : farm->decorations())
            if (decoration) decoration->register_shop_entry();
    }
    weather_time_.set_mode_flag(true);
    if (auto* panel = dynamic_cast<ItemStatControl*>(game_->item_stat_control().get()))
        panel->set_mode(ItemStatControl::kShopMode);
    load_background();
    set_dimensions({kLogicalWidth, kLogicalHeight});
    if (parent) {
        const Dimensions around = parent->dimensions();
        set_position(Point((around.width - kLogicalWidth) / 2, (around.height - kLogicalHeight) / 2));
    }
    fill_entries();
    // Day 0 leaves the mark unset; from day 1 on, opening the shop sets it.
    if (game_->day() > 0) game_->set_mark("first_vegetation");
}

// The controllers go first because the opening one's callback holds the popup frame as a plain
// pointer. The frame is released before popup_, the content it was given.
ShopControl::~ShopControl() {
    controllers_.clear();
    // The panel's buttons hold popups that may hang on this control: they go first.
    if (items_panel_) items_panel_->detach_from_parent();
    items_panel_.reset();
    popup_frame_.reset();
    popup_.reset();
    hovered_.reset();
    entries_.clear();
}

// Prefers the location's animation and falls back to a still image. For a location "valley" the
// animation is "data/game/farms/a3d/valley/valley.a3d" and the image "data/game/farms/valley".
// Without a resource manager neither member is set, and on_draw() then paints no background.
void ShopControl::load_background() {
    const std::string location = location_of(*game_);
    if (!SVResourceManager::has_instance()) return;
    SVResourceManager& resources = SVResourceManager::instance();
    if (!background_animation_ || !background_animation_->has_animation()) {
        background_animation_ = std::make_shared<quill::kestrel::a3d::AnimationRender>();
        const std::string name = "data/game/farms/a3d/" + location + "/" + location + ".a3d";
        if (const AnimationHandle animation = resources.get_animation(location, name)) {
            background_animation_->set_animation(animation);
            // A random starting point within the animation's length, so that the background does
            // not open on the same frame each time.
            background_animation_->set_time(
                quill::kestrel::effects_random_float(0.0f, background_animation_->play_time()));
            background_animation_->set_position(0.0f, 0.0f);
        }
    }
    // The render object exists from here on even when no animation was found, which is why
    // has_background_animation() tests has_animation() as well as the pointer.
    if (!background_animation_->has_animation())
        background_image_ = resources.get_image(location, "data/game/farms/" + location);
}

bool ShopControl::has_background_animation() const {
    return background_animation_ && background_animation_->has_animation();
}

boost::shared_ptr<Farm> ShopControl::farm() const { return game_->current_farm(); }

// Null both when the list held no available "ridge" entry and when the entry of that key is of
// another class.
const RidgesShopItem* ShopControl::ridges_shop_item() const {
    return dynamic_cast<const RidgesShopItem*>(ridges_entry_.get());
}

bool ShopControl::game_menu_requested() const {
    const boost::shared_ptr<ItemStatSink> panel = game_->item_stat_control();
    return panel && panel->menu_requested();
}

void ShopControl::clear_game_menu_request() {
    if (const boost::shared_ptr<ItemStatSink> panel = game_->item_stat_control()) panel->clear_menu_request();
}

namespace {

constexpr char kStartDayNode[] = "root/common/start_day";

}  // namespace

// Packs the node's condition list into an action record, because try_condition() takes its
// conditions from an action. The record also carries the node's name and property manager along
// with the list. An absent "conditions" string is read as an empty one.
bool ShopControl::can_start_day() {
    // Only the adventure's days wait on conditions.
    if (game_->mode_name() != "adventure") return true;
    quill::kestrel::KestrelPropertyHolder node(std::string(kStartDayNode) + "/conditions", true);
    quill::kestrel_game::logic::Action record;
    record.set_param("conditions", node.get_string("conditions", ""));
    record.set_param("conditions_prop_base", node.name());
    record.set_param("prop_base", kStartDayNode);
    record.set_param("property_manager_id", node.manager_id());
    return utils::try_condition(record, *game_);
}

// The list is chosen once, before the first dispatch, so an action that changes whether the day
// may start does not switch lists halfway. Each action's own condition is tested just before its
// dispatch, after the earlier actions have been dispatched.
void ShopControl::run_start_day_actions() {
    const std::string list = can_start_day() ? "/can_start_day_actions" : "/cant_start_day_actions";
    quill::kestrel::KestrelPropertyHolder node(std::string(kStartDayNode) + list, true);
    quill::kestrel_game::logic::ActionList actions;
    Game::describe_actions(node.get_string("actions", ""), node.name(), node.manager_id(), actions);
    // The actions may change the game's lists: they run on copies.
    for (const quill::kestrel_game::logic::Action& action : actions) {
        const quill::kestrel_game::logic::Action copy = action;
        if (utils::try_condition(copy, *game_))
            game_->action_dispatcher().dispatch(quill::kestrel_game::logic::ActionMessage(copy));
    }
}

// Rebuilds the entries from scratch, so entry pointers taken from entries_ before this call no
// longer match the new list. It can run in the middle of a frame, from on_update() or from an
// entry's own hook, and callers that still need an old entry must hold a shared pointer to it.
void ShopControl::fill_entries() {
    entries_.clear();
    ridges_entry_.reset();
    // The hovered entry belongs to the old list; hover is found again on the next cursor move.
    hovered_.reset();
    quill::kestrel::KestrelPropertyHolder list("root/locations/" + game_->current_location() + "/farm/shop/buy", true);
    std::vector<std::string> keys;
    split_semicolon_list(keys, list.get_string("items", "").c_str());
    for (const std::string& key : keys) {
        ShopItemPtr entry = game_->shop_items().create_shop_item(key);
        // Unknown and unavailable keys are skipped silently, so entries_ may be shorter than the
        // list. A key listed twice gives two entries.
        if (!entry || !entry->is_available(*game_)) continue;
        entry->set_shop_control(this);
        // Shares ownership with entries_; if "ridge" is listed more than once, the first available
        // one is kept.
        if (!ridges_entry_ && entry->key() == "ridge") ridges_entry_ = entry;
        entries_.push_back(entry);
    }
    // Without a farm the weather display keeps what it showed before.
    if (const boost::shared_ptr<Farm> farm = game_->current_farm()) weather_time_.set(farm->weather());
    if (auto* panel = dynamic_cast<ItemStatControl*>(game_->item_stat_control().get())) add_child(panel);
    // The fade is taken off while the button is attached again below and a fresh one is set
    // afterwards, so the re-attachment itself runs without a visibility effect.
    up_button_.set_visibility_effect(nullptr);
    if (items_panel_) {
        add_child(items_panel_.get());
        items_panel_->rebuild_buttons();
    } else {
        // While the panel is being constructed items_panel() still returns null, so code reached
        // from its constructor cannot find the panel through this control.
        items_panel_ = std::make_shared<InterfaceShopItemsControl>(*this);
    }
    // A step of zero seconds lets the panel bring itself up to date without advancing time.
    items_panel_->on_update(0.0f);
    // In front of the panel's strip, which would cover its lower edge.
    add_child(&up_button_);
    up_button_.set_visibility_effect(
        std::make_shared<FaderControlVisibilityChangeEffect>(&up_button_, kUpButtonFadeSeconds));
}

// The kind is remembered even without a cursor manager, so cursor_kind() reports the last request
// and not what is on screen.
void ShopControl::set_cursor_kind(int kind) {
    cursor_kind_ = kind;
    if (CursorManager* cursors = game_->cursor_manager()) cursors->set_cursor(kind);
}

// Where areas overlap, the entry earlier in the list wins; the depth order used for drawing plays
// no part.
ShopControl::ShopItemPtr ShopControl::entry_at(const Point& point) {
    for (const ShopItemPtr& entry : entries_)
        if (entry->contains(point)) return entry;
    return ShopItemPtr();
}

// Leaving and entering are separate steps, so moving straight from one entry to another clears the
// first and marks the second in the same call. Moving within one entry skips both steps and just
// runs its hook.
void ShopControl::move_cursor(const Point& point) {
    const ShopItemPtr under = entry_at(point);
    if (hovered_ && hovered_ != under) {
        set_cursor_kind(1);
        hovered_->clear_hovered();
        hovered_.reset();
        mark_dirty();
    }
    if (under && under != hovered_) {
        under->set_hovered();
        hovered_ = under;
        mark_dirty();
    }
    if (!hovered_) return;
    // The hook may refill the shop: hold the entry through it.
    const ShopItemPtr hovered = hovered_;
    hovered->on_mouse_move(point);
    // Tested again after the hook, because the hook may have changed the entry; the cursor is
    // taken from the entry only if it still holds the point.
    if (hovered->contains(point)) set_cursor_kind(hovered->cursor());
}

// The cursor goes back to the ordinary kind first, whether or not an entry is hit. A click on
// empty ground does nothing more and leaves an open popup open.
void ShopControl::click(const Point& point) {
    set_cursor_kind(1);
    if (const ShopItemPtr entry = entry_at(point)) open_entry_popup(entry, point);
}

// popup_ outlives its closing, so the frame's parent decides: once close_popup() has detached the
// frame this returns null, although both objects still exist.
BuyShopItemControl* ShopControl::popup() const {
    return popup_frame_ && popup_frame_->parent() == this ? popup_.get() : nullptr;
}

// Draws the frame at the picture's own corner, so the result does not depend on where the frame
// stands. A frame without area gives an image object that was never created at any size, not a
// null pointer.
boost::shared_ptr<Brio::Image> ShopControl::frame_picture() {
    const Dimensions size = popup_frame_->dimensions();
    auto picture = boost::make_shared<Brio::MemoryImage>();
    if (size.width > 0 && size.height > 0) {
        picture->Create(size.width, size.height);
        Brio::Graphics g(picture.get());
        popup_frame_->draw_at(g, 0, 0);
    }
    return picture;
}

std::unique_ptr<quill::kestrel::Tooltip> ShopControl::make_popup_frame() {
    auto frame = std::make_unique<quill::kestrel::Tooltip>(kPopupFramePath, quill::kestrel::kCommonPropertyManagerId);
    // The picture, as the farm's other frames name it: "frame_image" of group "common".
    quill::kestrel::KestrelPropertyHolder style(kPopupFramePath, quill::kestrel::kCommonPropertyManagerId);
    const std::string name = style.get_string("frame_image", "");
    if (!name.empty() && SVResourceManager::has_instance()) {
        // The handle keeps the picture; the frame only borrows it.
        if (const ImageHandle picture = SVResourceManager::instance().get_image("common", name))
            frame->set_image(std::shared_ptr<Brio::Image>(picture.get(), [picture](Brio::Image*) {}));
    }
    return frame;
}

// The entry may take the click itself through on_click(), and a blocked one stops here; in both
// cases a popup already open is left alone. Past those checks the old frame and popup are dropped.
// An entry with neither image nor icon then leaves a new frame that is not attached, so popup()
// returns null.
void ShopControl::open_entry_popup(const ShopItemPtr& entry, const Point& point) {
    if (!entry) return;
    if (entry->on_click(this)) return;
    if (entry->is_blocked()) return;
    popup_frame_ = make_popup_frame();
    popup_.reset();
    entry->buy_control();
    if (!entry->image() && !entry->has_icon()) return;
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    // The skin's text wraps the price; without a skin or that text the bare formatted number is
    // shown.
    const std::u16string price = skin ? skin->string_value_or("root/shop_screen_farm/buy_item_price/@text",
                                                              {{u"%price%", delimiter_int(entry->price())}})
                                      : delimiter_int(entry->price());
    popup_ = std::make_shared<BuyShopItemControl>(entry, entry->name(), price, entry->description());
    // Affordability is judged once, at opening, and a price equal to the money counts: with 100
    // money a price of 100 gets a handler, 101 does not. The handler keeps the entry alive even if
    // entries_ is refilled while the popup is open.
    if (game_->money() >= entry->price()) popup_->set_buy_handler([this, entry] { close_popup_after_buy(entry); });
    popup_->set_cancel_handler([this] { close_popup(); });
    popup_frame_->set_content(popup_);
    const Dimensions size = popup_frame_->dimensions();
    const Dimensions around = dimensions();
    // Centred on this control: a frame 400 wide in the 1024 wide field gets x = (1024 - 400) / 2 =
    // 312.
    popup_frame_->set_position(Point((around.width - size.width) / 2, (around.height - size.height) / 2));
    add_child(popup_frame_.get());
    // Kept for close_popup(), which shrinks the picture back to the same point.
    click_point_ = point;
    // The picture is taken while the frame is still visible. The frame is then hidden, so that it
    // does not show beside its growing picture, and the controller's callback brings it back.
    const boost::shared_ptr<Brio::Image> picture = frame_picture();
    popup_frame_->set_visible(false);
    quill::kestrel::Tooltip* frame = popup_frame_.get();
    controllers_.push_back(boost::make_shared<ComeUpControlFromPointController>(
        picture, click_point_, popup_frame_->position(), size, kPopupSeconds, [frame] { frame->set_visible(true); },
        this, false));
}

void ShopControl::close_popup_after_buy(const ShopItemPtr& entry) {
    // The purchase may refill the entries: the entry is held by the copy.
    const ShopItemPtr bought = entry;
    if (bought) bought->buy();
    close_popup();
}

// Does nothing when no frame is attached, so a second call in a row starts no second effect.
void ShopControl::close_popup() {
    if (!popup_frame_ || popup_frame_->parent() != this) return;
    // A popup closed during the opening effect is still hidden; it is shown before its picture is
    // taken.
    popup_frame_->set_visible(true);
    const boost::shared_ptr<Brio::Image> picture = frame_picture();
    controllers_.push_back(boost::make_shared<ComeUpControlFromPointController>(
        picture, click_point_, popup_frame_->position(), popup_frame_->dimensions(), kPopupSeconds, nullptr, this,
        true));
    // The frame stays ours until the next click replaces it: its button is still calling.
    popup_frame_->detach_from_parent();
}

// Key events are voted for too, although on_event() does nothing with them.
quill::kestrel::VotingResult ShopControl::consumes_event(const quill::kestrel::events::Event& event) {
    quill::kestrel::VotingResult vote;
    vote.set(dynamic_cast<const quill::kestrel::PositionEvent*>(&event) ||
             dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) ||
             dynamic_cast<const quill::kestrel::KeyboardEvent*>(&event));
    return vote;
}

// Events carry window coordinates while the entries are tested in this control's own: with the
// corner at (128, 16), the window point (228, 116) becomes (100, 100).
ShopControl::Point ShopControl::local(const Point& window_point) const {
    const Point corner = absolute_position();
    return Point(window_point.x - corner.x, window_point.y - corner.y);
}

quill::kestrel::HandlingResult ShopControl::on_event(const quill::kestrel::events::Event& event) {
    if (event.handler()) return {};
    if (const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event))
        move_cursor(local(moved->position()));
    else if (const auto* press = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event))
        click(local(press->position()));
    return {};
}

// Builds the frame's draw list and steps what moves. visual_objects_ holds plain pointers, so it
// is rebuilt on each update, and the entries among them are kept alive by frame_entries_ and not
// by entries_, which may be refilled meanwhile. Entries created during this step are drawn from
// the next update on.
void ShopControl::on_update(float seconds) {
    // The shop screen refreshes the ridges' and plants' keys; the entries refresh theirs here.
    // Collected farm first, entries after, so that equal keys keep that order.
    visual_objects_.clear();
    const boost::shared_ptr<Farm> farm = game_->current_farm();
    if (farm) {
        for (const Farm::RidgePtr& ridge : farm->ridges()) {
            visual_objects_.push_back(ridge.get());
            if (const boost::shared_ptr<Vegetation>& plant = ridge->vegetation())
                visual_objects_.push_back(&plant->drawable());
        }
    }
    quill::ProfileScope profile("ShopControl::update");
    if (has_background_animation()) background_animation_->update(seconds);
    {
        quill::ProfileScope section("ShopControl::update::ShopItemsUpdate");
        // An entry's step may refill the list: the frame's entries stay alive until it is drawn.
        frame_entries_ = entries_;
        for (const ShopItemPtr& entry : frame_entries_) {
            entry->update_item(seconds);
            visual_objects_.push_back(entry.get());
        }
    }
    {
        quill::ProfileScope section("ShopControl::update::controller_manager");
        update_controllers(controllers_, seconds);
    }
    if (farm) {
        // A perk bought during this visit gives its bed now: the entries are filled again so
        // that the ridges entry knows the new bed and offers to plant it.
        const std::int32_t installed = farm->installed_perk_ridges_count();
        farm->install_perk_ridges();
        // Runs after the loop over the entries and just when the count changed, for example from 2
        // beds to 3, so an ordinary frame does not rebuild the shop.
        if (farm->installed_perk_ridges_count() != installed) fill_entries();
    }
    quill::ProfileScope section("m_vo.sort(SortVisualObject())");
    sort_by_draw_key(visual_objects_);
}

// Painted back to front: background, the sorted objects, then the controllers, so a growing or
// shrinking popup picture lies over the field.
void ShopControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("ShopControl::on_draw()");
    if (has_background_animation()) background_animation_->render(g);
    else if (background_image_) g.DrawImage(background_image_.get(), 0, 0);
    for (VisualObject* object : visual_objects_) object->draw(g);
    draw_controllers(controllers_, g);
}

}  // namespace sun_vale
