// The tutorial's lessons, its hold on the scene's input, its reminder and its profile record.
#include "adventure/objects/tutorial_profile_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <cmath>

#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_game_scenario.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/objects/container_scene_object.h"
#include "adventure/objects/find_task_scene_object.h"
#include "adventure/objects/inventory_game_object.h"
#include "adventure/objects/inventory_interface.h"
#include "adventure/objects/inventory_slot_game_object.h"
#include "adventure/objects/items_by_name_group_manager_scene_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "adventure/objects/tutorial_item_in_task_hint.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "game_base/dialogs/dialog_control.h"
#include "game_base/dialogs/dialog_page.h"
#include "game_base/dialogs/dialog_page_baloon_spot.h"
#include "game_base/dialogs/dialog_page_image_spot.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/logic/user.h"
#include "game_base/resources/game_resources.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

// Teaches the first scenes step by step and remembers in the user's profile what has been taught.
// Attaching to a session connects on_action to the dispatcher; messages set flags or leave
// requests there, and on_update, run regularly, carries out what depends on the state of the
// scene. The two sides share the lesson flags, the input hold and the pending container hint.
// Whatever is held or pending also keeps is_complete false, so the profile entry is emptied only
// after all of it has been settled.
QUILL_REGISTER_FACTORY(quill::wander_trail::TutorialProfileObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

namespace {

void run_show_dialog(WanderTrailScene& scene, const std::string& dialog) {
    kestrel_game::logic::Action show("show_dialog");
    show.set_param("name", dialog);
    show.set_param("action_delay", 0.0f);
    dispatch_custom_actions(kestrel_game::logic::ActionList{show}, scene);
}

// A handler of another type is left as it is, and the call then does nothing. Callers record the
// hold themselves in input_held_.
void enable_scene_input(WanderTrailScene& scene, bool enable) {
    if (auto* input = dynamic_cast<WanderTrailSceneInputHandler*>(scene.input_handler().get()))
        input->change_input_lock(enable, false);
}

boost::shared_ptr<FindTaskSceneObject> by_name_task(const WanderTrailScene& scene) {
    return find_task_of(scene, FindTaskSceneObject::Kind::by_name);
}

bool shows_dialog(WanderTrailScene& scene) { return scene.dialog_manager().dialog_control() != nullptr; }

// Without a scenario the result is -1, which fails every test for the first scene, so no lesson
// starts there.
std::int32_t scenario_index(const WanderTrailGame& game, const std::string& scene) {
    return game.scenario() ? game.scenario()->index_of(scene) : -1;
}

}  // namespace

TutorialProfileObject::TutorialProfileObject() : BaseProfileObject("tutorial") {}

TutorialProfileObject::~TutorialProfileObject() { disconnect(); }

// Attaching, detaching and destruction all come through here. Clearing the numbers and the session
// pointer makes a second call harmless, and attaching twice leaves one set of connections.
void TutorialProfileObject::disconnect() {
    if (connected_session_ && connected_session_ == session())
        for (const std::int32_t number : connections_) connected_session_->action_dispatcher().disconnect(number);
    connections_.clear();
    connected_session_ = nullptr;
}

// The order of the flags is the format: load reads them back in the same sequence, so a flag added
// or moved here must change there too. Holds on the input or the inventory and a pending container
// hint are not stored.
io::OStream& TutorialProfileObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    for (bool flag : {intro_dialog_seen_, task_panel_shown_, inventory_shown_, container_shown_, battery_shown_})
        out.write_bool(flag);
    out.write_int(item_hint_shows_left_);
    return out;
}

io::IStream& TutorialProfileObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    for (bool* flag : {&intro_dialog_seen_, &task_panel_shown_, &inventory_shown_, &container_shown_, &battery_shown_})
        in.read_bool(*flag);
    in.read_int(item_hint_shows_left_);
    return in;
}

// The flags alone are not enough: inventory holds must have been released, the container overlay
// opened and the last reminder gone. Emptying the entry earlier would cut off work that on_update
// still has to finish.
bool TutorialProfileObject::is_complete() const {
    return intro_dialog_seen_ && task_panel_shown_ && inventory_shown_ && container_shown_ && battery_shown_ &&
           inventory_holds_ == 0 && !container_hint_wait_ && item_hint_shows_left_ == 0 && !item_in_task_hint_;
}

