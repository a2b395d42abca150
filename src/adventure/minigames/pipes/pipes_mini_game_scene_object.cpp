// The pipes mini-game: its level, pictures, fades, submit, hints and record.
#include "adventure/minigames/pipes/pipes_mini_game_scene_object.h"

#include <boost/smart_ptr/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "adventure/core/action_reader.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_scene.h"
#include "adventure/core/wander_trail_scene_input_handler.h"
#include "adventure/minigames/frame/exit_strip.h"
#include "adventure/minigames/frame/scene_lookups.h"
#include "adventure/minigames/pipes/pipes_mini_game_control.h"
#include "adventure/objects/alpha_fader_image_renderable.h"
#include "adventure/objects/hint_game_object.h"
#include "adventure/objects/scene_resources_object.h"
#include "framework/graphics/image.h"
#include "framework/graphics/memory_image.h"
#include "game_base/effects/image_effects.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/base_game.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/text/number_text.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/log/log_channel.h"
#include "quill/properties/property_value_updater.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::PipesMiniGameSceneObject)

namespace quill::wander_trail {

namespace {

using kestrel_game::pipes::PipeNode;

// The board's control layer and its place among the controls there; the fades' renderable
// layer and order.
constexpr std::int32_t kPipesControlLayer = 1;
constexpr std::int32_t kPipesControlOrder = -1;
constexpr std::int32_t kPipesFadeLayer = 0;
constexpr std::int32_t kPipesFadeOrder = 2;
// The record; games saved by earlier builds may hold the other one, with a byte for a board put
// away after the complete flag.
constexpr std::int32_t kPipesRecordVersion = 0;
constexpr std::int32_t kPipesPutAwayRecordVersion = 1;

// Each picture as drawn, then the connector sets of its successive quarter turns.
struct PipePicture {
    const char* suffix;
    std::vector<PipeNode> turns;
};
const std::vector<PipePicture>& pipe_pictures() {
    static const std::vector<PipePicture> pictures = {
        {"/lr", {PipeNode(0, 1, 0, 1), PipeNode(1, 0, 1, 0)}},
        {"/lrb", {PipeNode(0, 1, 1, 1), PipeNode(1, 0, 1, 1), PipeNode(1, 1, 0, 1), PipeNode(1, 1, 1, 0)}},
        {"/ltrb", {PipeNode(1, 1, 1, 1)}},
        {"/rb", {PipeNode(0, 1, 1, 0), PipeNode(0, 0, 1, 1), PipeNode(1, 0, 0, 1), PipeNode(1, 1, 0, 0)}},
    };
    return pictures;
}

}  // namespace

boost::shared_ptr<Brio::Image> turn_image_clockwise(Brio::Image& source) {
    const int width = source.GetWidth();
    const int height = source.GetHeight();
    auto turned = boost::make_shared<Brio::MemoryImage>();
    turned->Create(height, width);
    // Only a square picture is copied; pipe pictures are square.
    if (width == height && width > 0) {
        std::uint32_t* bits = turned->GetBits();
        auto* memory = dynamic_cast<Brio::MemoryImage*>(&source);
        const std::uint32_t* from = memory ? memory->GetBits() : nullptr;
        const int n = width;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                bits[x * n + (n - 1 - y)] = from ? from[y * n + x] : source.GetPixel(x, y).PackedARGB();
        turned->MarkBitsChanged();
    }
    return turned;
}

PipesMiniGameSceneObject::PipesMiniGameSceneObject() = default;

PipesMiniGameSceneObject::PipesMiniGameSceneObject(const std::string& name) : name_(name) {}

PipesMiniGameSceneObject::~PipesMiniGameSceneObject() = default;

io::OStream& PipesMiniGameSceneObject::save(io::OStream& out) const {
    out.write_int(kPipesRecordVersion);
    out.write_std_string(name_);
    board_.save(out);
    // Complete once a submit found it solved, which ran its completion: read back, it stays
    // closed. Whether an unsolved board is put away is not written: it comes back open.
    out.write_bool(complete_);
    return out;
}

io::IStream& PipesMiniGameSceneObject::load(io::IStream& in) {
    std::int32_t version = 0;
    if (!in.read_int(version)) return in;
    if (version != kPipesRecordVersion && version != kPipesPutAwayRecordVersion) {
        in.fail_logged("A pipes record of an unknown version.");
        return in;
    }
    in.read_string(name_);
    board_.load(in);
    cap_restored_board();
    in.read_bool(complete_);
    // A solved board is closed; earlier builds wrote whether it was, and ran the completion of one
    // still fading only when its fade ended, so such a board finishes again.
    if (version == kPipesPutAwayRecordVersion) in.read_bool(put_away_);
    else put_away_ = complete_;
    restored_ = true;
    level_read_ = true;
    return in;
}

void PipesMiniGameSceneObject::cap_restored_board() {
    // The level's board is cut to these limits as it is read; a saved one (from a damaged or
    // foreign save) the same way, so the connection search stays within its bounds.
    const std::uint32_t limit = kMaxSide;
    if (board_.width() > limit || board_.height() > limit) {
        log_warning().open() << "pipes '" << name_ << "': a saved board of " << board_.width() << " x "
                             << board_.height() << " cells is cut to " << limit << " x " << limit << "\n";
        board_.resize(std::min(board_.width(), limit), std::min(board_.height(), limit));
    }
    if (board_.chain_count() > static_cast<std::size_t>(kMaxChains)) {
        std::vector<kestrel_game::pipes::TargetChain> kept;
        for (std::size_t n = 0; n < static_cast<std::size_t>(kMaxChains); ++n) kept.push_back(board_.chain(n));
        board_.clear_chains();
        for (const kestrel_game::pipes::TargetChain& chain : kept) board_.add_chain(chain);
    }
}

std::string PipesMiniGameSceneObject::property_path() const {
    return scene() ? scene_mini_games_path(scene()->name()) + "/" + name_ : std::string();
}

void PipesMiniGameSceneObject::drop_view() {
    if (fade_in_) fade_in_->remove();
    if (fade_out_) fade_out_->remove();
    fade_in_.reset();
    fade_out_.reset();
    pipe_images_.clear();
    control_.reset();
    board_holder_.reset();
    chains_holder_.reset();
    cell_holders_.clear();
}

void PipesMiniGameSceneObject::on_game_attached() {
    BaseSceneObject::on_game_attached();
    drop_view();
    // A board put away shows nothing and takes no input until the next board of its name comes.
    if (!scene() || put_away_) return;
    exit_strip_.read(property_path(), scene()->name());
    if (!restored_ && !level_read_) {
        // A board of this name solved here before does not open again: this one goes unseen.
        if (holds_solved_mini_game(*scene(), name_)) {
            put_away_ = true;
            finished_ = true;
            return;
        }
        if (take_over_put_away_board()) {
            level_read_ = true;
            start_pending_ = false;
        }
    }
    lock_input(true);
    install_hint_handler(true);
}

void PipesMiniGameSceneObject::on_game_detached() {
    BaseSceneObject::on_game_detached();
    // A board put away gave the scene's input and hints back once its fade had ended.
    install_hint_handler(false);
    lock_input(false);
    drop_view();
    on_start_holder_.reset();
    actions_holder_.reset();
    wrong_submit_holder_.reset();
}

void PipesMiniGameSceneObject::install_hint_handler(bool install) {
    if (install == hints_taken_) return;
    hints_taken_ = install;
    HintGameObject::HintHandler handler;
    if (install)
        handler = [this](const boost::shared_ptr<kestrel_game::logic::BaseObject>& target) {
            return hint_requested(target);
        };
    route_scene_hints(scene(), std::move(handler), hint_price_);
}

void PipesMiniGameSceneObject::lock_input(bool lock) {
    if (lock == input_locked_) return;
    input_locked_ = lock;
    lock_scene_input(scene(), lock);
}

void PipesMiniGameSceneObject::load_pipe_images() {
    pipe_images_.clear();
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner || !owner->resources()) return;
    const std::string prefix = "mini_games/" + name_;
    for (const PipePicture& picture : pipe_pictures()) {
        ImagePtr image = owner->resources()->resource(prefix + picture.suffix);
        if (!image) continue;
        for (std::size_t turn = 0; turn < picture.turns.size(); ++turn) {
            if (turn > 0) image = turn_image_clockwise(*image);
            pipe_images_[picture.turns[turn]] = image;
        }
    }
}

