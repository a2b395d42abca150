// A scene's skipable blocks: named stretches whose clock runs while they are entered and which
// the player may skip once the clock is full, running the block's skip actions.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_base/logic/action.h"

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class WanderTrailScene;

// A name is absent, left (clock kept) or entered (clock running, name in the entered list, the
// last entered being current). Names and clocks are saved; the skip actions are read again from
// "stored_actions/skipable_blocks/<name>" of the scene's document at every attach.
class SkipableBlocksManager {
public:
    struct BlockData {
        float total = 0;
        float elapsed = 0;
        bool entered = false;
        kestrel_game::logic::ActionList actions;
        std::shared_ptr<kestrel::KestrelPropertyHolder> holder;
    };

    SkipableBlocksManager();
    ~SkipableBlocksManager();
    SkipableBlocksManager(const SkipableBlocksManager&) = delete;
    SkipableBlocksManager& operator=(const SkipableBlocksManager&) = delete;

    // Detaches from another scene first, then reads every known block's actions.
    void attach(WanderTrailScene* scene);
    // Drops the actions and holders; names, clocks and the entered list stay.
    void detach();
    // Runs the clocks of the entered blocks, each stopping at its total.
    void update(float seconds);

    // Ignored while the name is entered; a left block continues its clock; a new one gets
    // `time` times the game's skip-time factor.
    void enter_skipable_block(const std::string& name, float time);
    void leave_skipable_block(const std::string& name);
    // Leaves it and forgets it, clock included.
    void close_skipable_block(const std::string& name);
    // Closes the block, runs its actions in the scene, then sends "skipable_block_skipped" with
    // the name; nothing for a name that is no block.
    void skip_block(const std::string& name);

    bool block_entered(const std::string& name) const;
    // 0 for no block; 1 for a total of 0 or less, or with "debug/@unlimit_hint"; else the share
    // of the clock run.
    float block_progress(const std::string& name) const;
    bool block_ready(const std::string& name) const { return block_progress(name) == 1.0f; }
    // The last entered block; empty when none.
    std::string current_block() const;

    const std::map<std::string, BlockData>& blocks() const { return blocks_; }
    const std::list<std::string>& entered_blocks() const { return entered_; }
    WanderTrailScene* scene() const { return scene_; }

    // A 4-byte version 0, the blocks (name, record version 0, total, elapsed, entered), then the
    // entered names. Reading replaces both; actions come back with the next attach.
    io::OStream& save(io::OStream& out) const;
    io::IStream& load(io::IStream& in);

private:
    void load_block(const std::string& name, BlockData& block);

    WanderTrailScene* scene_ = nullptr;
    std::map<std::string, BlockData> blocks_;
    std::list<std::string> entered_;
};

}  // namespace quill::wander_trail