void TutorialProfileObject::on_session_attached() {
    disconnect();
    kestrel_game::logic::BaseGameSession* game_session = session();
    if (!game_session) return;
    connected_session_ = game_session;
    // The handler captures this, so the connections must be dropped before the object dies; the
    // destructor does that through disconnect.
    const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_action(message); };
    for (const auto* id : {&names::take_camera, &names::container_hint, &names::click_material_object,
                           &names::want_hint, &names::detach_scene})
        connections_.push_back(game_session->action_dispatcher().connect(*id, handler));
    if (item_hint_shows_left_ > 0) {
        item_in_task_hint_ =
            std::make_shared<TutorialItemInTaskHint>(game_session, "root/common/tutorial/item_in_task");
        // The count comes from the profile, so shows used up in an earlier session stay used up.
        item_in_task_hint_->set_shows_left(item_hint_shows_left_);
    }
}

void TutorialProfileObject::on_session_detached() {
    item_in_task_hint_.reset();
    disconnect();
}

// The message id decides which action type the static_casts below assume, so a new branch must
// cast to the type that its id is really sent with. A non-null scene implies a non-null game,
// which is why testing scene before scenario_index(*game, ...) is enough.
void TutorialProfileObject::on_action(const kestrel_game::logic::BaseAction& message) {
    kestrel_game::logic::BaseGameSession* game_session = session();
    auto* game = game_session ? dynamic_cast<WanderTrailGame*>(game_session->game().get()) : nullptr;
    const auto scene = game ? game->current_scene() : nullptr;
    if (message.id == names::take_camera) {
        // No play until lesson 1 has started; only the first scene can start it.
        if (!task_panel_shown_ && !input_held_ && scene && scenario_index(*game, scene->name()) == 0) {
            enable_scene_input(*scene, false);
            input_held_ = true;
        }
    } else if (message.id == names::container_hint) {
        if (container_shown_) return;
        // Set before the checks below, so the hint is tried once even if the scene or the object
        // turns out not to fit.
        container_shown_ = true;
        const auto* container = dynamic_cast<const RenderableSceneObject*>(
            static_cast<const kestrel_game::logic::ObjectPointerAction&>(message).object);
        if (!scene || !container || scenario_index(*game, scene->name()) != 0) return;
        // The overlay cannot be built yet, since it goes into the dialog's own pages. The point is
        // kept here until on_update finds that dialog open.
        container_hint_wait_ = std::make_shared<WaitForContainerHintDialog>();
        // The hint point is the container's middle plus its offset: at (100, 200), sized 80 by 60,
        // with offset (5, -10), it is (145, 220).
        const math::Point2<int> at = container->position();
        container_hint_wait_->point =
            math::Point2<int>(at.x + container->dimensions().width / 2 + container->hint_offset().x,
                              at.y + container->dimensions().height / 2 + container->hint_offset().y);
        run_show_dialog(*scene, "tutorial_container_hint");
    } else if (message.id == names::click_material_object) {
        const auto& object = static_cast<const kestrel_game::logic::ObjectAction&>(message).object;
        // A player who opens a container unasked needs no lesson.
        if (!container_shown_ && boost::dynamic_pointer_cast<ContainerSceneObject>(object)) container_shown_ = true;
        if (item_in_task_hint_)
            item_in_task_hint_->on_object_clicked(
                boost::dynamic_pointer_cast<kestrel_game::logic::BaseSceneObject>(object));
    } else if (message.id == names::want_hint) {
        if (item_in_task_hint_) item_in_task_hint_->on_want_hint();
    } else if (message.id == names::detach_scene) {
        // Only the balloon goes; the remaining shows and the countdown carry over to the next
        // scene.
        if (item_in_task_hint_) item_in_task_hint_->hide();
    }
}

bool TutorialProfileObject::task_panel_settled(WanderTrailScene& scene) {
    const auto task = by_name_task(scene);
    return task && task->panel_settled();
}