void PipesMiniGameSceneObject::on_board_dimensions_changed(const math::Dimensions2<int>& size) {
    const auto side = [](int value) { return static_cast<std::uint32_t>(std::clamp(value, 0, kMaxSide)); };
    board_.resize(side(size.width), side(size.height));
    cell_holders_.clear();
    if (!board_holder_) return;
    const std::string manager_id = board_holder_->manager_id();
    for (std::uint32_t y = 0; y < board_.height(); ++y) {
        for (std::uint32_t x = 0; x < board_.width(); ++x) {
            auto holder = std::make_shared<kestrel::KestrelPropertyHolder>(
                board_holder_->name() + "/y_" + std::to_string(y) + "/x_" + std::to_string(x), manager_id);
            holder->get_string("connectors", "0; 0; 0; 0",
                               properties::make_property_value_updater<std::string>(
                                   [this, x, y](const std::string& text) { on_connectors_changed(text, x, y); }));
            cell_holders_.push_back(std::move(holder));
        }
    }
}

void PipesMiniGameSceneObject::on_connectors_changed(const std::string& text, std::uint32_t x, std::uint32_t y) {
    std::vector<int> numbers;
    sun_vale::parse_number_list(text, numbers);
    if (numbers.size() != 4 || x >= board_.width() || y >= board_.height()) return;
    board_.at(x, y) = PipeNode(numbers[0], numbers[1], numbers[2], numbers[3]);
    if (control_) control_->rebuild();
}

