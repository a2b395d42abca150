// The farm's side of a mini-game control: it keeps the outcome flags the host screen reads,
// switches the game's cursor between "normal" and "enciting", and owns the mini-game's resources.
#pragma once

#include <memory>
#include <string>

#include "kestrel/mini_games/base_mini_game_callback.h"

namespace sun_vale {

class Game;
class MiniGameResources;

class MiniGameCallback : public quill::kestrel::mini_games::BaseMiniGameCallback {
public:
    using ResourcesPtr = std::shared_ptr<quill::kestrel::mini_games::BaseMiniGameResources>;

    // The game and the holder (the host's) outlive the callback; either may be null in tests.
    MiniGameCallback(Game* game, const std::string& name, quill::kestrel::KestrelPropertyHolder* properties);
    ~MiniGameCallback() override;

    void set_completed(bool completed) override { completed_ = completed; }
    void set_left(bool left) override { left_ = left; }
    void set_skippable(bool skippable) override { skippable_ = skippable; }
    // The same name again changes nothing; "enciting" shows the enciting cursor, any other name
    // the normal one.
    void set_cursor(const std::string& name) override;
    // No farm mini-game asks for its sounds here: nothing plays (0).
    int sound(const std::string& name) override;
    const ResourcesPtr& resources() override { return resources_; }
    quill::kestrel::KestrelPropertyHolder* properties() override { return properties_; }
    std::string name() const override { return name_; }
    bool is_completed() const override { return completed_; }
    bool is_left() const override { return left_; }
    bool is_skippable() const override { return skippable_; }
    // Whether the designer's registry of value selecters exists.
    bool is_design_mode() const override;
    // Always handled. An event another control took, or any event once the game is over, only
    // forgets the cursor name; cursor moves and presses otherwise show the normal cursor.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    const std::string& cursor_name() const { return cursor_name_; }
    Game* game() const { return game_; }

private:
    Game* game_;
    std::string name_;
    ResourcesPtr resources_;
    bool completed_ = false;
    bool left_ = false;
    bool skippable_ = false;
    std::string cursor_name_;
    quill::kestrel::KestrelPropertyHolder* properties_;
};

std::shared_ptr<MiniGameCallback> make_mini_game_callback(Game* game, const std::string& name,
                                                          quill::kestrel::KestrelPropertyHolder* properties);

}  // namespace sun_vale
