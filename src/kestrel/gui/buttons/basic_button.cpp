// The basic button's state machine, sounds, input mask and hand cursor.
#include "kestrel/gui/buttons/basic_button.h"

#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "kestrel/gui/controls/event_receivers.h"
#include "kestrel/gui/controls/events.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "kestrel/sound/sound_functions.h"

namespace quill::kestrel {

// Runs a button from cursor events: a move over it activates it, a press inside flips its
// selection, and a release ends the selection and clicks if the pointer is still inside. hit_test,
// with its optional pixel mask, decides what counts as inside. Changes go through the on_ hooks,
// which play a sound and, for activation, call a handler. The record below holds the flags,
// handlers, mask and sound that these steps share. A handler may destroy the button, so on_event
// checks a ControlGuard before it goes on after one.
struct BasicButton_Impl_ {
    std::function<void()> click_handler;
    std::function<void(bool)> activation_handler;
    bool selected = false;
    bool activated = false;
    std::shared_ptr<Brio::MemoryImage> input_mask;
    std::string sound;
    std::function<void(const std::string&)> sound_handler;
    bool own_hand_cursor = false;
    bool hand_cursor_shown = false;
};

namespace {

// A process may have no image host; the call then does nothing, and app_cursor answers 0.
void set_app_cursor(int id) {
    if (Brio::ImageHost* host = Brio::ImageHost::GetProcessHost()) host->SetCursorId(id);
}

int app_cursor() {
    const Brio::ImageHost* host = Brio::ImageHost::GetProcessHost();
    return host ? host->GetCursorId() : 0;
}

}  // namespace

BasicButton::BasicButton() : data_(std::make_unique<BasicButton_Impl_>()) { set_hand_cursor(true); }

BasicButton::BasicButton(Control* parent, const std::string& skin_path)
    : Control(parent, skin_path, kLangPropertyManagerId), data_(std::make_unique<BasicButton_Impl_>()) {
    load_skin(skin_path);
    set_hand_cursor(true);
}

BasicButton::~BasicButton() {
    // The cursor belongs to the whole process, so a hand this button put up would outlast it.
    if (data_->own_hand_cursor && data_->hand_cursor_shown) set_app_cursor(Brio::ImageHost::kCursorArrow);
}

std::shared_ptr<Tooltip> BasicButton::tooltip() const {
    // Tied to activation rather than to the rectangle, so a pointer over a masked-out pixel gets
    // no tooltip.
    return data_->activated ? Control::tooltip() : std::shared_ptr<Tooltip>();
}

bool BasicButton::hit_test(const Point& point) const {
    if (!Control::hit_test(point)) return false;
    Brio::MemoryImage* mask = data_->input_mask.get();
    if (!mask) return true;
    const Point a = absolute_position();
    // The mask is indexed from the button's corner: for a button at (100, 50), the point (110, 53)
    // becomes (10, 3), which is pixel 3 * 64 + 10 = 202 in a mask 64 wide.
    const int x = point.x - a.x;
    const int y = point.y - a.y;
    // A mask smaller than the control misses beyond its size.
    const int w = mask->GetWidth();
    if (x < 0 || y < 0 || x >= w || y >= mask->GetHeight()) return false;
    const uint32_t* bits = mask->GetBits();
    // Any non-zero top byte counts as a hit, however faint the pixel; a mask without pixels misses
    // everywhere.
    return bits && (bits[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] >> 24) != 0;
}

// Answers by the event's type alone; on_event is where the position is tested.
VotingResult BasicButton::consumes_event(const events::Event& event) {
    return dynamic_cast<const events::CursorEvent*>(&event) != nullptr;
}

HandlingResult BasicButton::on_event(const events::Event& event) {
    if (const auto* move = dynamic_cast<const PositionEvent*>(&event)) {
        const bool inside = hit_test(move->position());
        // A move that another handler has taken counts as outside, so a button covered by another
        // control deactivates even with the pointer in its area.
        const bool free = event.handler() == nullptr;
        // A hook or handler may destroy the button; nothing is touched after that.
        ControlGuard guard(*this);
        bool handled = false;
        if (inside && free) {
            // Only the first move inside runs the hook, so further moves do not repeat the sound
            // or the handler call.
            if (!data_->activated) {
                data_->activated = true;
                on_activated();
                if (!guard.alive()) return true;
            }
            handled = true;
        } else if (data_->activated) {
            // Cleared before the hook, so code called from it already sees the button as not
            // activated.
            data_->activated = false;
            on_deactivated();
            if (!guard.alive()) return false;
        }
        if (data_->own_hand_cursor) {
            if (free && inside) {
                // Checks the real cursor as well as the flag, so the hand is put back if something
                // else changed the cursor since the last move.
                if (!(data_->hand_cursor_shown && app_cursor() == Brio::ImageHost::kCursorHand)) {
                    set_app_cursor(Brio::ImageHost::kCursorHand);
                    data_->hand_cursor_shown = true;
                }
            } else {
                give_back_hand_cursor();
            }
        }
        return handled;
    }
    if (const auto* press = dynamic_cast<const SelectPressEvent*>(&event)) {
        if (event.handler() || !hit_test(press->position())) return false;
        // Flips rather than sets: a button already selected through set_selected(true) is
        // deselected by the press, and the release after it then finds nothing to do.
        data_->selected = !data_->selected;
        if (data_->selected) on_selected();
        else on_deselected();
        return true;
    }
    if (const auto* release = dynamic_cast<const SelectReleaseEvent*>(&event)) {
        // A selected button takes the release wherever the pointer is, so dragging off and letting
        // go ends the selection without a click.
        if (!data_->selected) return false;
        ControlGuard guard(*this);
        // The selected flag stays set through this hook and the click, so a click handler that
        // asks is_selected gets true, and set_selected(true) from it does not click again.
        on_deselected();
        if (!guard.alive()) return true;
        if (hit_test(release->position()) && data_->click_handler) {
            // The handler may destroy the button and the stored handler with it.
            const std::function<void()> click = data_->click_handler;
            click();
            if (!guard.alive()) return true;
        }
        data_->selected = false;
        return true;
    }
    return false;
}

void BasicButton::on_visibility_changed() {
    Control::on_visibility_changed();
    // A hidden button must not wait for another move to return the cursor.
    if (!is_visible()) give_back_hand_cursor();
}

void BasicButton::on_enabled_changed() {
    Control::on_enabled_changed();
    if (is_enabled()) return;
    // Ends the activation here, so the activation handler gets the false that matches its earlier
    // true.
    if (data_->activated) {
        ControlGuard guard(*this);
        data_->activated = false;
        on_deactivated();
        if (!guard.alive()) return;
    }
    give_back_hand_cursor();
}

void BasicButton::give_back_hand_cursor() {
    // Acts only on a hand this button showed itself; otherwise it would replace a cursor set by
    // someone else.
    if (!data_->own_hand_cursor || !data_->hand_cursor_shown) return;
    set_app_cursor(Brio::ImageHost::kCursorArrow);
    data_->hand_cursor_shown = false;
}

void BasicButton::on_selected() { play_state_sound("selected"); }

void BasicButton::on_deselected() { play_state_sound("deselected"); }

void BasicButton::on_activated() {
    play_state_sound("activated");
    if (data_->activation_handler) {
        // Called through a copy, as the handler may replace the stored one or destroy the button
        // while it runs.
        const std::function<void(bool)> handler = data_->activation_handler;
        handler(true);
    }
}

void BasicButton::on_deactivated() {
    play_state_sound("deactivated");
    if (data_->activation_handler) {
        const std::function<void(bool)> handler = data_->activation_handler;
        handler(false);
    }
}

void BasicButton::set_click_handler(std::function<void()> handler) { data_->click_handler = std::move(handler); }

void BasicButton::set_activation_handler(std::function<void(bool)> handler) {
    data_->activation_handler = std::move(handler);
}

void BasicButton::set_sound_handler(std::function<void(const std::string&)> handler) {
    data_->sound_handler = std::move(handler);
}

void BasicButton::set_sound(const std::string& sound_template) { data_->sound = sound_template; }

const std::string& BasicButton::sound() const { return data_->sound; }

void BasicButton::set_input_mask(std::shared_ptr<Brio::MemoryImage> mask) {
    if (mask) {
        // With a mask, the button shows the hand itself from on_event, where hit_test takes the
        // mask into account.
        clear_hand_cursor();
        data_->own_hand_cursor = true;
    } else {
        set_hand_cursor(true);
    }
    data_->input_mask = std::move(mask);
}

const std::shared_ptr<Brio::MemoryImage>& BasicButton::input_mask() const { return data_->input_mask; }

void BasicButton::enable_hand_cursor() {
    clear_hand_cursor();
    data_->own_hand_cursor = true;
}

bool BasicButton::is_selected() const { return data_->selected; }

bool BasicButton::is_activated() const { return data_->activated; }

// The first match wins: disabled hides selected, and selected hides active, so a pressed button
// under the pointer reports selected.
BasicButton::State BasicButton::button_state() const {
    if (!is_enabled()) return disabled;
    if (data_->selected) return selected;
    return data_->activated ? active : normal;
}

void BasicButton::set_selected(bool selected) {
    // Setting the present value again does nothing, so it causes no second sound or click.
    if (selected == data_->selected) return;
    data_->selected = selected;
    if (!selected) {
        on_deselected();
        return;
    }
    ControlGuard guard(*this);
    on_selected();
    // Selecting from code also clicks, but unlike a release it leaves the button selected
    // afterwards.
    if (guard.alive() && data_->click_handler) {
        const std::function<void()> click = data_->click_handler;
        click();
    }
}

void BasicButton::load_skin(const std::string& skin_path) {
    Skin* main = skin();
    if (!main) return;
    if (Brio::Image* image = main->load_image(skin_path + "/input_mask")) {
        auto mask = std::make_shared<Brio::MemoryImage>();
        mask->Create(image->GetWidth(), image->GetHeight());
        {
            // The inner block ends the drawing object before the mask is handed on.
            Brio::Graphics g(mask.get());
            g.DrawImage(image, 0, 0);
        }
        data_->input_mask = std::move(mask);
    }
    const std::string sound_node = skin_path + "/sound";
    if (main->value_exist(sound_node, "path")) data_->sound = main->path_value(sound_node);
}

void BasicButton::play_state_sound(const std::string& state) {
    // Without a sound template the handler gets the bare state name, such as "selected", and
    // nothing is played.
    if (data_->sound.empty()) {
        if (data_->sound_handler) data_->sound_handler(state);
        return;
    }
    static const std::string kPlaceholder = "%state%";
    std::string name = data_->sound;
    // Replaces each placeholder, so "btn_%state%" becomes "btn_selected". The search resumes
    // behind the inserted text, which is therefore not scanned again.
    for (size_t at = name.find(kPlaceholder); at != std::string::npos;
         at = name.find(kPlaceholder, at + state.size())) {
        name.replace(at, kPlaceholder.size(), state);
    }
    // A sound handler takes the place of playing the sound; it does not run beside it.
    if (data_->sound_handler) data_->sound_handler(name);
    else play_sound_by_name(name, false, true);
}

}  // namespace quill::kestrel
