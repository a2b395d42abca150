// The layout editor's keys for a scene object's drawing depth: cursor up raises "deep_level" by
// one, cursor down lowers it.
#pragma once

#include <memory>

#include "kestrel/gui/controls/visual_holders.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace quill::wander_trail {

class DeepLevelListener : public kestrel::KestrelVisualHoldersEventListener {
public:
    static constexpr int kKeyUp = 0x26;
    static constexpr int kKeyDown = 0x28;

    explicit DeepLevelListener(const std::weak_ptr<kestrel::KestrelPropertyHolder>& holder) : holder_(holder) {}

    // Keys for other holders, other keys and a node without "deep_level" are ignored; the
    // property's updater then moves the object.
    void on_key_down(kestrel::RectanglePropertyHolderBase* holder, int key) override;

    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }

private:
    std::weak_ptr<kestrel::KestrelPropertyHolder> holder_;
    bool enabled_ = true;
};

}  // namespace quill::wander_trail
