// The quest screen's column of quest cards, one per active task of the game's catalogue, stacked
// from the top. C switches every counter between "current/required" and the required count alone.
#pragma once

#include <memory>
#include <vector>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class Game;
class QuestsInfoControl;

class QuestScreenControl : public quill::kestrel::Control {
public:
    static constexpr char kPath[] = "root/quest_screen/quest_screen_control";
    static constexpr int kToggleKey = 67;

    explicit QuestScreenControl(Game& game);
    ~QuestScreenControl() override;

    // Cards anew from the catalogue, in its key order; the width comes from "dimensions", the
    // height is the cards' sum.
    void rebuild();
    // Every key event, so that C reaches on_event.
    quill::kestrel::VotingResult consumes_event(const quill::kestrel::events::Event& event) override;
    // C, unless another control took it: flips "options/@show_capacity" and rebuilds. Never handled.
    quill::kestrel::HandlingResult on_event(const quill::kestrel::events::Event& event) override;

    const std::vector<std::shared_ptr<QuestsInfoControl>>& cards() const { return cards_; }

private:
    std::vector<std::shared_ptr<QuestsInfoControl>> cards_;
    Game* game_;
};

}  // namespace sun_vale