void TutorialProfileObject::cut_alpha_hole(Brio::MemoryImage& target, const math::Point2<int>& top_left,
                                           Brio::MemoryImage& mask) {
    std::uint32_t* bits = target.GetBits();
    const std::uint32_t* holes = mask.GetBits();
    // Without pixels on either side the target stays as it was.
    if (!bits || !holes) return;
    const int width = target.GetWidth();
    const int height = target.GetHeight();
    for (int y = 0; y < mask.GetHeight(); ++y) {
        const int ty = top_left.y + y;
        // Rows and columns that fall outside the target are skipped one by one, so a hole near the
        // edge of the screen is cut only in part.
        if (ty < 0 || ty >= height) continue;
        for (int x = 0; x < mask.GetWidth(); ++x) {
            const int tx = top_left.x + x;
            if (tx < 0 || tx >= width) continue;
            std::uint32_t& pixel = bits[static_cast<std::size_t>(ty) * width + tx];
            const std::uint32_t a = pixel >> 24;
            const std::uint32_t m = holes[static_cast<std::size_t>(y) * mask.GetWidth() + x] >> 24;
            // The added 0.5 makes the cast round to nearest: alpha 200 under mask alpha 100 gives
            // 200 * 155 / 255 = 121.57, stored as 122. A mask alpha of 255 clears the pixel and 0
            // leaves it unchanged.
            const auto alpha = static_cast<std::uint32_t>(static_cast<float>(a * (255 - m)) / 255.0f + 0.5f);
            pixel = (pixel & 0x00FFFFFFu) | (alpha << 24);
        }
    }
    target.MarkBitsChanged();
}

void TutorialProfileObject::open_container_hint_overlay(WanderTrailScene& scene) {
    // Copied first, because the reset on the next line may free the structure that holds it.
    const math::Point2<int> point = container_hint_wait_->point;
    // Dropped before any early return, so missing pictures neither repeat this work on each update
    // nor keep is_complete false for good.
    container_hint_wait_.reset();
    const auto resources = scene.game_resources();
    const auto mask = resources ? resources->image("tutorial/container_hint_dodger") : nullptr;
    const auto black = resources ? resources->image("tutorial/black") : nullptr;
    if (!mask || !black) return;
    // The hole is cut into a new picture, which leaves the black resource image unchanged.
    auto overlay = boost::make_shared<Brio::MemoryImage>();
    overlay->Create(black->GetWidth(), black->GetHeight());
    overlay->Clear();
    {
        Brio::Graphics g(overlay.get());
        g.DrawImage(black.get(), 0, 0);
    }
    // cut_alpha_hole reads raw pixels from a MemoryImage, so the mask is first drawn into one of
    // its own size.
    Brio::MemoryImage hole;
    hole.Create(mask->GetWidth(), mask->GetHeight());
    hole.Clear();
    {
        Brio::Graphics g(&hole);
        g.DrawImage(mask.get(), 0, 0);
    }
    // Centres the hole on the hint point: a 120 by 120 mask at (145, 220) starts at (85, 160).
    cut_alpha_hole(*overlay, math::Point2<int>(point.x - hole.GetWidth() / 2, point.y - hole.GetHeight() / 2), hole);
    const auto& dialog = scene.dialog_manager().dialog_control();
    // Every page gets the same overlay and balloon point; a page without one of these spots, or
    // with a spot of another type, is passed over.
    for (const auto& page : dialog->pages()) {
        const auto image = page->spots().find("image");
        if (image != page->spots().end())
            if (auto* spot = dynamic_cast<kestrel_game::gui::DialogPageImageSpot*>(image->second.get()))
                spot->set_image(overlay);
        const auto balloon = page->spots().find("baloon");
        if (balloon != page->spots().end())
            if (auto* spot = dynamic_cast<kestrel_game::gui::DialogPageBaloonSpot*>(balloon->second.get()))
                spot->point_at(math::Point2<int>(point.x, point.y - 30));
    }
    // The player clicks the container through the hole.
    dialog->make_input_transparent();
}

