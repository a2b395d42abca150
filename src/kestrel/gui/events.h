// Input events as the engine's controls receive them, told apart by their dynamic type.
#pragma once

#include <cstdint>

#include "quill/math/point2.h"

namespace quill::kestrel {

class Event {
public:
    virtual ~Event() = default;
};

// Events that carry the cursor's position in window coordinates.
class CursorEvent : public Event {
public:
    explicit CursorEvent(const math::Point2<int>& position) : position_(position) {}
    const math::Point2<int>& position() const { return position_; }

private:
    math::Point2<int> position_;
};

// The cursor moved.
class PositionEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};

// The select (left) button went down.
class SelectPressEvent : public CursorEvent {
public:
    using CursorEvent::CursorEvent;
};

class KeyEvent : public Event {
public:
    // Virtual key codes; 27 is Escape.
    static constexpr std::int32_t kEscape = 27;
    explicit KeyEvent(std::int32_t key_code) : key_code_(key_code) {}
    std::int32_t key_code() const { return key_code_; }

private:
    std::int32_t key_code_;
};

class KeyPressEvent : public KeyEvent {
public:
    using KeyEvent::KeyEvent;
};

// How an event was handled: 0 (not handled) until set.
class EventHandleResult {
public:
    void set(std::int32_t value) { value_ = value; }
    std::int32_t value() const { return value_; }

private:
    std::int32_t value_ = 0;
};

}  // namespace quill::kestrel
