// The clocks, skips and records of a scene's skipable blocks.
#include "adventure/objects/skipable_blocks_manager.h"

#include <algorithm>
#include <cstdint>

#include "adventure/core/action_reader.h"
#include "adventure/core/debug_values.h"
#include "adventure/core/dispatch_custom_actions.h"
#include "adventure/core/scene_paths.h"
#include "adventure/core/wander_trail_game.h"
#include "adventure/core/wander_trail_scene.h"
#include "game_base/logic/action_dispatcher.h"
#include "game_base/logic/action_names.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

namespace quill::wander_trail {

// Keeps two linked records: blocks_ holds each block's clock and skip actions by name, and
// entered_ holds the names now entered, in order of entry. Entering creates or resumes a block,
// update advances its clock, and skipping closes it and runs its actions. A block's entered flag
// has to agree with its name being in entered_, so entering and leaving change both. Actions
// depend on the scene and are bound in load_block, while names and clocks outlive a detach and are
// what gets saved.
SkipableBlocksManager::SkipableBlocksManager() = default;
SkipableBlocksManager::~SkipableBlocksManager() = default;

void SkipableBlocksManager::attach(WanderTrailScene* scene) {
    if (scene_ && scene_ != scene) detach();
    scene_ = scene;
    // Also done when the same scene is attached again, which gives blocks restored by load their
    // actions.
    for (auto& entry : blocks_) load_block(entry.first, entry.second);
}

void SkipableBlocksManager::detach() {
    for (auto& entry : blocks_) {
        entry.second.actions.clear();
        entry.second.holder.reset();
    }
    scene_ = nullptr;
}

void SkipableBlocksManager::load_block(const std::string& name, BlockData& block) {
    if (!scene_) return;
    const std::string path = scene_stored_actions_path(scene_->name()) + "/skipable_blocks/" + name;
    const std::string manager_id = scene_->name();
    block.holder = std::make_shared<kestrel::KestrelPropertyHolder>(path, manager_id);
    // The updater writes through this address later, so the block passed in must be the element
    // inside blocks_, not a copy. A std::map does not move its elements when others are added or
    // erased.
    BlockData* target = &block;
    // The holder goes with the block, and its updaters with it.
    block.holder->get_string(
        "actions", "",
        properties::make_property_value_updater<std::string>([target, path, manager_id](const std::string& value) {
            read_scene_actions(value, path, manager_id, target->actions);
        }));
}

void SkipableBlocksManager::update(float seconds) {
    for (auto& entry : blocks_) {
        BlockData& block = entry.second;
        if (!block.entered || block.elapsed == block.total) continue;
        // Clamping lands exactly on the total, which block_ready's comparison with 1 relies on: at
        // 9.9 of 10, a step of 0.25 gives 10, and 10 / 10 is exactly 1.
        block.elapsed = std::min(block.elapsed + seconds, block.total);
    }
}

void SkipableBlocksManager::enter_skipable_block(const std::string& name, float time) {
    if (std::find(entered_.begin(), entered_.end(), name) != entered_.end()) return;
    entered_.push_back(name);
    const auto found = blocks_.find(name);
    if (found != blocks_.end()) {
        // The new time is ignored for a known block: one left at 12 of 30 and entered again with
        // 60 goes on from 12 of 30.
        found->second.entered = true;
        return;
    }
    const WanderTrailGame* game = scene_ ? scene_->owner_wander_trail_game() : nullptr;
    BlockData& block = blocks_[name];
    block.entered = true;
    block.elapsed = 0;
    // Scaled once, at creation: a time of 20 with a factor of 1.5 gives 30. Without a scene or
    // game the time is taken as it is.
    block.total = time * (game ? game->skip_time_factor() : 1.0f);
    load_block(name, block);
}

void SkipableBlocksManager::leave_skipable_block(const std::string& name) {
    const auto listed = std::find(entered_.begin(), entered_.end(), name);
    if (listed == entered_.end()) return;
    // The name may stand anywhere in the list: with A then B entered, leaving B makes A current,
    // while leaving A keeps B current.
    entered_.erase(listed);
    const auto found = blocks_.find(name);
    if (found != blocks_.end()) found->second.entered = false;
}

void SkipableBlocksManager::close_skipable_block(const std::string& name) {
    // Leaves first, so entered_ is not left naming a block that no longer exists.
    leave_skipable_block(name);
    blocks_.erase(name);
}

// Does not look at the clock; a caller that wants it full asks block_ready first. Without a scene
// the block is still closed, but nothing runs.
void SkipableBlocksManager::skip_block(const std::string& name) {
    const auto found = blocks_.find(name);
    if (found == blocks_.end()) return;
    // Copied because closing destroys the block. Closing comes before the actions run, so an
    // action that enters the same name starts a new block with its clock at 0.
    const kestrel_game::logic::ActionList actions = found->second.actions;
    close_skipable_block(name);
    if (!scene_) return;
    WanderTrailScene& scene = *scene_;
    dispatch_custom_actions(actions, scene);
    if (kestrel_game::logic::ActionDispatcher* dispatcher = scene.find_action_dispatcher())
        dispatcher->dispatch(
            kestrel_game::logic::NameAction(kestrel_game::logic::action_names::skipable_block_skipped, name));
}

bool SkipableBlocksManager::block_entered(const std::string& name) const {
    const auto found = blocks_.find(name);
    return found != blocks_.end() && found->second.entered;
}

float SkipableBlocksManager::block_progress(const std::string& name) const {
    const auto found = blocks_.find(name);
    if (found == blocks_.end()) return 0;
    const BlockData& block = found->second;
    // The test on the total also keeps the division below from dividing by zero.
    if (block.total <= 0 || is_unlimit_hint()) return 1;
    return block.elapsed / block.total;
}

std::string SkipableBlocksManager::current_block() const { return entered_.empty() ? std::string() : entered_.back(); }

io::OStream& SkipableBlocksManager::save(io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(static_cast<std::int32_t>(blocks_.size()));
    for (const auto& entry : blocks_) {
        out.write_std_string(entry.first);
        out.write_int(std::int32_t{0});
        out.write_int(entry.second.total);
        out.write_int(entry.second.elapsed);
        out.write_bool(entry.second.entered);
    }
    out.write_int(static_cast<std::int32_t>(entered_.size()));
    // The order matters, since the last name is the current block.
    for (const std::string& name : entered_) out.write_std_string(name);
    return out;
}

io::IStream& SkipableBlocksManager::load(io::IStream& in) {
    blocks_.clear();
    entered_.clear();
    std::int32_t version = 0;
    std::int32_t count = 0;
    in.read_int(version);
    in.read_count(count, false);
    if (!in) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        std::int32_t record_version = 0;
        BlockData block;
        if (!in.read_string(name) || !in.read_int(record_version) ||
            !in.read_seconds(block.total, "skippable block's time") ||
            !in.read_seconds(block.elapsed, "skippable block's elapsed time") || !in.read_bool(block.entered))
            return in;
        // Stored once all its fields have been read; if the stream fails, the blocks before the
        // broken record stay.
        blocks_[name] = std::move(block);
    }
    in.read_count(count, false);
    if (!in) return in;
    for (std::int32_t i = 0; i < count; ++i) {
        std::string name;
        if (!in.read_string(name)) return in;
        entered_.push_back(name);
    }
    return in;
}

}  // namespace quill::wander_trail
