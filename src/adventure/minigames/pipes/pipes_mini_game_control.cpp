// The pipes board's pictures, turns, submit buttons and hint picture.
#include "adventure/minigames/pipes/pipes_mini_game_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "adventure/core/scene_utilities.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"
#include "adventure/objects/rotate_image_controller.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/image.h"
#include "game_base/controllers/controllers.h"
#include "game_base/render/image_renderable.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/gui/buttons/image_buttons.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

namespace {

// Shows the owner's board as layered pictures and turns presses into quarter turns of its cells. A
// press goes through on_event and cell_at to rotate_cell, which changes the board at once,
// refreshes the submit buttons and then starts the picture's turn. rebuild makes the pictures
// afresh from the board, and the control keeps weak links to the renderables it hands to the
// layers. Turns and hint fades advance through update, and their callbacks use this control, so
// they are stopped before the pictures or the control go.
constexpr int kPipesControlWidth = 1024;
constexpr int kPipesControlHeight = 768;
constexpr float kPipesQuarterTurn = 1.5707964f;
constexpr float kPipesDefaultHintTime = 5.0f;
constexpr unsigned kPipesBackgroundLayer = 0;
constexpr unsigned kPipesCellLayer = 1;
constexpr unsigned kPipesHintLayer = 2;

// Null when the owner's scene is missing or of another type; the callers test for it.
WanderTrailScene* pipes_scene(const PipesMiniGameSceneObject* owner) {
    return dynamic_cast<WanderTrailScene*>(owner->scene());
}

SceneResourcesObject* pipes_resources(const PipesMiniGameSceneObject* owner) {
    WanderTrailScene* scene = pipes_scene(owner);
    // The plain pointer does not keep the resources alive, so use it within the calling method and
    // do not store it.
    return scene ? scene->resources().get() : nullptr;
}

// Button sounds play only for the game's current scene.
std::function<void(const std::string&)> pipes_sound_player(const WanderTrailScene* scene) {
    const auto* game = scene ? dynamic_cast<const WanderTrailGame*>(scene->game()) : nullptr;
    // The scene is compared by identity, when a button is made and not at each click. It must be
    // current by then for the button to get a sound handler.
    if (!game || game->current_scene().get() != scene) return nullptr;
    return make_scene_sound_player(boost::dynamic_pointer_cast<WanderTrailScene>(game->current_scene()));
}

}  // namespace

PipesMiniGameControl::PipesMiniGameControl(PipesMiniGameSceneObject* owner) : owner_(owner) {
    WanderTrailScene* scene = pipes_scene(owner_);
    const std::string manager_id = scene ? scene->name() : std::string();
    // The holder comes first because make_button builds the buttons' node name from it.
    holder_ = std::make_unique<kestrel::PropertyControlHolder>(
        this, owner_->property_path(), Point(0, 0), Dimensions(kPipesControlWidth, kPipesControlHeight), manager_id);
    holder_->get_point("board_offset", Point(0, 0),
                       properties::make_property_value_updater<Point>(
                           [this](const Point& offset) { on_board_offset_changed(offset); }));
    holder_->get_string(
        "background", "",
        properties::make_property_value_updater<std::string>([this](const std::string& id) { set_background(id); }));
    // Both buttons are laid out from the same submit node, so they share one place and differ in
    // which is visible.
    submit_button_ = make_button("submit_button/submit_%state%", submit_holder_);
    failed_button_ = make_button("submit_button/failed_submit_%state%", failed_holder_);
    // This uses both buttons without a null check, so it must follow their creation. The cell
    // pictures are not made here; they come with rebuild.
    update_submit_buttons();
}

PipesMiniGameControl::~PipesMiniGameControl() {
    // Callbacks of running controllers reach turning_ and controllers_ through this control, so
    // they are dealt with while those members still exist.
    stop_animations();
    layers_.clear();
}