void TutorialProfileObject::on_update(float seconds) {
    kestrel_game::logic::BaseGameSession* game_session = session();
    auto* game = game_session ? dynamic_cast<WanderTrailGame*>(game_session->game().get()) : nullptr;
    const auto scene = game ? game->current_scene() : nullptr;
    if (!scene) return;
    const std::int32_t index = scenario_index(*game, scene->name());

    // The reminder comes before the completion test and the first-scene test, because it also runs
    // in the second scene and its end can be what completes the tutorial.
    if (item_in_task_hint_ && by_name_task(*scene)) {
        if (index >= 0 && index < 2) {
            if (!shows_dialog(*scene)) {
                const auto resources = scene->resources();
                // The wait does not run while the scene is still loading, so loading time is not
                // counted against the player.
                if (resources && resources->loaded_count() == resources->resource_count()) {
                    item_in_task_hint_->update(seconds);
                    item_hint_shows_left_ = item_in_task_hint_->shows_left();
                    // The last show brings the count to 0 while its balloon is still up, so the
                    // reminder is kept until that balloon has gone.
                    if (item_hint_shows_left_ == 0 && !item_in_task_hint_->is_showing()) item_in_task_hint_.reset();
                }
            } else if (item_in_task_hint_->is_showing()) {
                // A dialog takes the balloon down at once, without a fade. The show stays spent,
                // and the countdown was already refilled when the balloon appeared.
                item_in_task_hint_->hide();
            }
        } else {
            // A by-name task beyond the second scene ends the reminder for good: the zero count is
            // saved, so later sessions do not create it again.
            item_in_task_hint_.reset();
            item_hint_shows_left_ = 0;
        }
    }

    // Tested ahead of the first-scene check, so a tutorial that is completed in a later scene is
    // still closed.
    if (is_complete()) {
        // The entry keeps its name, so the session never makes a new tutorial for this user.
        if (game_session->user()) game_session->user()->reset_profile_object(name());
        return;
    }
    if (index != 0) return;

    // Any dialog open in the first scene counts as the intro.
    if (!intro_dialog_seen_ && shows_dialog(*scene)) intro_dialog_seen_ = true;
    if (!task_panel_shown_ && task_panel_settled(*scene)) {
        // Set before the input is freed: from here on, a camera take no longer holds the input.
        task_panel_shown_ = true;
        if (input_held_) enable_scene_input(*scene, true);
        input_held_ = false;
        run_show_dialog(*scene, "tutorial_task_panel");
    } else if (input_held_ && scene->resources() && scene->resources()->is_complete() &&
               !ItemsByNameGroupManagerSceneObject::scene_has_items_to_find(*scene)) {
        // Nothing to find: the task panel never fills, so the lesson cannot be what frees the
        // input.
        enable_scene_input(*scene, true);
        // task_panel_shown_ stays false here, so another camera take can hold the input again, and
        // this branch then frees it again.
        input_held_ = false;
    }

    const auto inventory = find_inventory_game_object(*game);
    const auto shower = inventory ? inventory->show_controller().lock() : nullptr;
    if (!inventory_shown_) {
        if (shower && shower->state() == 1) {
            inventory_shown_ = true;
            run_show_dialog(*scene, "tutorial_inventory");
            shower->request_show(0, 0);
            // Counts the request, so that the branch below gives back exactly as many as were
            // made, here and for the battery.
            ++inventory_holds_;
        }
    } else if (inventory_holds_ > 0 && !shows_dialog(*scene) && shower) {
        // The panel may close again once the lesson's dialog is gone.
        for (; inventory_holds_ > 0; --inventory_holds_) shower->release_request();
    }

    if (inventory_shown_ && !battery_shown_ && inventory) {
        // The first battery found takes the lesson and ends the search; slots whose item has gone
        // are skipped.
        for (std::int32_t i = 0; i < inventory->items_count(); ++i) {
            const auto item = inventory->item_at(i).lock();
            if (!item || item->object_name() != "battery") continue;
            battery_shown_ = true;
            run_show_dialog(*scene, "tutorial_battery");
            if (shower) {
                // This hold is made after the release loop above, so it lasts at least until the
                // next update.
                shower->request_show(static_cast<unsigned>(i), 0);
                ++inventory_holds_;
            }
            break;
        }
    }

    // The path is compared because another dialog may be open first; the request then waits, and
    // that dialog's pages stay untouched.
    if (container_hint_wait_ && shows_dialog(*scene) &&
        scene->dialog_manager().dialog_control()->dialog_path() ==
            "root/scenes/" + scene->name() + "/dialogs/tutorial_container_hint")
        open_container_hint_overlay(*scene);
}

}  // namespace quill::wander_trail
