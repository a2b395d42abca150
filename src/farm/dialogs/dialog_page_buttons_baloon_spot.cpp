// The buttons balloon: its keys and placement, the rendered balloon and the live buttons, and the
// buttons themselves (build, sort, lay out, conditions, clicks, auto-apply).
#include "farm/dialogs/dialog_page_buttons_baloon_spot.h"

#include <algorithm>

#include "farm/dialogs/dialog_placeholders.h"
#include "farm/dialogs/dialog_views.h"
#include "farm/dialogs/quest_dialog_host.h"
#include "farm/dialogs/sv_baloon_property_spot_holder.h"
#include "farm/rules/conditions/condition_evaluator.h"
#include "farm/rules/game.h"
#include "farm/towns/town.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_resources.h"
#include "game_base/gui/button_with_spots.h"
#include "game_base/gui/spot_property_binding.h"
#include "game_base/helpers/utils.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/quests/properties_quest_manager.h"
#include "game_base/quests/properties_quests_actions_dispatcher.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Node that may name the default tooltip base in its "path" value. The constructor falls back to
// kButtonsSayBaloon both when this node is missing and when it has no "path".
constexpr char kButtonsTooltipBaseNode[] = "root/common/default_tooltip_base";
constexpr char kButtonsSayBaloon[] = "root/common/tooltips/say_baloon";
// Style node for buttons without a "button_style" of their own. A named style is looked up below
// it, so "wide" gives "root/common/buttons_dialog/button_style/wide".
constexpr char kDialogButtonStyle[] = "root/common/buttons_dialog/button_style";

}  // namespace

Brio::Font* DialogPageButtonsBaloonSpotFontLoader::load_font(const std::string& name) {
    // The balloon may be null. When there is one, it is invalidated because its picture was drawn
    // with the previous font.
    if (balloon_) balloon_->invalidate();
    // The loader keeps the shared pointer because callers get only a raw one, which stays backed
    // until the next load replaces font_. Without resources the result is null.
    font_ = resources_ ? resources_->get_font(name, true) : boost::shared_ptr<Brio::Font>();
    return font_.get();
}

// The order of the bindings matters, since the setters they feed read state left by earlier ones:
// "common_resource" comes before "font", which uses it for the lookup, and "text_key" comes before
// "button_count", whose captions are built from the key. The person comes after both and rebuilds
// the buttons with the placement's widths. `game`, `owner` and `screen` are tested for null before
// they are used directly here.
DialogPageButtonsBaloonSpot::DialogPageButtonsBaloonSpot(
    const boost::shared_ptr<quill::kestrel_game::gui::DialogResources>& resources, quill::kestrel::Control* owner,
    const std::string& path, const std::string& manager_id, bool design_mode, const GenericActionsReader& read_actions,
    const QuestActionsReader& read_quest_actions, Game* game, QuestDialogHost* screen, const std::string& quest_path)
    : owner_(owner),
      resources_(resources),
      game_(game),
      read_actions_(read_actions),
      read_quest_actions_(read_quest_actions),
      screen_(screen),
      design_mode_(design_mode),
      quest_path_(quest_path),
      manager_id_(manager_id),
      path_(path) {
    using namespace quill::kestrel_game::gui::spot_binding;
    own_holder_ = std::make_unique<quill::kestrel::PropertySpotHolder>(&anchor_, owner, path, false, manager_id);
    language_holder_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kLangPropertyManagerId);
    text_holder_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>(path, quill::kestrel::kLangPropertyManagerId);
    // The overlay holds the text in design mode. It is made before any binding so that the font,
    // color and text key setters can pass their first values on to it.
    if (design_mode_) {
        const std::string scratch = "for_remove/" + path + "/text_fake";
        text_overlay_ = std::make_unique<quill::kestrel::TextSpotProp>(
            owner, quill::kestrel::kLangPropertyManagerId,
            std::make_shared<DialogPageButtonsBaloonSpotFontLoader>(resources, this), std::string(), scratch, scratch);
        text_overlay_->text_spot()->set_on_text_changed([this] { invalidate(); });
    }
    quill::kestrel::KestrelPropertyHolder& own = *own_holder_;
    bind_bool(own, "common_resource", true, [this](bool common) { common_resource_ = common; });
    bind_int(own, "deep_level", 0, [this](int level) { set_level(level); });
    bind_text(*text_holder_, "font", "dialog_text", [this](std::string name) { set_font_name(name); });
    bind_color(*text_holder_, "color", Brio::Color(0, 0, 0, 255), [this](Brio::Color color) {
        text_color_ = color;
        text_spot_.set_color(color);
        if (text_overlay_) text_overlay_->text_spot()->set_color(color);
        invalidate();
    });
    // Without a "text_key" of its own the balloon uses the path that balloon_parent_path derives
    // from its node.
    bind_text(own, "text_key", balloon_parent_path(path), [this](std::string key) { set_text_key(key); });
    quill::kestrel::KestrelPropertyHolder base_node(kButtonsTooltipBaseNode, quill::kestrel::kLangPropertyManagerId);
    const std::string base =
        base_node.node() ? base_node.get_string("path", kButtonsSayBaloon) : std::string(kButtonsSayBaloon);
    bind_text(own, "tooltip_base", base, [this](std::string value) { set_tooltip_base(value); });
    // The current offset is the default, so a node that lacks "pointer_offset" leaves the member's
    // initial value in place.
    if (own.node()) {
        own.get_vector("pointer_offset", pointer_offset_,
                       quill::properties::make_property_value_updater<Vector>([this](Vector offset) {
                           pointer_offset_ = offset;
                           place_balloon();
                       }));
    }
    bind_int(own, "button_count", 0, [this](int count) { build_buttons(static_cast<unsigned>(std::max(count, 0))); });
    bind_text(own, "person", "", [this](std::string person) { set_person(person); });
    // Negative pages are raised to 0 before the cast: -1 would otherwise become the largest
    // unsigned value.
    bind_int(own, "die_on_page", 1, [this](int page) { die_on_page_ = static_cast<unsigned>(std::max(page, 0)); });
}

