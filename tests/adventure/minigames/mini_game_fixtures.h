// What the mini-game tests share: the scene world with a log of the controls, renderables and
// cursors the mini-games send, and the cursor events a control receives.
#pragma once

#include <string>
#include <vector>

#include "adventure/scene_fixtures.h"
#include "game_base/logic/screen_actions.h"
#include "kestrel/gui/controls/control.h"
#include "kestrel/gui/controls/events.h"

namespace mini_game_test {

namespace logic = quill::kestrel_game::logic;

struct Attached {
    quill::kestrel::Control* control;
    std::int32_t kind;
    std::int32_t order;
};

// The screen's side of the messages: attached controls and cursor names, in order.
class ScreenLog {
public:
    explicit ScreenLog(logic::ActionDispatcher& dispatcher) : connections_(&dispatcher) {
        namespace names = logic::action_names;
        connections_.connect(names::attach_control, [this](const logic::BaseAction& m) {
            const auto& attach = static_cast<const logic::AttachControlAction&>(m);
            attached.push_back(Attached{attach.control, attach.kind, attach.order});
        });
        connections_.connect(names::set_cursor, [this](const logic::BaseAction& m) {
            cursors.push_back(static_cast<const logic::SetCursorAction&>(m).cursor);
        });
    }

    std::vector<Attached> attached;
    std::vector<std::string> cursors;

private:
    logic::ActionConnections connections_;
};

// Cursor events at a point, as the control receives them.
class Cursor {
public:
    void move_to(int x, int y) { input_.set_position(quill::math::Point2<int>(x, y)); }
    quill::kestrel::PositionEvent move(int x, int y) {
        move_to(x, y);
        return quill::kestrel::PositionEvent(input_, quill::math::Vector2<int>(0, 0));
    }
    quill::kestrel::SelectPressEvent press(int x, int y) {
        move_to(x, y);
        return quill::kestrel::SelectPressEvent(input_);
    }

private:
    quill::kestrel::Input input_;
};

// The channels of a drawn pixel at half strength or more, each as 0xFF: drawing may round a pure
// colour by a step.
inline std::uint32_t strong_channels(std::uint32_t argb) {
    std::uint32_t mask = 0;
    for (const std::uint32_t shift : {16u, 8u, 0u})
        if (((argb >> shift) & 0xFFu) >= 0x80u) mask |= 0xFFu << shift;
    return mask;
}

}  // namespace mini_game_test
