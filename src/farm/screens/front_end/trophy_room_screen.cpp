// The trophy room.
#include "farm/screens/front_end/trophy_room_screen.h"

#include <algorithm>

#include "farm/hud/gui_host.h"
#include "farm/hud/sv_static_text_markup.h"
#include "farm/hud/sv_string_button.h"
#include "farm/rules/user.h"
#include "farm/screens/farm_screen_system.h"
#include "farm/towns/trophy_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/graphics/image_drawing.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/gui/text/tooltip.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/text/placeholders.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

namespace {

// Draws an animated room with a picture for each enabled trophy of the current user, and a tooltip
// and outline for the hovered one. Gaining focus rebuilds the records in trophies_; each owns a
// hover area masked by its picture and a tooltip, both added to the screen's control and therefore
// detached before the record goes. Position events reach on_trophy_event, which sets the hovered
// flag and places the tooltip. draw reads that flag and asks contour for the outline, of which one
// is cached at a time.
constexpr char kTrophyPictures[] = "data/trophy_room_a3d/trophys/";

// Gives an empty string when there is no skin.
std::u16string trophy_room_text(const std::string& key) {
    quill::kestrel::Skin* skin = quill::kestrel::skin();
    return skin ? skin->string_value(key) : std::u16string();
}

std::u16string trophy_room_number(int value) {
    const std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

// The room animation is optional: without a resource manager or the animation itself room_ stays
// null, and calculate and draw test for that.
TrophyRoomScreen::TrophyRoomScreen(GuiHost& session)
    : SVBasicScreen(*session.screen_system(), kSkinPath, kName), session_(&session) {
    back_button_ = std::make_shared<SVStringButton>(&control(), std::string(kSkinPath) + "/back",
                                                    quill::kestrel::kCommonPropertyManagerId,
                                                    std::string("root/button/back/@label"));
    back_button_->set_click_handler([this] { close(true); });
    holder_ =
        std::make_unique<quill::kestrel::KestrelPropertyHolder>(kSkinPath, quill::kestrel::kCommonPropertyManagerId);
    control().set_dimensions(session.app_size());
    if (SVResourceManager::has_instance()) {
        if (AnimationHandle room =
                SVResourceManager::instance().get_animation("trophy_room", "data/trophy_room_a3d/trophyroom.a3d")) {
            room_ = std::make_unique<quill::kestrel::a3d::AnimationRender>();
            room_->set_animation(room);
        }
    }
    using quill::properties::make_value_updater;
    // The updater is given the member's address, so holder_ must not outlive this object's fields.
    // The two offsets below are read once, with no updater.
    balloon_offset_ = holder_->get_int("baloon_offset", 38, make_value_updater(&balloon_offset_));
    tooltip_offset_ = holder_->get_dimensions("tooltip_offset", {10, 10});
    flipped_offset_ = holder_->get_dimensions("flipped_offset", {10, 10});
    holder_->get_string("background", "");
}

// Tooltips and hover areas are children of control(), so they are taken out of it before the
// records that own them are dropped.
TrophyRoomScreen::~TrophyRoomScreen() {
    for (const auto& image : trophies_) {
        if (image->tooltip) image->tooltip->detach_from_parent();
        if (image->hover_area) image->hover_area->detach_from_parent();
    }
    trophies_.clear();
    holder_.reset();
}

void TrophyRoomScreen::on_focus_gained() {
    // The pictures stand in for the base screens' own step.
    build_trophies();
}

// Takes the size from the trophy's level 0 entry and the position from the entry of its own level:
// a trophy "cup" at level 2 reads "cup_0" and then "cup_2". Whatever is not found leaves the
// caller's value as it was.
void TrophyRoomScreen::read_layout(const std::string& name, int level, Point& position, Dimensions& dimensions) {
    // The layout is read at the first lookup and kept for the later ones.
    if (!layout_) {
        layout_ = std::make_unique<quill::kestrel_game::LayerPositions>();
        // A failed read is tried again at the next lookup.
        if (!quill::kestrel_game::load_layer_positions(*layout_, kTrophyPictures, false)) {
            layout_.reset();
            return;
        }
    }
    quill::kestrel_game::logic::Action entry;
    if (quill::kestrel_game::find_layer_position(*layout_, name + "_0", entry)) {
        const auto found = entry.params().find("dimensions");
        if (found != entry.params().end())
            dimensions = quill::kestrel::KestrelPropertyHolder::parse_dimensions(found->second, dimensions);
    }
    if (quill::kestrel_game::find_layer_position(*layout_, name + "_" + std::to_string(level), entry)) {
        const auto found = entry.params().find("position");
        if (found != entry.params().end())
            position = quill::kestrel::KestrelPropertyHolder::parse_point(found->second, position);
    }
}

// Runs at each focus gain and starts from nothing, so changed levels show after a return to the
// screen. A trophy that is disabled or has no picture gets no record, and without a user the room
// stays bare.
void TrophyRoomScreen::build_trophies() {
    for (const auto& image : trophies_) {
        if (image->tooltip) image->tooltip->detach_from_parent();
        if (image->hover_area) image->hover_area->detach_from_parent();
    }
    trophies_.clear();
    const boost::shared_ptr<User> user = session_->user();
    if (!user) return;
    for (const auto& trophy : user->trophies().trophies()) {
        if (!trophy->is_enabled()) continue;
        // Name and level together pick the picture and the skin node, so "cup" at level 2 uses
        // "cup_2" for both.
        const std::string key = trophy->name() + "_" + std::to_string(trophy->level());
        const ImageHandle picture = SVResourceManager::has_instance()
                                        ? SVResourceManager::instance().get_image("trophy_room", kTrophyPictures + key)
                                        : ImageHandle();
        if (!picture) continue;
        auto image = std::make_shared<TrophyImage>();
        image->name = trophy->name();
        image->level = trophy->level();
        trophies_.push_back(image);
        // The layout's values come first because they serve as the defaults for the skin lookups
        // below.
        read_layout(trophy->name(), trophy->level(), image->position, image->dimensions);
        quill::kestrel::KestrelPropertyHolder spot(std::string(kSkinPath) + "/trophys/" + key,
                                                   quill::kestrel::kCommonPropertyManagerId);
        const Dimensions layout_dimensions = image->dimensions;
        image->position = spot.get_point("position", image->position);
        image->dimensions = spot.get_dimensions("dimensions", image->dimensions);
        // When the trophy's own node carries dimensions, the layout's size is put back over the
        // one just read. The position has no such step, so there the skin's value stands.
        if (quill::properties::Properties* node = spot.node()) {
            if (quill::properties::Property* property = node->own_property("dimensions")) {
                image->dimensions = layout_dimensions;
                property->set_flag(true);
            }
        }
        image->picture = picture;
        image->hover_area = std::make_shared<quill::kestrel::Control>();
        control().add_child(image->hover_area.get());
        image->hover_area->set_position(image->position);
        // Sized by the picture and not by image->dimensions, so that the area matches the mask set
        // next.
        image->hover_area->set_dimensions({picture->GetWidth(), picture->GetHeight()});
        image->hover_area->set_mask_image(picture.get());

        quill::kestrel::KestrelPropertyHolder frame("root/common/tooltip/trophy_room_tooltip",
                                                    quill::kestrel::kCommonPropertyManagerId);
        const std::string frame_image = frame.get_string("frame_image", "");
        image->text = std::make_shared<SVStaticTextMarkup>("root/trophy_room_screen/tooltip_text",
                                                           quill::kestrel::kLangPropertyManagerId);
        // The text is set and fitted before the tooltip is built around it.
        image->text->set_text(tooltip_text(*trophy));
        image->text->fit_to_text();
        image->tooltip = std::make_shared<quill::kestrel::Tooltip>(
            "root/common/tooltip/trophy_room_tooltip", image->text, quill::kestrel::kCommonPropertyManagerId);
        // The tooltip wants a std::shared_ptr, so the bare image is wrapped with a deleter that
        // frees nothing; the handle captured in that deleter keeps the image alive as long as the
        // tooltip holds the pointer. Without a frame name or a loaded image this step is left out.
        if (!frame_image.empty() && SVResourceManager::has_instance())
            if (ImageHandle border = SVResourceManager::instance().get_image("trophy_room", frame_image))
                image->tooltip->set_image(std::shared_ptr<Brio::Image>(border.get(), [border](Brio::Image*) {}));
        // The handler is stored in the hover area, which the record owns. A strong pointer in it
        // would close a cycle and the record would never be freed.
        const std::weak_ptr<TrophyImage> weak = image;
        // Lets only presses and pointer positions through; on_trophy_event then acts on the
        // positions alone.
        image->hover_area->set_event_filter(
            [](const quill::kestrel::events::Event& event, const quill::kestrel::Control&) {
                return dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event) != nullptr ||
                       dynamic_cast<const quill::kestrel::PositionEvent*>(&event) != nullptr;
            });
        image->hover_area->set_event_handler(
            [this, weak](const quill::kestrel::events::Event& event, quill::kestrel::Control&) {
                return on_trophy_event(weak, event);
            });
        // Stays hidden until the pointer is over the picture.
        image->tooltip->set_visible(false);
        control().add_child(image->tooltip.get());
        image->hovered = false;
    }
    // Comes after the loop, which has by then asked for the pictures and tooltip frames of this
    // group.
    if (SVResourceManager::has_instance()) SVResourceManager::instance().load_group("trophy_room", 2);
}

// A trophy with a level fills the shared pattern with its name, description and next goal; one at
// level 0 shows its "@this" text alone.
std::u16string TrophyRoomScreen::tooltip_text(Trophy& trophy) const {
    const std::string base = "root/trophies/" + trophy.name();
    const int level = trophy.level();
    std::u16string text;
    if (level > 0) {
        quill::kestrel::PlaceholderMap map;
        map[u"%name%"] = trophy_room_text(base + "/@name");
        map[u"%desc%"] = trophy_room_text(base + "/@desc");
        // At the highest level there is no next goal, so the mark is replaced by nothing: with a
        // maximum of 3, level 2 still shows it and level 3 does not.
        map[u"%next%"] = level < trophy.max_level() ? trophy_room_text(base + "/@next") : std::u16string();
        text = trophy_room_text("root/trophies/trophy_room_pattern/@mask");
        quill::kestrel::replace_placeholders(text, map);
    } else {
        text = trophy_room_text(base + "/@this");
    }
    // These replacements run on the assembled text, so marks inside the inserted name, description
    // or goal are filled too. Removing the leftover marks has to come last, or it would take out
    // ones that could still be filled.
    quill::kestrel::PlaceholderMap level_map;
    level_map[u"%level%"] = trophy_room_number(level);
    quill::kestrel::replace_placeholders(text, level_map);
    quill::kestrel::replace_placeholders(text, trophy.progress_placeholders(&session_->game_host()));
    quill::kestrel::replace_placeholders(text, trophy.bonus_placeholders());
    // A trophy whose document did not load has no conditions to count.
    quill::kestrel::remove_unfilled_placeholders(text);
    return text;
}

// Places the tooltip above and to the left of the pointer, and flips it when it would leave the
// screen on those sides. The balloon offset moves it sideways relative to the pointer.
void TrophyRoomScreen::place_tooltip(TrophyImage& image, int x, int y) {
    quill::kestrel::Tooltip& tooltip = *image.tooltip;
    const int b = balloon_offset_;
    const int w = tooltip.dimensions().width;
    const int h = tooltip.dimensions().height;
    if (!tooltip.is_flipped_horizontally() && !tooltip.is_flipped_vertically()) {
        const int width = session_->app_size().width;
        const int height = session_->app_size().height;
        // With x 500, y 300, an offset b of 38 and a tooltip of 200 by 100, left is 338 and top is
        // 200; tooltip offsets of 10 then put it at 328, 190.
        int left = x + b - w;
        int top = y - h;
        tooltip.set_position({left - tooltip_offset_.width, top - tooltip_offset_.height});
        bool clamped = false;
        // Near the right edge the tooltip is pushed flush against it: on a screen 800 wide, x 780
        // plus 38 is 818, so left becomes 600. A clamped tooltip drops the offsets and returns
        // before the flip tests.
        if (x + b > width) {
            left = width - w;
            clamped = true;
        }
        if (y > height) {
            top = height - h;
            clamped = true;
        }
        if (clamped) {
            tooltip.set_position({left, top});
            return;
        }
        bool flipped = false;
        // The flip tests leave the tooltip offset out: at x 100 the left edge would be 100 + 38 -
        // 200 = -62, so it flips.
        if (x + b - w < 0) {
            tooltip.flip_horizontally();
            flipped = true;
        }
        if (y - h < 0) {
            tooltip.flip_vertically();
            flipped = true;
        }
        if (!flipped) return;
    }
    // A tooltip flipped by an earlier call comes straight here, as nothing in this function turns
    // it back.
    const bool horizontal = tooltip.is_flipped_horizontally();
    const bool vertical = tooltip.is_flipped_vertically();
    // A flipped axis puts the tooltip on the pointer's other side and uses flipped_offset_ for
    // that axis. With x 100, b 38 and a flipped width offset of 10, the horizontal flip places it
    // at x 52.
    if (horizontal && !vertical) tooltip.set_position({x - flipped_offset_.width - b, y - tooltip_offset_.height - h});
    else if (vertical && !horizontal)
        tooltip.set_position({x + b - tooltip_offset_.width - w, y + flipped_offset_.height});
    else tooltip.set_position({x - flipped_offset_.width - b, y + flipped_offset_.height});
}

// Called for each trophy's area. An event that already has a handler, or a record that is gone, is
// left alone.
quill::kestrel::HandlingResult TrophyRoomScreen::on_trophy_event(const std::weak_ptr<TrophyImage>& weak,
                                                                 const quill::kestrel::events::Event& event) {
    const std::shared_ptr<TrophyImage> image = weak.lock();
    if (!image || event.handler()) return false;
    const auto* position = dynamic_cast<const quill::kestrel::PositionEvent*>(&event);
    if (!position) return false;
    const Point at = position->position();
    // The area carries the picture as its mask.
    if (image->hover_area->hit_test(at)) {
        image->hovered = true;
        // Only the event that first shows the tooltip is reported as handled; later moves just
        // shift it and return false.
        if (!image->tooltip->is_visible()) {
            place_tooltip(*image, at.x, at.y);
            image->tooltip->set_visible(true);
            // On top of the other trophies' areas and tooltips.
            image->tooltip->detach_from_parent();
            control().add_child(image->tooltip.get());
            return true;
        }
        place_tooltip(*image, at.x, at.y);
        return false;
    }
    // A pointer anywhere else ends the hover. False is returned so that the event is not taken
    // from the other trophies' areas.
    image->hovered = false;
    image->tooltip->set_visible(false);
    return false;
}

// Caches the outline of the last picture asked for; another picture replaces it, along with
// contour_offset_ and contour_alpha_. The settings are read only when an outline is made, and the
// picture must not be null. The returned reference is to the member, so use it before the next
// call.
const boost::shared_ptr<Brio::MemoryImage>& TrophyRoomScreen::contour(const ImageHandle& picture) {
    if (picture == contour_source_ && contour_) return contour_;
    contour_source_ = picture;
    quill::kestrel::KestrelPropertyHolder settings(std::string(kSkinPath) + "/contours/item_in_hand",
                                                   quill::kestrel::kCommonPropertyManagerId);
    const Brio::Color color = settings.get_color("color", Brio::Color(255, 200, 100, 255));
    const int min_alpha = settings.get_int("min_alpha", 150);
    const int depth = settings.get_int("depth", 10);
    const bool colourize = settings.get_bool("colorize_min_alpha", true);
    const std::string type = settings.get_string("contour_type", "outside");
    // Any type other than "inside" and "outside" gives 2.
    const int kind = type == "inside" ? 0 : type == "outside" ? 1 : 2;
    contour_alpha_ = color.GetAlpha();
    contour_offset_ = quill::math::Point2<int>(0, 0);
    // The threshold is clamped before it is narrowed to a byte: 300 becomes 255, where a plain
    // cast would wrap it to 44. The call also fills contour_offset_, which draw needs to line the
    // outline up with its picture.
    contour_ = quill::kestrel_game::make_brush_image(*picture, color, kind,
                                                     static_cast<std::uint8_t>(std::clamp(min_alpha, 0, 255)), depth,
                                                     colourize, &contour_offset_);
    ++contours_made_;
    return contour_;
}

// The room advances by the session's step, not by the seconds passed in, which go to the base
// screen only.
void TrophyRoomScreen::calculate(float seconds) {
    SVBasicScreen::calculate(seconds);
    if (room_) room_->update(session_->step_seconds());
}

// Paints from back to front: the room, then the trophies in list order, each hovered one with its
// outline beneath the picture.
void TrophyRoomScreen::draw(Brio::Graphics& g) {
    if (room_) room_->render(g);
    for (const auto& image : trophies_) {
        if (!image->picture) continue;
        if (image->hovered) {
            // contour must run before contour_offset_ and contour_alpha_ are read, since it sets
            // them for this picture. An alpha of 255 draws at full strength, 1.0; a null outline
            // is skipped.
            if (const auto& outline = contour(image->picture)) {
                quill::kestrel::draw_image_with_alpha(outline.get(), &g, image->position.x + contour_offset_.x,
                                                      image->position.y + contour_offset_.y,
                                                      static_cast<float>(contour_alpha_) / 255.0f, 0);
            }
        }
        g.DrawImage(image->picture.get(), image->position.x, image->position.y);
    }
}

// Escape, Enter and the back button all leave through the same call.
void TrophyRoomScreen::on_escape() { close(true); }

void TrophyRoomScreen::on_enter() { close(true); }

}  // namespace sun_vale