DialogPageButtonsBaloonSpot::~DialogPageButtonsBaloonSpot() {
    // The callback captures this spot, so it is taken off before the members it reaches start to
    // go.
    if (text_overlay_) text_overlay_->text_spot()->set_on_text_changed(nullptr);
    // The holders first: their updaters write into this spot.
    placement_holder_.reset();
    text_holder_.reset();
    language_holder_.reset();
    own_holder_.reset();
    // The buttons were created with container_ as their parent, so the records that refer to them
    // are dropped before the container.
    buttons_.clear();
    container_.reset();
}

void DialogPageButtonsBaloonSpot::set_font_name(const std::string& name) {
    // The font is looked up with the current common_resource_, which is read only here and when
    // the balloon is drawn. font_ keeps the font alive for the two text spots, which receive raw
    // pointers.
    font_ = resources_ ? resources_->get_font(name, common_resource_) : boost::shared_ptr<Brio::Font>();
    text_spot_.set_font(font_.get());
    if (text_overlay_) text_overlay_->text_spot()->set_font(font_.get());
    invalidate();
}

void DialogPageButtonsBaloonSpot::set_text_key(const std::string& key) {
    // The key is resolved against the spot's own node. Everything else derives from the stored
    // result: "/@caption" for the text and "/@button_<n>" for the buttons.
    text_key_ = balloon_text_key(*own_holder_, key, balloon_parent_path(own_holder_->name()));
    if (text_overlay_) text_overlay_->set_text_key(text_key_ + "/@caption");
    invalidate();
}

void DialogPageButtonsBaloonSpot::set_tooltip_base(const std::string& base) {
    tooltip_base_ = base;
    rebuild_buttons();
    invalidate();
}

void DialogPageButtonsBaloonSpot::set_min_width(int width) {
    // The width limits take part in the container's size, and the text is wrapped to the maximum,
    // so a change needs a full rebuild and not just a new picture.
    min_width_ = width;
    rebuild_buttons();
    invalidate();
}

void DialogPageButtonsBaloonSpot::set_max_width(int width) {
    max_width_ = width;
    rebuild_buttons();
    invalidate();
}