void PipesMiniGameSceneObject::on_target_chains_count_changed(int count) {
    board_.clear_chains();
    if (!chains_holder_) return;
    const std::string manager_id = chains_holder_->manager_id();
    for (int n = 1; n <= std::min(count, kMaxChains); ++n) {
        kestrel::KestrelPropertyHolder chain_holder(chains_holder_->name() + "/target_" + std::to_string(n),
                                                    manager_id);
        const auto cell = [&chain_holder](const char* key) {
            const math::Point2<int> at = chain_holder.get_point(key, math::Point2<int>(0, 0));
            // A negative coordinate names no cell: it wraps to one far off the board.
            return kestrel_game::pipes::PipeNodePosition(static_cast<std::uint32_t>(at.x),
                                                         static_cast<std::uint32_t>(at.y));
        };
        kestrel_game::pipes::TargetChain chain;
        chain.start = cell("start");
        chain.end = cell("end");
        chain.type = chain_holder.get_int("type", 0);
        board_.add_chain(chain);
    }
}

PipesMiniGameSceneObject::HolderPtr PipesMiniGameSceneObject::read_actions_live(const std::string& node,
                                                                                ActionList& into) {
    const std::string manager_id = scene() ? scene()->name() : std::string();
    auto holder = std::make_shared<kestrel::KestrelPropertyHolder>(node, manager_id);
    holder->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>(
            [node, manager_id, &into](const std::string& text) { read_scene_actions(text, node, manager_id, into); }));
    return holder;
}

void PipesMiniGameSceneObject::create_control() {
    load_pipe_images();
    const std::string node = property_path();
    const std::string manager_id = scene()->name();
    if (!restored_ && !level_read_) {
        level_read_ = true;
        board_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(node + "/board", manager_id);
        board_holder_->get_dimensions(
            "dimensions", math::Dimensions2<int>(0, 0),
            properties::make_property_value_updater<math::Dimensions2<int>>(
                [this](const math::Dimensions2<int>& size) { on_board_dimensions_changed(size); }));
        chains_holder_ = std::make_shared<kestrel::KestrelPropertyHolder>(node + "/target_chains", manager_id);
        chains_holder_->get_int("count", 0, properties::make_property_value_updater<int>([this](int count) {
                                    on_target_chains_count_changed(count);
                                }));
    }
    control_ = std::make_shared<PipesMiniGameControl>(this);
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    if (dispatcher)
        dispatcher->dispatch(
            kestrel_game::logic::AttachControlAction(control_.get(), kPipesControlLayer, kPipesControlOrder));
    control_->rebuild();
    if (!restored_ && dispatcher) {
        control_->update(0);
        const boost::shared_ptr<Brio::Image> snapshot = kestrel_game::render_control_to_image(*control_);
        control_->set_visible(false);
        fade_in_ = boost::make_shared<AlphaFaderImageRenderable>(snapshot, 0, 0.0f, 1.0f, kFadeTime, true);
        fade_in_->set_position(control_->position());
        const std::weak_ptr<PipesMiniGameControl> board = control_;
        fade_in_->set_on_finished([board] {
            if (const auto shown = board.lock()) shown->set_visible(true);
        });
        dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(fade_in_, kPipesFadeLayer, kPipesFadeOrder));
    }
    on_start_holder_ = read_actions_live(node + "/on_start_actions", on_start_actions_);
    actions_holder_ = read_actions_live(node + "/actions", actions_);
    wrong_submit_holder_ = read_actions_live(node + "/wrong_submit_actions", wrong_submit_actions_);
}