std::shared_ptr<kestrel::ImagePushButton> PipesMiniGameControl::make_button(
    const std::string& sound_path, std::unique_ptr<kestrel::PropertyControlHolder>& layout) {
    auto button = std::make_shared<kestrel::ImagePushButton>();
    // The child is passed as a plain pointer, so the caller must keep the returned shared pointer
    // for as long as the button is in use.
    add_child(button.get());
    const WanderTrailScene* scene = pipes_scene(owner_);
    const auto game = scene ? scene->game_resources() : nullptr;
    // The button's setters take plain pointers, so each picture found is also stored in
    // button_images_ to keep it alive. A picture that is not found gives null.
    const auto image = [this, &game](const char* name) -> Brio::Image* {
        boost::shared_ptr<Brio::Image> picture = game ? game->image(name) : nullptr;
        if (picture) button_images_.push_back(picture);
        return picture.get();
    };
    Brio::Image* normal = image("buttons/pipes_normal");
    button->set_normal_image(normal);
    button->set_active_image(image("buttons/pipes_active"));
    button->set_selected_image(image("buttons/pipes_selected"));
    // There is no separate disabled picture; the normal one serves for both states.
    button->set_disabled_image(normal);
    button->enable_hand_cursor();
    button->set_sound(sound_path);
    if (auto player = pipes_sound_player(scene)) button->set_sound_handler(std::move(player));
    // Both buttons call the same submit, so the owner is not told which one was pressed.
    button->set_click_handler([this] { owner_->submit(); });
    layout = std::make_unique<kestrel::PropertyControlHolder>(button.get(), holder_->name() + "/submit",
                                                              scene ? scene->name() : std::string());
    // The normal picture sets the size. Without it the layout's own dimensions stand.
    if (normal) layout->set_dimensions(Dimensions(normal->GetWidth(), normal->GetHeight()));
    return button;
}

// Exactly one of the two buttons is visible after this. It searches the board afresh, so it has to
// be called after each change to the cells, as rebuild and rotate_cell do.
void PipesMiniGameControl::update_submit_buttons() {
    const bool solved = owner_->board().is_solved();
    submit_button_->set_visible(solved);
    failed_button_->set_visible(!solved);
}

void PipesMiniGameControl::update(float seconds) {
    // Controllers step first, so the layers take the same step after turns and fades have moved
    // on.
    controllers_.update(seconds);
    layers_.update(seconds);
}

void PipesMiniGameControl::on_draw(Brio::Graphics& g) { layers_.draw(g); }

// The layers hold the background and any hint as well as the cells, so this drops them all. A
// caller that wants the background back must set it again, as rebuild does.
void PipesMiniGameControl::clear_cells() {
    cells_.clear();
    layers_.clear();
}

void PipesMiniGameControl::set_background(const std::string& id) {
    // The id is remembered so that rebuild can restore the background after clearing the layers.
    background_id_ = id;
    // A live background renderable gets a new image in place, which avoids stacking a second one.
    // Once the layers have let it go, the lock fails and a new one is added.
    auto shown = background_.lock();
    if (!shown) {
        shown = boost::make_shared<kestrel_game::ImageRenderable>(nullptr, 0);
        background_ = shown;
        layers_.add(shown, kPipesBackgroundLayer);
    }
    SceneResourcesObject* resources = pipes_resources(owner_);
    // An empty id or missing resources sets a null image, so the previous background does not stay
    // on show.
    shown->set_image(resources && !id.empty() ? resources->resource(id) : nullptr);
}

void PipesMiniGameControl::rebuild() {
    const auto& board = owner_->board();
    // The turns in flight belong to the pictures about to go.
    stop_animations();
    clear_cells();
    set_background(background_id_);
    // Indexed by column and then row, like the board. Entries for chain ends and for cells without
    // a picture stay empty.
    cells_.assign(board.width(), std::vector<boost::weak_ptr<kestrel_game::ImageRenderable>>(board.height()));
    // Zero means not known yet. The first picture found below gives the size for the whole grid,
    // and must do so before cell_position is called.
    cell_size_ = Dimensions(0, 0);
    const auto& images = owner_->pipe_images();
    for (std::uint32_t y = 0; y < board.height(); ++y) {
        for (std::uint32_t x = 0; x < board.width(); ++x) {
            // Chain ends get no picture from this control, and on_event refuses to turn them.
            if (board.is_chain_end(Cell(x, y))) continue;
            // The key is the cell's four side values as they stand now, so a turned cell looks for
            // the picture of its turned form. A cell with no match is left blank but can still be
            // turned.
            const auto found = images.find(board.at(x, y));
            if (found == images.end() || !found->second) continue;
            if (cell_size_.width == 0 || cell_size_.height == 0)
                cell_size_ = Dimensions(found->second->GetWidth(), found->second->GetHeight());
            auto picture = boost::make_shared<kestrel_game::ImageRenderable>(found->second, 0);
            picture->set_position(cell_position(Cell(x, y)));
            cells_[x][y] = picture;
            layers_.add(picture, kPipesCellLayer);
        }
    }
    // A designer's edit of a cell may join or part a chain.
    update_submit_buttons();
}