void DialogPageButtonsBaloonSpot::set_person(const std::string& placement_name) {
    using namespace quill::kestrel_game::gui::spot_binding;
    // An empty name keeps the placement in the spot's own node. A named person gets a node below
    // the location's layout, so balloons with the same person and location share one placement:
    // "anna" gives "<layout>/baloons_persons_buttons/anna".
    placement_path_ = placement_name.empty() ? own_holder_->name()
                                             : location_layout_path(game_, dialog_location(game_)) +
                                                   "/baloons_persons_buttons/" + placement_name;
    // The new holder replaces the one for the previous person, and the bindings below attach to
    // the new node. It works on the same anchor_, from which place_balloon computes the position.
    placement_holder_ =
        std::make_shared<SVBaloonPropertySpotHolder>(&anchor_, owner_, placement_path_, manager_id_, this);
    quill::kestrel::KestrelPropertyHolder& placement = *placement_holder_;
    // The present width is the default, so a placement node without "min_width" keeps the value
    // already in force.
    bind_int(placement, "min_width", min_width_, [this](int width) { set_min_width(width); });
    bind_int(placement, "max_width", min_width_, [this](int width) { set_max_width(width); });
    bind_balloon_shape(
        placement, flip_horizontal_, flip_vertical_, pointer_offset_, [this] { invalidate(); },
        [this] { place_balloon(); });
    place_balloon();
    invalidate();
    rebuild_buttons();
}

void DialogPageButtonsBaloonSpot::place_balloon() {
    // Uses the size from the last rendering. render_balloon repeats this calculation once it has
    // measured the tooltip, so a position computed before the first picture is provisional.
    set_position(balloon_point(anchor_.position(), anchor_.dimensions(), pointer_offset_, balloon_size_,
                               flip_horizontal_, flip_vertical_));
    invalidate();
}

bool DialogPageButtonsBaloonSpot::conditions_hold(const quill::kestrel_game::logic::Action& record) {
    // Without a game there is nothing to test against, so the conditions count as met and no
    // button is hidden.
    if (!game_) return true;
    return utils::try_condition(record, *game_) && utils::try_task_condition(record, *game_, quest_path_);
}

