// Input events as the engine's controls receive them, told apart by their dynamic type, and the
// one-byte answers of a control's filter and handler.
#pragma once

#include <array>
#include <cstdint>

#include "quill/math/point2.h"

namespace quill::kestrel {

class Control;

// Whether a control wants an event: 0 no, anything else yes.
class VotingResult {
public:
    VotingResult() = default;
    VotingResult(bool yes) : value_(yes ? 1 : 0) {}  // NOLINT: answers convert from bool
    void set(int value) { value_ = static_cast<std::uint8_t>(value); }
    std::uint8_t value() const { return value_; }
    explicit operator bool() const { return value_ != 0; }

private:
    std::uint8_t value_ = 0;
};

// Whether a control handled an event: 0 no, anything else yes.
class HandlingResult {
public:
    HandlingResult() = default;
    HandlingResult(bool yes) : value_(yes ? 1 : 0) {}  // NOLINT: answers convert from bool
    void set(int value) { value_ = static_cast<std::uint8_t>(value); }
    std::uint8_t value() const { return value_; }
    explicit operator bool() const { return value_ != 0; }

private:
    std::uint8_t value_ = 0;
};

// The engine's copy of the cursor position (logical screen coordinates) and of every key's state,
// indexed by virtual key code.
class Input {
public:
    virtual ~Input() = default;

    const math::Point2<int>& position() const { return position_; }
    void set_position(const math::Point2<int>& position) { position_ = position; }
    void move_by(const math::Vector2<int>& delta) {
        position_.x += delta.x;
        position_.y += delta.y;
    }
    bool is_key_down(int key) const { return key >= 0 && key < 256 && keys_[key] == 1; }
    // Codes outside 0..255 are ignored.
    void set_key_down(int key, bool down) {
        if (key >= 0 && key < 256) keys_[key] = down ? 1 : 0;
    }

private:
    math::Point2<int> position_;
    std::array<std::uint8_t, 256> keys_{};
};

namespace events {

// Records the first control that handled it; events live for one dispatch and are not copied.
class Event {
public:
    Event() = default;
    explicit Event(Control* handler) : handler_(handler) {}
    virtual ~Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Control* handler() const { return handler_; }
    // The dispatcher's business: set once, to the first control that reports the event handled.
    void set_handler(Control* handler) const { handler_ = handler; }

private:
    mutable Control* handler_ = nullptr;
};

class CursorEvent : public Event {};
class KeyboardEvent : public Event {};

}  // namespace events

// What every input event refers to: the input it was made from.
class BasicEvent {
public:
    explicit BasicEvent(const Input& input) : input_(&input) {}
    const Input& input() const { return *input_; }

private:
    const Input* input_;
};

class CursorEvent : public events::CursorEvent, public BasicEvent {
public:
    explicit CursorEvent(const Input& input) : BasicEvent(input) {}
    // The input's live cursor position, not a copy taken at construction.
    const math::Point2<int>& position() const { return input().position(); }
    bool is_key_down(int key) const { return input().is_key_down(key); }
};

class SelectPressEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class SelectReleaseEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class ContextPressEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class ContextReleaseEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class MiddlePressEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
class MiddleReleaseEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
// A primary-button double click, sent after the select press of the same message.
class OpenEvent_ : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};
// A secondary-button double click, sent after the context press of the same message.
class ContextOpenEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};

class WheelEvent : public CursorEvent {
public:
    // Multiples of 120 per notch, positive away from the user.
    WheelEvent(const Input& input, std::int32_t delta) : CursorEvent(input), delta_(delta) {}
    // The signed high word of a wheel message's first parameter.
    static std::int32_t delta_of(std::uint32_t wparam) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(wparam >> 16));
    }
    std::int32_t delta() const { return delta_; }

private:
    std::int32_t delta_;
};

class PositionEvent : public CursorEvent {
public:
    // delta: new position minus old.
    PositionEvent(const Input& input, const math::Vector2<int>& delta) : CursorEvent(input), delta_(delta) {}
    const math::Vector2<int>& delta() const { return delta_; }

private:
    math::Vector2<int> delta_;
};

class KeyboardEvent : public events::KeyboardEvent, public BasicEvent {
public:
    explicit KeyboardEvent(const Input& input) : BasicEvent(input) {}
    bool is_key_down(int key) const { return input().is_key_down(key); }
    // Shift, Control, Alt or either Windows key.
    bool any_modifier_down() const;
    // Whether any key of the chosen set is down; the Windows key counts when either of its two is.
    bool modifiers_down(bool shift, bool control, bool alt, bool windows) const;

    static constexpr int kShift = 16;
    static constexpr int kControl = 17;
    static constexpr int kAlt = 18;
    static constexpr int kLeftWindows = 91;
    static constexpr int kRightWindows = 92;
};

class KeyEvent : public KeyboardEvent {
public:
    static constexpr std::int32_t kEnter = 13;
    static constexpr std::int32_t kEscape = 27;
    static constexpr std::int32_t kSpace = 32;

    KeyEvent(const Input& input, std::int32_t key_code, std::int32_t repeat)
        : KeyboardEvent(input), key_code_(key_code), repeat_(repeat) {}
    std::int32_t key_code() const { return key_code_; }
    bool is_repeat() const { return (repeat_ & 0xFF) != 0; }
    // Bit 30 of a key message's second parameter: the key was down before.
    static std::int32_t repeat_of(std::uint32_t lparam) { return (lparam >> 30) & 1; }

private:
    std::int32_t key_code_;
    std::int32_t repeat_;
};

class KeyPressEvent : public KeyEvent {
public:
    KeyPressEvent(const Input& input, std::int32_t key_code, std::int32_t repeat) : KeyEvent(input, key_code, repeat) {}
};

class KeyReleaseEvent : public KeyEvent {
public:
    KeyReleaseEvent(const Input& input, std::int32_t key_code) : KeyEvent(input, key_code, 0) {}
};

class CharEvent : public KeyboardEvent {
public:
    CharEvent(const Input& input, std::uint8_t character, bool repeat)
        : KeyboardEvent(input), character_(character), repeat_(repeat) {}
    std::uint8_t character() const { return character_; }
    bool is_repeat() const { return repeat_; }

private:
    std::uint8_t character_;
    bool repeat_;
};

inline bool KeyboardEvent::any_modifier_down() const {
    return is_key_down(kShift) || is_key_down(kControl) || is_key_down(kAlt) || is_key_down(kLeftWindows) ||
           is_key_down(kRightWindows);
}

inline bool KeyboardEvent::modifiers_down(bool shift, bool control, bool alt, bool windows) const {
    return (shift && is_key_down(kShift)) || (control && is_key_down(kControl)) || (alt && is_key_down(kAlt)) ||
           (windows && (is_key_down(kLeftWindows) || is_key_down(kRightWindows)));
}

}  // namespace quill::kestrel
