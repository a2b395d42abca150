// The layout editor's registry of rectangle holders, and its listeners, as the holders and the
// controls that edit their texts in place use them.
#pragma once

#include <memory>

namespace quill::kestrel {

class RectanglePropertyHolderBase;

// Told about the editor's work on one holder. Every hook does nothing here.
class KestrelVisualHoldersEventListener {
public:
    virtual ~KestrelVisualHoldersEventListener() = default;
    virtual void on_key_down(RectanglePropertyHolderBase* holder, int key) {
        (void)holder;
        (void)key;
    }
    virtual void on_key_char(RectanglePropertyHolderBase* holder, char16_t character) {
        (void)holder;
        (void)character;
    }
    virtual void on_selected(RectanglePropertyHolderBase* holder) { (void)holder; }
    virtual void on_deselected(RectanglePropertyHolderBase* holder) { (void)holder; }

    // The modifier keys as the editor last saw them.
    bool ctrl_down() const { return ctrl_down_; }
    bool shift_down() const { return shift_down_; }
    void set_ctrl_down(bool down) { ctrl_down_ = down; }
    void set_shift_down(bool down) { shift_down_ = down; }

private:
    bool ctrl_down_ = false;
    bool shift_down_ = false;
};

using KestrelVisualHoldersEventListenerPtr = std::shared_ptr<KestrelVisualHoldersEventListener>;

// Holders register from construction to destruction; later holders lie above earlier ones.
class VisualHoldersRegistry {
public:
    virtual ~VisualHoldersRegistry() = default;
    virtual void register_holder(RectanglePropertyHolderBase* holder) = 0;
    virtual void unregister_holder(RectanglePropertyHolderBase* holder) = 0;
    // Tells the listener about the editor's work on the holder from now on; false when the
    // editor keeps no listeners (the default), so the caller need not keep one.
    virtual bool add_event_listener(RectanglePropertyHolderBase* /*holder*/,
                                    const KestrelVisualHoldersEventListenerPtr& /*listener*/) {
        return false;
    }
    // Whether the editor has the window's input now.
    virtual bool editing() const { return false; }
};

// The process's editor, or null when the application runs without one.
VisualHoldersRegistry* visual_holders_manager();
void set_visual_holders_manager(VisualHoldersRegistry* manager);

}  // namespace quill::kestrel