void DialogPageButtonsBaloonSpot::build_buttons(unsigned count) {
    using quill::properties::make_property_value_updater;
    // While this is false a sort index is only stored. Sorting buttons_ during the loop below
    // would move records under the running index n.
    buttons_laid_out_ = false;
    buttons_.clear();
    for (unsigned i = 1; i <= count; ++i) {
        // Button nodes count from 1, so a count of 3 reads "button.1" to "button.3".
        const std::string node = own_holder_->name() + "/buttons/button." + std::to_string(i);
        auto record = std::make_shared<Button>();
        record->actions_holder =
            std::make_shared<quill::kestrel::KestrelPropertyHolder>(node + "/actions", manager_id_);
        record->conditions_holder =
            std::make_shared<quill::kestrel::KestrelPropertyHolder>(node + "/conditions", manager_id_);
        record->button_holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(node, manager_id_);
        buttons_.push_back(record);
    }
    // The old container is still a child of the owner and must leave it before the pointer is
    // replaced.
    if (container_) container_->detach_from_parent();
    container_ = std::make_shared<quill::kestrel::Control>();

    const std::string location = dialog_location(game_);
    const quill::kestrel::PlaceholderMap placeholders = quest_text_placeholders(game_, location);
    text_spot_.set_text(quill::kestrel::skin_text(text_key_ + "/@caption", placeholders));
    // Height 0 is a placeholder: the text is wrapped to the maximum width and fit() then sets the
    // real height, at which the first button starts.
    text_spot_.set_dimensions(Dimensions(max_width_, 0));
    text_spot_.fit();
    text_height_ = text_spot_.dimensions().height;
    int y = text_height_;
    int w = text_spot_.text_dimensions().width;

    DialogViews* views = dialog_views();
    for (std::size_t n = 0; n < buttons_.size(); ++n) {
        // The handlers below capture this raw pointer. The record owns the holders that keep the
        // updaters, so a shared pointer captured there would make the record keep itself alive.
        Button* record = buttons_[n].get();
        record->caption_path = text_key_ + "/@button_" + std::to_string(n);
        quill::kestrel::KestrelPropertyHolder& holder = *record->button_holder;
        const std::string style = holder.node() ? holder.get_string("button_style", "") : std::string();
        const std::string style_path =
            style.empty() ? kDialogButtonStyle : std::string(kDialogButtonStyle) + "/" + style;
        const std::u16string caption = quill::kestrel::skin_text(record->caption_path, placeholders);
        if (views) {
            record->button = views->make_string_button(container_.get(), style_path,
                                                       quill::kestrel::kCommonPropertyManagerId, caption);
        }
        if (record->button) {
            // A provisional place, since layout_buttons sets the final one. The extent of the
            // button's spots becomes its size here, because the container's width is taken from
            // the widest shown button.
            record->button->set_position(quill::kestrel::Control::Point(0, y));
            Dimensions extent(0, 0);
            if (quill::kestrel_game::gui::spots_extent(*record->button, extent)) record->button->set_dimensions(extent);
        }
        if (holder.node()) {
            // Without a "sort_index" the button keeps its node order, as n is the default. A
            // button without a node gets the same value in the else branch.
            holder.get_int(
                "sort_index", static_cast<int>(n),
                make_property_value_updater<int>([this, record](int value) { set_button_sort_index(value, *record); }));
            holder.get_bool("auto_apply", false,
                            make_property_value_updater<bool>([record](bool value) { record->auto_apply = value; }));
        } else {
            record->sort_index = static_cast<int>(n);
        }
        if (record->actions_holder->node()) {
            record->actions_holder->get_string(
                "actions", "", make_property_value_updater<std::string>([this, record](std::string value) {
                    set_button_actions(value, *record);
                }));
        }
        if (record->conditions_holder->node()) {
            const std::string button_node = holder.name();
            record->conditions_holder->get_string(
                "conditions", "",
                make_property_value_updater<std::string>([this, record, button_node](std::string value) {
                    set_button_conditions(value, *record, button_node);
                }));
        }
        // No button exists without dialog views. The record stays in the list, so its conditions
        // and auto-apply flag still count.
        if (!record->button) continue;
        record->button->set_click_handler([this, record] {
            // The position is looked up at the click because sorting can change it after the
            // handler was set. The pointer is only compared, so a record that has left the list
            // simply finds nothing.
            const auto found = std::find_if(buttons_.begin(), buttons_.end(),
                                            [record](const std::shared_ptr<Button>& b) { return b.get() == record; });
            if (found != buttons_.end()) click_button(static_cast<unsigned>(found - buttons_.begin()));
        });
        // Only shown buttons add to the size. With a text height of 40, two shown buttons of 30
        // and one hidden, y ends at 100.
        if (conditions_hold(record->conditions)) {
            y += record->button->dimensions().height;
            w = std::max(w, record->button->dimensions().width);
        } else {
            record->button->hide();
        }
    }
    // The maximum is applied last and wins over the minimum. With text 180 wide, a button of 240
    // and limits 100 and 220, the width is 220.
    w = std::min(std::max(w, min_width_), max_width_);
    container_->set_dimensions(Dimensions(w, y));
    layout_buttons();
    // The container starts hidden, and on_update shows it once the spot is fully opaque. Until
    // then the buttons appear only as part of the balloon picture.
    container_->hide();
    if (owner_) owner_->add_child(container_.get());
    buttons_laid_out_ = true;
}

void DialogPageButtonsBaloonSpot::layout_buttons() {
    // The sort is stable, so equal indices keep their current order: indices 0, 1, 0 put the third
    // button between the first and the second. Positions in buttons_ follow this order from here
    // on.
    std::stable_sort(buttons_.begin(), buttons_.end(),
                     [](const std::shared_ptr<Button>& a, const std::shared_ptr<Button>& b) {
                         return a->sort_index < b->sort_index;
                     });
    int y = text_height_;
    for (const std::shared_ptr<Button>& record : buttons_) {
        if (!container_ || !record->button) continue;
        quill::kestrel_game::gui::ButtonWithSpots& button = *record->button;
        const int width = container_->dimensions().width;
        Dimensions spots(0, 0);
        // Measured again because the button's own width is about to become the container's, which
        // says nothing about where its content is centered.
        quill::kestrel_game::gui::spots_extent(button, spots);
        button.set_dimensions(Dimensions(width, button.dimensions().height));
        // Centers the content: with a container 200 wide and spots 120 wide, x is 100 - 60 = 40.
        button.set_position(quill::kestrel::Control::Point(width / 2 - spots.width / 2, y));
        // Hidden buttons get a position too but take no room, so the next one moves up into their
        // place.
        if (button.is_visible()) y += button.dimensions().height;
    }
}

void DialogPageButtonsBaloonSpot::set_button_sort_index(int value, Button& record) {
    record.sort_index = value;
    if (buttons_laid_out_) layout_buttons();
    invalidate();
}