bool PipesMiniGameSceneObject::in_exit_rect(const math::Point2<int>& point) const {
    return exit_strip_.contains(point);
}

bool PipesMiniGameSceneObject::take_over_put_away_board() {
    const kestrel_game::logic::BaseScene& owner = *scene();
    for (std::int32_t i = 0; i < owner.object_count(); ++i) {
        auto* other = dynamic_cast<PipesMiniGameSceneObject*>(owner.object_at(i).get());
        if (!other || other == this || other->name_ != name_ || !other->put_away_ || other->finished_ ||
            other->complete_)
            continue;
        board_ = other->board_;
        // It goes at its next update: this attachment runs inside the scene's own list.
        other->finished_ = true;
        return true;
    }
    return false;
}

void PipesMiniGameSceneObject::show_exit_cursor(bool over) { exit_strip_.show_cursor(over, find_action_dispatcher()); }

void PipesMiniGameSceneObject::put_away() {
    if (put_away_ || complete_ || finished_ || fade_out_ || !control_) return;
    show_exit_cursor(false);
    put_away_ = true;
    if (fade_in_) fade_in_->remove();
    fade_in_.reset();
    start_fade_out();
}

void PipesMiniGameSceneObject::start_fade_out() {
    kestrel_game::logic::ActionDispatcher* dispatcher = find_action_dispatcher();
    // Without a screen to fade on, the board is put away (or closed) at once.
    if (!dispatcher) return;
    const boost::shared_ptr<Brio::Image> snapshot = kestrel_game::render_control_to_image(*control_);
    control_->stop_animations();
    control_->set_visible(false);
    fade_out_ = boost::make_shared<AlphaFaderImageRenderable>(snapshot, 0, 1.0f, 0.0f, kFadeTime, true);
    fade_out_->set_position(control_->position());
    dispatcher->dispatch(kestrel_game::logic::AddRenderableAction(fade_out_, kPipesFadeLayer, kPipesFadeOrder));
}

void PipesMiniGameSceneObject::on_update(float seconds) {
    BaseSceneObject::on_update(seconds);
    if (fade_in_ && fade_in_->is_removed()) fade_in_.reset();
    if (fade_out_ && fade_out_->is_removed()) fade_out_.reset();
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (!owner) return;
    if (put_away_) {
        if (control_ && !fade_out_) {
            drop_view();
            install_hint_handler(false);
            lock_input(false);
        }
        // Taken over by the next board of its name: it goes without its completion.
        if (finished_) owner->remove_object(this);
        return;
    }
    if (!control_) {
        if (owner->resources() && owner->resources()->is_complete()) create_control();
    } else {
        if (start_pending_ && !restored_) {
            start_pending_ = false;
            const ActionList actions = on_start_actions_;
            dispatch_custom_actions(actions, *owner);
        }
        if (control_) control_->update(seconds);
    }
    if (complete_ && control_ && !fade_out_) {
        // Solved, it closes for good: it fades out and stays in the scene, so that its valve does
        // not open it afresh. Its completion runs as the fade begins, so that a game saved
        // meanwhile, which keeps the board complete, has run it.
        put_away_ = true;
        show_exit_cursor(false);
        if (fade_in_) fade_in_->remove();
        fade_in_.reset();
        start_fade_out();
        const ActionList actions = actions_;
        dispatch_custom_actions(actions, *owner);
    }
}

void PipesMiniGameSceneObject::submit() {
    complete_ = board_.is_solved();
    auto* owner = dynamic_cast<WanderTrailScene*>(scene());
    if (complete_ || !owner) return;
    const ActionList actions = wrong_submit_actions_;
    dispatch_custom_actions(actions, *owner);
}

float PipesMiniGameSceneObject::hint_requested(const boost::shared_ptr<kestrel_game::logic::BaseObject>&) {
    // A hint that shows nothing costs nothing.
    return control_ && control_->show_hint() ? hint_price_ : 0.0f;
}

}  // namespace quill::wander_trail