PipesMiniGameControl::Point PipesMiniGameControl::cell_position(const Cell& cell) const {
    // With an offset of (100, 50) and cells of 64 by 64, cell (2, 1) is placed at (100 + 128, 50 +
    // 64) = (228, 114).
    return Point(board_offset_.x + cell_size_.width * static_cast<int>(cell.x),
                 board_offset_.y + cell_size_.height * static_cast<int>(cell.y));
}

PipesMiniGameControl::Cell PipesMiniGameControl::cell_at(const Point& point) const {
    // Before any picture the cells have no size: no press can name one.
    const Cell outside(0xFFFFFFFFu, 0xFFFFFFFFu);
    if (cell_size_.width <= 0 || cell_size_.height <= 0) return outside;
    const int dx = point.x - board_offset_.x;
    const int dy = point.y - board_offset_.y;
    // Division rounds towards zero, so without this test a point 10 pixels left of the board would
    // give -10 / 64 = 0 and hit column 0.
    if (dx < 0 || dy < 0) return outside;
    // The reverse of cell_position: offset (100, 50), size 64 and point (230, 120) give 130 / 64 =
    // 2 and 70 / 64 = 1. Points beyond the right or bottom edge give cells off the board, which
    // rotate_cell rejects.
    return Cell(static_cast<std::uint32_t>(dx / cell_size_.width), static_cast<std::uint32_t>(dy / cell_size_.height));
}

boost::shared_ptr<kestrel_game::ImageRenderable> PipesMiniGameControl::cell_renderable(const Cell& cell) const {
    // The column is checked before it is used to reach the row count.
    if (cell.x >= cells_.size() || cell.y >= cells_[cell.x].size()) return nullptr;
    auto shown = cells_[cell.x][cell.y].lock();
    // A renderable already marked as removed counts as absent, even if something still holds it.
    return shown && !shown->is_removed() ? shown : nullptr;
}

void PipesMiniGameControl::on_board_offset_changed(const Point& offset) {
    board_offset_ = offset;
    // Existing pictures are moved in place. Before the first rebuild there are no cells, so only
    // the offset is stored.
    for (std::uint32_t x = 0; x < cells_.size(); ++x)
        for (std::uint32_t y = 0; y < cells_[x].size(); ++y)
            if (const auto shown = cells_[x][y].lock()) shown->set_position(cell_position(Cell(x, y)));
}

kestrel::VotingResult PipesMiniGameControl::consumes_event(const kestrel::events::Event& event) {
    // The vote goes by the kind of event alone; on_event decides from the position whether to act.
    return kestrel::VotingResult(dynamic_cast<const kestrel::SelectPressEvent*>(&event) != nullptr ||
                                 dynamic_cast<const kestrel::ContextPressEvent*>(&event) != nullptr ||
                                 dynamic_cast<const kestrel::PositionEvent*>(&event) != nullptr);
}

kestrel::HandlingResult PipesMiniGameControl::on_event(const kestrel::events::Event& event) {
    if (event.handler()) return kestrel::HandlingResult(false);
    if (const auto* move = dynamic_cast<const kestrel::PositionEvent*>(&event)) {
        // Both tests run on each move, so the exit cursor is also switched off once the pointer
        // leaves the area or the control.
        owner_->show_exit_cursor(hit_test(move->position()) && owner_->in_exit_rect(move->position()));
        // The submit buttons beneath still see the move.
        return kestrel::HandlingResult(false);
    }
    std::int32_t turns = 0;
    Point at;
    if (const auto* press = dynamic_cast<const kestrel::SelectPressEvent*>(&event)) {
        turns = 1;
        at = press->position();
    } else if (const auto* press = dynamic_cast<const kestrel::ContextPressEvent*>(&event)) {
        // A context press turns the cell counter-clockwise, which undoes one select press.
        turns = -1;
        at = press->position();
    } else {
        return kestrel::HandlingResult(false);
    }
    if (!hit_test(at)) return kestrel::HandlingResult(false);
    // Only a select press leaves through the exit area; a context press there goes on to the cell
    // beneath.
    if (turns > 0 && owner_->in_exit_rect(at)) {
        owner_->put_away();
        return kestrel::HandlingResult(true);
    }
    // Event positions are measured from the same origin as absolute_position, while cell_at
    // expects them relative to this control.
    const Point origin = absolute_position();
    const Cell cell = cell_at(Point(at.x - origin.x, at.y - origin.y));
    if (!owner_->board().is_chain_end(cell)) rotate_cell(turns, cell);
    // A press inside the control is used up even when it turned nothing, as on a chain end or
    // beside the board.
    return kestrel::HandlingResult(true);
}