void DialogPageButtonsBaloonSpot::set_button_actions(const std::string& value, Button& record) {
    const std::string& node = record.actions_holder->name();
    const std::string manager_id = record.actions_holder->manager_id();
    // This step comes first because its else branch empties the list, which would wipe whatever
    // the quest reader had put there.
    if (read_actions_) read_actions_(value, node, manager_id, record.actions);
    else record.actions.clear();
    if (read_quest_actions_) read_quest_actions_(value, node, manager_id, record.actions, quest_path_);
}

void DialogPageButtonsBaloonSpot::set_button_conditions(const std::string& value, Button& record,
                                                        const std::string& button_node) {
    // Starts from an empty record so that no parameter of an earlier value survives.
    record.conditions = quill::kestrel_game::logic::Action();
    record.conditions.set_param("conditions", value);
    // Two different bases: this one is the button's "/conditions" node, while "prop_base" below is
    // the button's node itself.
    record.conditions.set_param("conditions_prop_base", record.conditions_holder->name());
    record.conditions.set_param("prop_base", button_node);
    record.conditions.set_param("property_manager_id", record.conditions_holder->manager_id());
}

void DialogPageButtonsBaloonSpot::click_button(unsigned position) {
    if (position >= buttons_.size()) return;
    // The actions may end the dialog and this spot with it: the page change is asked for first
    // and the actions run on copies.
    const std::shared_ptr<Button> record = buttons_[position];
    // The page turns unless the button's "can_skip_dialog" is false. Only a flag is set here;
    // on_update passes the request to the screen.
    if (record->button_holder->get_bool("can_skip_dialog", true)) next_page_request_ = true;
    run_button_actions(*record);
}

// Runs the actions in list order and tests each one's conditions just before it is dispatched, so
// an earlier action can affect whether a later one runs. Without a game nothing runs, although
// click_button may still have asked for the next page.
void DialogPageButtonsBaloonSpot::run_button_actions(const Button& record) {
    namespace logic = quill::kestrel_game::logic;
    namespace pq = quill::kestrel::properties_quests;
    if (!game_) return;
    Game& game = *game_;
    const std::string quest_path = quest_path_;
    const logic::ActionList actions = record.actions;
    for (const logic::Action& action : actions) {
        logic::Action copy = action;
        const bool quest_action = copy.params().count("quest_name") != 0;
        if (quest_action && utils::try_task_condition(copy, game, quest_path) && utils::try_condition(copy, game)) {
            // The location is written into the copy, so the stored action stays as it was read.
            copy.set_param("location", game.current_location());
            const boost::shared_ptr<Town> town = game.current_town();
            pq::PropertiesQuestManager* quests = town ? town->quest_manager_ptr() : nullptr;
            // A quest action needs its quest for the message. Without a town, a quest manager or a
            // quest at this path it is dropped.
            if (pq::PropertiesBaseQuest* quest = quests ? quests->quest_by_path(quest_path) : nullptr)
                game.action_dispatcher().dispatch(pq::PropertiesQuestActionMessage(copy, *quest));
        } else if (utils::try_condition(copy, game) && utils::try_task_condition(copy, game, quest_path)) {
            game.action_dispatcher().dispatch(logic::ActionMessage(copy));
        }
    }
}

bool DialogPageButtonsBaloonSpot::has_single_auto_apply_button() { return auto_apply_button_index() >= 0; }

// Gives the position of the one auto-apply button whose conditions hold now, or -1 when there is
// none or more than one. If the buttons at 0 and 2 both qualify, the answer is -1; if only the one
// at 2 does, it is 2. The index refers to the sorted list, as click_button expects.
int DialogPageButtonsBaloonSpot::auto_apply_button_index() {
    int found = -1;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]->auto_apply || !conditions_hold(buttons_[i]->conditions)) continue;
        if (found >= 0) return -1;
        found = static_cast<int>(i);
    }
    return found;
}

const boost::shared_ptr<Brio::MemoryImage>& DialogPageButtonsBaloonSpot::balloon_image() {
    // The picture is made on demand. It can still be null afterwards, without a tooltip base or a
    // canvas, so callers must test it.
    if (!image_) render_balloon();
    return image_;
}

