// The farm field of the game screen.
#include "farm/hud/field_control.h"

#include <boost/smart_ptr/make_shared.hpp>

#include "farm/base/cursor_manager.h"
#include "farm/base/game_config_values.h"
#include "farm/base/visuals/interface_utils.h"
#include "farm/base/visuals/visual_object.h"
#include "farm/effects/controller.h"
#include "farm/field/farm.h"
#include "farm/field/obstacle.h"
#include "farm/field/rain.h"
#include "farm/field/ridge.h"
#include "farm/hud/game_quest_panel_control.h"
#include "farm/hud/hint_layer.h"
#include "farm/hud/item_stat_control.h"
#include "farm/pests/boss_bug.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/pests/helper_target.h"
#include "farm/plants/flying_product.h"
#include "farm/plants/inventory_item.h"
#include "farm/plants/vegetation.h"
#include "farm/plants/vegetation_a3d_visual_object.h"
#include "farm/rules/game.h"
#include "farm/shop/decoration.h"
#include "farm/towns/town.h"
#include "framework/graphics/font.h"
#include "framework/graphics/graphics.h"
#include "game_base/quests/properties_quest_manager.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/properties/property_managers.h"
#include "quill/profile/profiler.h"

namespace sun_vale {

namespace {

// Objects of the classes that are not all drawable yet join when they are.
template <class Pointer>
void collect_if_drawable(std::vector<VisualObject*>& objects, const Pointer& object) {
    // The cast yields null for an empty pointer as well as for a class that is not drawable, so
    // both are left out without a separate test.
    if (auto* drawable = dynamic_cast<VisualObject*>(object.get())) objects.push_back(drawable);
}

// A path three pixels thick: each step drawn unshifted, then a pixel to either side in x and in y.
template <class Cells>
void draw_path(Brio::Graphics& g, const WayMap& grid, const Cells& cells) {
    static constexpr int kShifts[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    auto next = cells.begin();
    // An empty path must leave here, since the loop's first next++ would step past the end.
    if (next == cells.end()) return;
    // The pair of iterators walks the path segment by segment: for cells A, B, C it draws A to B,
    // then B to C, and stops when next reaches the end. A path of one cell draws nothing.
    for (auto from = next++; next != cells.end(); from = next++) {
        const auto a = grid.cell_origin(from->column, from->row);
        const auto b = grid.cell_origin(next->column, next->row);
        for (const auto& shift : kShifts) g.DrawLine(a.x + shift[0], a.y + shift[1], b.x + shift[0], b.y + shift[1]);
    }
}

// Copies each byte into one UTF-16 unit with no decoding, which suits only ASCII such as the
// overlay's labels and digits.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

FieldControl::FieldControl(quill::kestrel::Control* parent, Farm& farm)
    : Control(parent, std::string(), quill::kestrel::kLangPropertyManagerId), farm_(&farm) {
    set_position(Point(0, 0));
    if (parent) set_dimensions(parent->dimensions());
    Game* game = farm.game();
    // Without a game neither the task panel nor the hint layer is made, so later uses test those
    // pointers. A non-null hint_layer_ also tells the destructor that there was a game.
    if (game)
        quest_panel_ =
            std::make_unique<GameQuestPanelControl>(*game, kQuestPanelPath, GameQuestPanelControl::Announce::rises);
    if (game) hint_layer_ = std::make_unique<HintLayer>(this, *game);
    const std::string& location = farm.location();
    scene_ = boost::make_shared<quill::kestrel::a3d::AnimationRender>();
    scene_->set_animation(SVResourceManager::instance().get_animation(
        location, "data/game/farms/a3d/" + location + "/" + location + ".a3d"));
    // scene_ is set whether or not the location has a scene; what tells the two cases apart is
    // whether it holds an animation, and update and on_draw make the same test.
    if (scene_->animation()) scene_->set_position(0.0f, 0.0f);
    else background_ = SVResourceManager::instance().get_image(location, "data/game/farms/" + location);
    // The listener registered here belongs to the hint layer, so the destructor has to take it off
    // the game's events before the layer goes.
    if (game) game->events().add_listener(hint_layer_->get());
    farm.water_storage().attach_to_hud(*this);
    farm.product_storage().attach_to_hud(*this);
    if (game) {
        if (auto* panel = dynamic_cast<ItemStatControl*>(game->item_stat_control().get())) {
            panel->set_mode(ItemStatControl::kFieldMode);
            add_child(panel);
        }
        add_child(quest_panel_.get());
    }
}

FieldControl::~FieldControl() {
    // The game is used without a null test because a hint layer exists only if the constructor
    // found one. The farm must therefore still have its game when the field is destroyed.
    if (hint_layer_) farm_->game()->events().remove_listener(hint_layer_->get());
    // Detached by hand while the field is still a whole control: quest_panel_ is destroyed only
    // after this body, and the Control base after that.
    if (quest_panel_) quest_panel_->detach_from_parent();
}

void FieldControl::set_cursor_kind(int kind) {
    if (kind == kCursorNone) kind = kCursorNormal;
    Game* game = farm_->game();
    CursorManager* cursors = game ? game->cursor_manager() : nullptr;
    // Compared with the manager's kind and not with cursor_kind_, so a shape set elsewhere in the
    // meantime is replaced. Without a manager the kind is only recorded.
    if (cursors && kind == cursors->kind()) return;
    cursor_kind_ = kind;
    if (cursors) cursors->set_cursor(kind);
}

void FieldControl::update(float seconds) {
    // Obstacles that moved or went free or block their cells even while the field is covered.
    farm_->grid_map().sync();
    Game* game = farm_->game();
    if (!is_on_top_screen() || (game && game->is_paused())) return;
    // Asked again every frame at the last known position, because an object can move under a
    // cursor that rests.
    set_cursor_kind(farm_->cursor_at(cursor_position_));
    // The plants act on their neighbours and the pests once a frame while the field is seen.
    farm_->effect_pass();
    quill::ProfileScope profile("FieldControl::update()");
    if (scene_->animation()) scene_->update(seconds);
    // The list holds plain pointers that own nothing, so it is filled anew right before use.
    // During the loop below no update_on_field may destroy an object still listed or collect into
    // this same list.
    collect_visual_objects(visual_objects_);
    for (VisualObject* object : visual_objects_) object->update_on_field(seconds);
    if (!game) return;
    // Both the town and its quest manager may be null, and either one only skips the quests' step.
    if (const boost::shared_ptr<Town> town = game->find_town(game->current_location()))
        if (town->quest_manager()) town->quest_manager()->update();
    // The game's panel may have been taken by another screen; it comes back as the last child,
    // over the night and every other child of the field.
    if (auto* panel = dynamic_cast<ItemStatControl*>(game->item_stat_control().get())) add_child(panel);
}

void FieldControl::collect_visual_objects(std::vector<VisualObject*>& objects) {
    quill::ProfileScope profile("FieldControl::collect_visual_objects()");
    // Emptied and refilled instead of replaced, so the vector's storage serves from frame to
    // frame. The order of the pushes matters, since it decides between objects with equal draw
    // keys.
    objects.clear();
    for (const auto& decoration : farm_->decorations()) collect_if_drawable(objects, decoration);
    for (const Farm::RidgePtr& ridge : farm_->ridges()) {
        objects.push_back(ridge.get());
        const boost::shared_ptr<Vegetation>& plant = ridge->vegetation();
        // A ridge with nothing planted adds only itself.
        if (!plant) continue;
        objects.push_back(&plant->drawable());
        for (const auto& linked : plant->linked_objects()) objects.push_back(linked.get());
    }
    for (FlyingProduct& product : farm_->mutable_flying_products()) objects.push_back(&product);
    for (const auto& bug : farm_->bugs()) collect_if_drawable(objects, bug);
    for (const auto& [cell, item] : farm_->dropped_items()) {
        // Dropped items of other types stay out of the list, so the field neither steps nor draws
        // them through it.
        if (item->type_name() == "quest_item" || item->type_name() == "bug_item") collect_if_drawable(objects, item);
    }
    for (const auto& [cell, prize] : farm_->prizes()) collect_if_drawable(objects, prize);
    for (const auto& effect : farm_->visual_effects()) objects.push_back(effect.get());
    if (Game* game = farm_->game()) {
        if (game->helper()) collect_if_drawable(objects, game->helper());
    }
    // Collecting also refreshes the progress of both storages and the well. As on_draw collects
    // too, this happens even in a frame whose update returned early under a pause.
    farm_->product_storage().update_progress();
    farm_->water_storage().update_progress();
    farm_->well().update_progress();
    objects.push_back(&farm_->product_storage());
    objects.push_back(&farm_->water_storage());
    objects.push_back(&farm_->well());
    if (const auto boss = farm_->boss_bug()) collect_if_drawable(objects, boss);
}

void FieldControl::show_water_progress(Vegetation& plant) {
    // Without a game there is no hint layer, and the call does nothing.
    if (hint_layer_) hint_layer_->show_water_progress(plant);
}

quill::kestrel::VotingResult FieldControl::consumes_event(const quill::kestrel::events::Event& event) {
    // Votes on the broad cursor and keyboard classes, whether or not cheats are on; on_event picks
    // the events it acts on and passes over the rest.
    return dynamic_cast<const quill::kestrel::events::CursorEvent*>(&event) != nullptr ||
           dynamic_cast<const quill::kestrel::events::KeyboardEvent*>(&event) != nullptr;
}

quill::kestrel::HandlingResult FieldControl::on_event(const quill::kestrel::events::Event& event) {
    // An event another control has already handled stops here, so a click taken by a panel over
    // the field does not reach the farm as well.
    if (event.handler()) return false;
    if (const auto* moved = dynamic_cast<const quill::kestrel::PositionEvent*>(&event)) {
        // The farm hears the new position before it is asked for the cursor's shape there. The
        // position is also kept, for update to ask again when the cursor rests.
        farm_->notify_cursor(moved->position());
        cursor_position_ = moved->position();
        set_cursor_kind(farm_->cursor_at(cursor_position_));
    } else if (const auto* click = dynamic_cast<const quill::kestrel::SelectPressEvent*>(&event)) {
        farm_->click(click->position());
    } else if (dynamic_cast<const quill::kestrel::ContextPressEvent*>(&event)) {
        farm_->call_helper();
    } else if (const auto* key = dynamic_cast<const quill::kestrel::KeyPressEvent*>(&event)) {
        if (!cheats_enabled()) return false;
        // Developer keys: a letter's virtual-key code is its capital's code.
        switch (key->key_code()) {
        case 'O': show_obstacles_ = !show_obstacles_; break;
        case 'W': show_grid_ = !show_grid_; break;
        case 'B': show_paths_ = !show_paths_; break;
        case 'I': show_bug_info_ = !show_bug_info_; break;
        case 'F':
            // The day ends at the farm's next update.
            farm_->set_time_left(0.0f);
            // The collected pointers are dropped along with the day; the next update or draw that
            // collects fills the list again.
            visual_objects_.clear();
            break;
        case 'T': farm_->bug_arriver().reset_current_delay(); break;
        case 'V': farm_->bug_arriver().on_new_day(); break;
        case 'P': break;
        // A key without a case leaves before mark_dirty, so ordinary typing does not mark the
        // field.
        default: return false;
        }
        mark_dirty();
    }
    return false;
}

void FieldControl::draw_overlays(Brio::Graphics& g) {
    // The overlays set their own colours on the shared graphics object, and the rain and effects
    // are drawn with it afterwards, so the colour found here is put back at the end.
    const Brio::Color saved = g.GetColor();
    if (show_obstacles_) {
        g.SetColor(Brio::Color(0, 0, 0));
        for (const auto& obstacle : farm_->obstacles())
            g.DrawRect(obstacle->position().x, obstacle->position().y, obstacle->dimensions().width,
                       obstacle->dimensions().height);
    }
    if (show_grid_) {
        g.SetColor(Brio::Color(125, 0, 0));
        const WayMap& grid = farm_->grid_map();
        // Four of the eight directions, with no two opposite, so each link between neighbours is
        // drawn once. Cell (3, 2) draws to (2, 2), (2, 3), (3, 3) and (2, 1); its link to (4, 2)
        // comes from that cell's own step to the left.
        static constexpr int kNeighbours[4][2] = {{-1, 0}, {-1, 1}, {0, 1}, {-1, -1}};
        for (std::int32_t r = 0; r < grid.height(); ++r) {
            for (std::int32_t c = 0; c < grid.width(); ++c) {
                if (!grid.is_free(c, r)) continue;
                const auto from = grid.cell_origin(c, r);
                for (const auto& step : kNeighbours) {
                    // At the borders this asks about cells outside the grid, such as column -1
                    // from column 0 or row height() from the last row, and relies on is_free to
                    // answer false for them.
                    if (!grid.is_free(c + step[0], r + step[1])) continue;
                    const auto to = grid.cell_origin(c + step[0], r + step[1]);
                    g.DrawLine(from.x, from.y, to.x, to.y);
                }
            }
        }
    }
    if (show_paths_) {
        const WayMap& grid = farm_->grid_map();
        g.SetColor(Brio::Color(0, 255, 0));
        for (const auto& bug : farm_->bugs()) draw_path(g, grid, bug->mover().path());
        const Game* game = farm_->game();
        if (game && game->helper()) {
            // The helper may have no current target, in which case only the pests' paths are
            // drawn.
            if (HelperTarget* target = game->helper()->targets().current()) {
                g.SetColor(Brio::Color(0, 0, 255));
                draw_path(g, grid, target->path());
            }
        }
    }
    if (show_bug_info_) {
        g.SetColor(Brio::Color(255, 0, 0, 255));
        // An arc from 0 to 360 degrees closes into a circle, here with the pest's click radius
        // around its position.
        for (const auto& bug : farm_->bugs())
            utils::draw_arc(g, bug->position(), static_cast<float>(bug->click_radius()), 0.0f, 360.0f);
        debug_font_ = SVResourceManager::instance().get_font("default");
        if (debug_font_) {
            BugArriver& arriver = farm_->bug_arriver();
            const std::string lines[] = {
                "Current Wave: " + std::to_string(arriver.current_wave_number()),
                "Current Group: " + std::to_string(arriver.finished_groups()),
                "Wait : " + std::to_string(arriver.current_wait()),
                "Next wave: " + std::to_string(arriver.current_wave_number() + 1),
            };
            // The first baseline lies one ascent down, so the top line fits under the upper edge.
            // With an ascent of 12 and a height of 15 the baselines are 12, 27, 42 and 57.
            int y = debug_font_->GetAscent();
            for (const std::string& line : lines) {
                const std::u16string text = wide(line);
                // Centred on x = 400 whatever the window's width.
                debug_font_->DrawString(&g, 400 - debug_font_->StringWidth(text) / 2, y, text,
                                        Brio::Color(255, 255, 255), Brio::Rect(0, 0, 800, 600));
                y += debug_font_->GetHeight();
            }
        }
    }
    g.SetColor(saved);
}

void FieldControl::on_draw(Brio::Graphics& g) {
    quill::ProfileScope profile("FieldControl::on_draw()");
    // With neither a scene nor a picture nothing is painted here, and the objects are drawn over
    // whatever is already there.
    if (scene_->animation()) scene_->render(g);
    else if (background_) g.DrawImage(background_.get(), 0, 0);
    // Collected again instead of reusing update's list: objects may have come or gone since, and
    // update returns before collecting while the field is covered or paused.
    collect_visual_objects(visual_objects_);
    sort_by_draw_key(visual_objects_);
    for (VisualObject* object : visual_objects_) object->draw(g);
    draw_overlays(g);
    // Drawn after the objects and overlays, so the rain lies over both; the effects come last and
    // lie over the rain.
    if (farm_->rain()) farm_->rain()->draw(g);
    draw_controllers(farm_->effect_controllers(), g);
}

}  // namespace sun_vale