void PipesMiniGameControl::rotate_cell(std::int32_t turns, const Cell& cell) {
    // A cell still turning ignores further presses, so its picture finishes one turn before the
    // next begins. The range check must come before at() below.
    if (turning_.count(cell) || !owner_->board().contains(cell)) return;
    if (WanderTrailScene* scene = pipes_scene(owner_)) get_scene_sound("pipe_rotate", *scene, false);
    // The board changes before the animation starts, so the submit buttons show the new state
    // while the picture is still moving.
    owner_->board().at(cell.x, cell.y).rotate(turns);
    update_submit_buttons();
    const auto shown = cell_renderable(cell);
    // This return must come before the insert below. Without a picture no controller would run to
    // erase the cell from turning_, and it would stay locked.
    if (!shown) return;
    turning_.insert(cell);
    auto turn =
        boost::make_shared<RotateImageController>(shown, static_cast<float>(turns) * kPipesQuarterTurn, kTurnTime);
    // The cell is captured by value because the callback runs after this method has returned.
    turn->set_on_finished([this, cell] { turning_.erase(cell); });
    controllers_.add(turn);
}

void PipesMiniGameControl::stop_animations() {
    controllers_.finish_all();
    // Cleared outright, so no cell stays locked whichever callbacks have run.
    turning_.clear();
}

bool PipesMiniGameControl::show_hint() {
    const std::string id = holder_->get_string("hint_image_id", "");
    const Point offset = holder_->get_point("hint_image_offset", Point(0, 0));
    const float shown_time = holder_->get_float("hint_time", kPipesDefaultHintTime);
    SceneResourcesObject* resources = pipes_resources(owner_);
    const boost::shared_ptr<Brio::Image> picture = resources && !id.empty() ? resources->resource(id) : nullptr;
    // False tells the caller that no hint appeared; at this point nothing has been added to the
    // layers.
    if (!picture) return false;
    auto hint = boost::make_shared<kestrel_game::ImageRenderable>(picture, 0);
    hint->set_position(offset);
    // Starting at zero keeps the picture from showing at full strength before the fade's first
    // step.
    hint->set_alpha(0);
    layers_.add(hint, kPipesHintLayer);
    // The callbacks hold the hint weakly, so they do not keep it alive after the layers and the
    // fades have let it go.
    const boost::weak_ptr<kestrel_game::ImageRenderable> weak_hint = hint;
    auto fade_in = boost::make_shared<kestrel_game::AlphaImageRenderableController>(hint, 0.0f, 1.0f, kHintFadeTime);
    // Each stage adds the next when it finishes: fade in, wait, fade out, remove. With the default
    // time the hint waits 5 seconds between the two fades.
    fade_in->set_on_finished([this, weak_hint, shown_time] {
        auto wait = boost::make_shared<kestrel_game::WaiterController>(shown_time, [this, weak_hint] {
            const auto target = weak_hint.lock();
            // If the hint was dropped during the wait, the chain ends here and no fade out is
            // started.
            if (!target) return;
            auto fade_out =
                boost::make_shared<kestrel_game::AlphaImageRenderableController>(target, 1.0f, 0.0f, kHintFadeTime);
            fade_out->set_on_finished([weak_hint] {
                // The faded picture has to be removed, or each hint shown would leave an invisible
                // one in the layers.
                if (const auto gone = weak_hint.lock()) gone->remove();
            });
            controllers_.add(fade_out);
        });
        controllers_.add(wait);
    });
    controllers_.add(fade_in);
    return true;
}

}  // namespace quill::wander_trail
