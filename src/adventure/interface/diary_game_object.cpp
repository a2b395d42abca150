// The diary: its record, button, effect and the open diary.
#include "adventure/interface/diary_game_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <set>

#include "adventure/core/debug_values.h"
#include "adventure/core/scene_paths.h"
#include "adventure/interface/diary_control.h"
#include "game_base/gui/game_resources_loaders.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/base_game_session.h"
#include "game_base/logic/screen_actions.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/buttons/animation3d_button.h"
#include "kestrel/gui/controls/rectangle_property_holder.h"
#include "kestrel/gui/controls/static_animation3d.h"
#include "kestrel/properties/kestrel_property_manager.h"
#include "kestrel/properties/property_managers.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

// Keeps the names of the received records, stores them with two page positions, and turns game
// messages and clicks into controls on screen. Custom actions reach on_action through the
// dispatcher and append names; a new name may start an effect that stands in for the button until
// on_update finds the animation finished. A click on the button builds the diary control, which
// on_update releases once it asks to close. Setup happens in on_game_attached and needs a game
// with a session; on_game_detached lets go of the connections, the button and the open diary.
QUILL_REGISTER_FACTORY(quill::wander_trail::DiaryGameObject)

namespace quill::wander_trail {

namespace names = kestrel_game::logic::action_names;

DiaryGameObject::DiaryGameObject() = default;

DiaryGameObject::~DiaryGameObject() = default;

// load reads the fields back in exactly this order, so a field added here needs a higher version
// number and a matching version check there.
io::OStream& DiaryGameObject::save(io::OStream& out) const {
    out.write_int(std::int32_t{1});
    io::write_item(out, records_);
    out.write_int(furthest_page_);
    out.write_int(current_page_);
    return out;
}

io::IStream& DiaryGameObject::load(io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    records_.clear();
    io::read_item(in, records_);
    in.read_int(furthest_page_);
    // Set before the version check, so the value is defined for either version: with a furthest
    // page of 4, version 0 leaves the current page at 4, while version 1 overwrites it with the
    // stored number.
    current_page_ = furthest_page_;
    if (version > 0) in.read_int(current_page_);
    return in;
}

std::string DiaryGameObject::diary_button_path() { return screen_node_path("root/gui/interface/diary/button"); }

// Passes the dispatcher a plain pointer; ownership stays with this object's members. Without a
// game or session nothing is attached.
void DiaryGameObject::attach(kestrel::Control& control, std::int32_t priority) {
    if (game() && game()->session())
        game()->action_dispatcher().dispatch(kestrel_game::logic::AttachControlAction(&control, 1, priority));
}

void DiaryGameObject::on_game_attached() {
    if (!game() || !game()->session()) return;
    connections_ = std::make_unique<kestrel_game::logic::ActionConnections>(&game()->action_dispatcher());
    // The handler captures this, so the connections are kept in a member and dropped on detach.
    // Both message kinds share it, and on_action tells them apart by id.
    const auto handler = [this](const kestrel_game::logic::BaseAction& message) { on_action(message); };
    connections_->connect(names::make_app_window, handler);
    connections_->connect(names::custom_action, handler);
    create_button();
    if (is_show_all_diary_records()) {
        // A tester sees every record.
        std::set<std::string> all;
        if (kestrel::KestrelPropertyManager* common = kestrel::common_manager())
            common->child_names("root/gui/diary/records", all);
        // Replaces the list instead of adding to it. The names come out of the set sorted and
        // without duplicates, so in this mode the order of receipt is lost.
        records_.assign(all.begin(), all.end());
    }
}

void DiaryGameObject::on_game_detached() {
    diary_control_.reset();
    button_.reset();
    connections_.reset();
}

// Runs on attach and again when the window is remade. The path is worked out anew on each call,
// which is how a change of layout is picked up, and the assignment gives up the previous button.
void DiaryGameObject::create_button() {
    if (!game() || !game()->session()) return;
    const auto resources = game()->resources();
    auto loader = boost::make_shared<kestrel_game::gui::GameResourcesKestrelA3DLoader>(resources);
    button_ = boost::make_shared<kestrel::Animation3dButtonProp>(kestrel::kCommonPropertyManagerId, loader,
                                                                 diary_button_path());
    button_->enable_hand_cursor();
    button_->set_animate(true);
    button_->set_click_handler([this] { on_button_clicked(); });
    attach(*button_, 2);
    // The effect's name is read from the button's own property node. Without a holder, a name or
    // resources the animation stays null, and play_new_record_effect then leaves the button as it
    // is.
    const std::string effect = button_->holder() ? button_->holder()->get_string("effect_anim", "") : std::string();
    effect_animation_ = resources && !effect.empty() ? resources->animation(effect) : nullptr;
}

void DiaryGameObject::on_action(const kestrel_game::logic::BaseAction& message) {
    if (message.id == names::make_app_window) {
        // The node may differ between the normal and the wide layout.
        if (button_) create_button();
        return;
    }
    if (message.id != names::custom_action) return;
    // The cast is valid only for custom_action messages, so the id check above has to come first.
    const kestrel_game::logic::Action& action = static_cast<const kestrel_game::logic::ActionMessage&>(message).action;
    std::string name;
    if (action.name() != "add_diary_record" || !action.get_string_param("name", name) || name.empty()) return;
    // A name already in the list is ignored, so each record keeps the place of its first arrival
    // and the effect is not repeated: a, b, a leaves a, b.
    if (std::find(records_.begin(), records_.end(), name) != records_.end()) return;
    records_.push_back(name);
    play_new_record_effect();
}

// A record that arrives while an effect is playing is still in the list, since on_action adds it
// first, but it starts no second effect.
void DiaryGameObject::play_new_record_effect() {
    if (effect_ || !effect_animation_ || !button_) return;
    auto render = std::make_shared<kestrel::a3d::AnimationRender>();
    render->set_animation(effect_animation_);
    effect_ = std::make_shared<kestrel::StaticAnimation3D>(render);
    // The effect takes its place from the button before the button is hidden, so the two cover the
    // same area. on_update makes the button visible again.
    effect_->set_dimensions(button_->dimensions());
    effect_->set_position(button_->position());
    attach(*effect_, 2);
    button_->hide();
}

// A click builds a new control rather than showing an old one again; the assignment lets go of an
// earlier diary.
void DiaryGameObject::on_button_clicked() {
    diary_control_ = std::make_shared<DiaryControl>(this);
    attach(*diary_control_, -1);
}

void DiaryGameObject::on_update(float /*seconds*/) {
    if (effect_) {
        const auto& render = effect_->render();
        // Reaching the full play time counts as finished: at 2.0 of 2.0 seconds the effect is
        // dropped. A missing render counts as finished too, otherwise the button would stay
        // hidden.
        if (!render || render->play_time() <= render->time()) {
            effect_.reset();
            if (button_) button_->set_visible(true);
        }
    }
    // The control only reports that it wants to close; it is polled and released here, once per
    // update.
    if (diary_control_ && diary_control_->close_requested()) diary_control_.reset();
}

}  // namespace quill::wander_trail
