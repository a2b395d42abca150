// The find-the-differences board's layout, clicks, second cursor and drawing.
#include "adventure/minigames/find_differencies/find_differencies_mini_game_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/minigames/find_differencies/find_differencies_image_renderable.h"
#include "adventure/minigames/find_differencies/find_differencies_mini_game_scene_object.h"
#include "adventure/minigames/find_differencies/find_differencies_spot_scene_object.h"
#include "framework/graphics/color.h"
#include "framework/graphics/image.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Shows two boards of the same size of picture pieces and finds the odd ones by clicks on their
// visible pixels. The constructor reads the boards' places from the level and collects the owner's
// pictures into layers; events then store the cursor or try a press, and on_draw() shows a second
// cursor at the matching point of the other board. Presses and cursor share one mapping between
// the boards, and a find is reported to the owner, which keeps the spots.
constexpr int kBoardControlWidth = 1024;
constexpr int kBoardControlHeight = 768;

// The right and bottom edges are outside: a spot at x 10 with width 5 holds 10 to 14, so boards
// that touch never both claim a point.
bool spot_contains(const kestrel::BasicSpot& spot, const math::Point2<int>& p) {
    const math::Point2<int> at = spot.position();
    const math::Dimensions2<int> size = spot.dimensions();
    return p.x >= at.x && p.y >= at.y && p.x < at.x + size.width && p.y < at.y + size.height;
}

// Keeps the offset from one corner to the other: with boards at x 20 and 520, a point at 50 goes
// to 550.
math::Point2<int> moved(const math::Point2<int>& p, const math::Point2<int>& from, const math::Point2<int>& to) {
    return math::Point2<int>(to.x + p.x - from.x, to.y + p.y - from.y);
}

}  // namespace

FindDifferenciesMiniGameControl::FindDifferenciesMiniGameControl(FindDifferenciesMiniGameSceneObject* owner)
    : owner_(owner) {
    const std::string node = owner_->property_path();
    const std::string manager_id = owner_->scene() ? owner_->scene()->name() : std::string();
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(
        this, node, Point(0, 0), Dimensions(kBoardControlWidth, kBoardControlHeight), manager_id);
    first_board_holder_ = std::make_unique<kestrel::PropertySpotHolder>(
        &first_board_, this, holder_->name() + "/first_board", false, manager_id);
    second_board_holder_ = std::make_unique<kestrel::PropertySpotHolder>(
        &second_board_, this, holder_->name() + "/second_board", false, manager_id);
    // The offset is stored as dimensions in the level, so width serves as x and height as y.
    holder_->get_dimensions(
        "second_cursor_offset", Dimensions(0, 0),
        properties::make_property_value_updater<math::Dimensions2<int>>([this](math::Dimensions2<int> offset) {
            second_cursor_offset_ = math::Point2<int>(offset.width, offset.height);
        }));
    // The pictures are collected once, here, so the spots must have their renderables before the
    // control is made; a spot without one is left out.
    for (std::int32_t i = 0; i < owner_->spot_count(); ++i)
        if (const auto& renderable = owner_->spot_at(i)->renderable()) layers_.add(renderable, 0);
    // A null scene or one of another type ends in a null game, and the board then works without a
    // second cursor.
    const auto* scene = dynamic_cast<WanderTrailScene*>(owner_->scene());
    const auto game = scene ? scene->game_resources() : nullptr;
    if (const auto picture = game ? game->image("cursors/find_differencies_second_cursor") : nullptr) {
        second_cursor_ = boost::make_shared<kestrel_game::ImageRenderable>(picture, 0);
        // Layer 1 keeps the cursor apart from the pictures in layer 0.
        layers_.add(second_cursor_, 1);
    }
}

FindDifferenciesMiniGameControl::~FindDifferenciesMiniGameControl() = default;

kestrel::VotingResult FindDifferenciesMiniGameControl::consumes_event(const kestrel::events::Event&) { return true; }

kestrel::HandlingResult FindDifferenciesMiniGameControl::on_event(const kestrel::events::Event& event) {
    // Positions are stored relative to the control, the same coordinates as the boards and
    // pictures use.
    if (const auto* move = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        const Point origin = absolute_position();
        cursor_ = Point(move->position().x - origin.x, move->position().y - origin.y);
        // When another control has already taken the move, the second cursor is hidden on the next
        // draw.
        cursor_taken_ = event.handler() != nullptr;
    } else if (const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        // A press that someone else has handled must not also find a difference.
        if (!event.handler()) {
            const Point origin = absolute_position();
            press_at(Point(press->position().x - origin.x, press->position().y - origin.y));
        }
    }
    return true;
}

void FindDifferenciesMiniGameControl::press_at(Point at) {
    // A difference is drawn on one copy only, on either: the press is tried where it is, then at
    // the matching point of the other board.
    if (find_difference_at(at)) return;
    // Reached also when the press hit an ordinary picture, since that returns false as well; the
    // difference may lie at the same spot on the other board. A press outside both boards ends
    // here.
    if (spot_contains(second_board_, at))
        find_difference_at(moved(at, second_board_.position(), first_board_.position()));
    else if (spot_contains(first_board_, at))
        find_difference_at(moved(at, first_board_.position(), second_board_.position()));
}

bool FindDifferenciesMiniGameControl::find_difference_at(const Point& at) {
    // Goes from the last spot to the first, so where pictures overlap the later one gets the
    // press.
    for (std::int32_t i = owner_->spot_count() - 1; i >= 0; --i) {
        const auto spot = owner_->spot_at(i);
        const auto& renderable = spot->renderable();
        Brio::Image* picture = renderable ? renderable->image().get() : nullptr;
        // A picture that is not loaded cannot be hit.
        if (!picture) continue;
        const Point position = renderable->position();
        const int x = at.x - position.x;
        const int y = at.y - position.y;
        if (x < 0 || y < 0 || x >= picture->GetWidth() || y >= picture->GetHeight()) continue;
        // Only fully clear pixels let the press through to the spots below; a faint shade with
        // alpha 1 already counts as a hit.
        if (picture->GetPixel(x, y).GetAlpha() == 0) continue;
        // A visible piece that is no difference stops the search, so it shields any difference
        // lying under it.
        if (!spot->is_diff()) return false;
        // Only the sound depends on the scene's type; the find is reported either way.
        if (auto* scene = dynamic_cast<WanderTrailScene*>(owner_->scene()))
            get_scene_sound("find_differencies", *scene, false);
        owner_->on_spot_found(spot->name());
        return true;
    }
    return false;
}

void FindDifferenciesMiniGameControl::on_draw(Brio::Graphics& g) {
    if (second_cursor_) {
        bool hide = cursor_taken_;
        Point p;
        // The cursor is mapped to the opposite board, whichever of the two it is over. Over
        // neither, p keeps no useful value, and hide makes sure it is not used.
        if (spot_contains(first_board_, cursor_)) p = moved(cursor_, first_board_.position(), second_board_.position());
        else if (spot_contains(second_board_, cursor_))
            p = moved(cursor_, second_board_.position(), first_board_.position());
        else hide = true;
        if (hide) {
            second_cursor_->set_visible(false);
        } else {
            second_cursor_->set_position(Point(p.x + second_cursor_offset_.x, p.y + second_cursor_offset_.y));
            second_cursor_->set_visible(true);
        }
    }
    // Drawn last, after the cursor has its new place and visibility, so it does not lag a frame
    // behind.
    layers_.draw(g);
}

}  // namespace quill::wander_trail