void DialogPageButtonsBaloonSpot::render_balloon() {
    image_.reset();
    if (tooltip_base_.empty()) return;
    quill::kestrel::Tooltip tooltip(tooltip_base_, quill::kestrel::kCommonPropertyManagerId);
    frame_balloon_tooltip(tooltip, tooltip_base_, resources_.get(), common_resource_, flip_horizontal_, flip_vertical_);
    const auto content = std::make_shared<quill::kestrel::Control>();
    // An empty control of the container's size stands in for the content: it makes the tooltip
    // measure its frame around the buttons and text and tells where they begin.
    content->set_dimensions(container_ ? container_->dimensions() : Dimensions(0, 0));
    tooltip.set_content(content);
    balloon_size_ = tooltip.dimensions();
    // The size has just been measured, so the position is computed anew before the container is
    // placed from it.
    set_position(balloon_point(anchor_.position(), anchor_.dimensions(), pointer_offset_, balloon_size_,
                               flip_horizontal_, flip_vertical_));
    const boost::shared_ptr<Brio::MemoryImage> canvas = quill::kestrel_game::gui::make_dialog_canvas(balloon_size_);
    if (!canvas) return;

    const quill::kestrel::Control::Point inside = content->position();
    text_spot_.set_font(font_.get());
    // The live container is a child of the owner and needs the balloon's position added, while the
    // text is drawn on the canvas and uses the inner offset alone. With the balloon at (300, 200)
    // and the content at (12, 8) the container goes to (312, 208).
    if (container_)
        container_->set_position(quill::kestrel::Control::Point(position().x + inside.x, position().y + inside.y));
    text_spot_.set_position(inside);
    text_spot_.set_dimensions(Dimensions(max_width_, 0));
    const quill::kestrel::PlaceholderMap placeholders = quest_text_placeholders(game_, dialog_location(game_));
    if (text_overlay_) {
        // In design mode the text comes from the overlay, so the picture shows what is being
        // edited. Placeholders are replaced in a copy, which leaves the edited text with its
        // placeholders.
        std::u16string shown = text_overlay_->text_spot()->text();
        quill::kestrel::replace_placeholders(shown, placeholders);
        text_spot_.set_text(shown);
    } else {
        text_spot_.set_text(quill::kestrel::skin_text(text_key_ + "/@caption", placeholders));
    }

    Brio::Graphics g(canvas.get());
    tooltip.draw_at(g, 0, 0);
    text_spot_.draw(g);
    // Buttons go into the picture only while the spot is translucent, so that they fade with the
    // balloon. At full opacity the live container shows them instead. It is made visible just for
    // this drawing and hidden again.
    if (container_ && alpha() < 1.0f) {
        container_->set_visible(true);
        container_->draw_at(g, inside.x, inside.y);
        container_->hide();
    }
    image_ = canvas;
    if (text_overlay_) {
        text_spot_.fit();
        // Lays the editable text over the drawn one, in the owner's coordinates and with the
        // fitted size.
        text_overlay_->spot_holder()->set_position(Point(position().x + inside.x, position().y + inside.y));
        text_overlay_->spot_holder()->set_dimensions(text_spot_.dimensions());
    }
}

void DialogPageButtonsBaloonSpot::on_update(float seconds) {
    DialogPageSpot::on_update(seconds);
    if (next_page_request_) {
        // Cleared before the call so that one click asks for one page. Nothing of the spot is
        // touched after the request.
        next_page_request_ = false;
        if (screen_) screen_->request_next_page();
        return;
    }
    if (!container_) return;
    // Acts only when the state changes. The balloon is invalidated here because its picture so far
    // was drawn with the buttons in it, which the live ones now replace.
    if (alpha() == 1.0f && !container_->is_visible()) {
        container_->set_visible(true);
        invalidate();
    } else if (alpha() != 1.0f && container_->is_visible()) {
        container_->hide();
    }
}

void DialogPageButtonsBaloonSpot::on_draw(Brio::Graphics& g) {
    if (!balloon_image()) return;
    quill::kestrel::draw_image_with_alpha(image_.get(), &g, position().x, position().y, alpha(), 0);
}

bool DialogPageButtonsBaloonSpot::contains(const Point& point) {
    if (!balloon_image()) return false;
    // The hit test follows the picture's pixels and not its rectangle. The point is moved into the
    // picture first: x 130 with the balloon at 100 tests column 30.
    return quill::kestrel_game::utils::is_visible_at(*image_, Point(point.x - position().x, point.y - position().y));
}

}  // namespace sun_vale
