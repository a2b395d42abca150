// The layout editor: a widget over the whole window that moves rectangle holders by mouse and
// keyboard, with alignment, undo and redo.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "kestrel/gui/visual_holders.h"
#include "kestrel/kestrel_property_holder.h"

namespace Brio {
class Widget;
}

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

class KestrelVisualHoldersManager : public VisualHoldersRegistry {
public:
    using Vector = KestrelPropertyHolder::Vector;

    // Holders moved together by one step, and by how much.
    struct Move {
        std::set<RectanglePropertyHolderBase*> holders;
        Vector vector;
    };

    KestrelVisualHoldersManager();
    // Takes the widget out of the window when it is still there.
    ~KestrelVisualHoldersManager() override;
    KestrelVisualHoldersManager(const KestrelVisualHoldersManager&) = delete;
    KestrelVisualHoldersManager& operator=(const KestrelVisualHoldersManager&) = delete;

    // A holder registered again becomes the top one.
    void register_holder(RectanglePropertyHolderBase* holder) override;
    // Forgets the holder everywhere: hover, drag, the moves to undo and redo, its listeners.
    void unregister_holder(RectanglePropertyHolderBase* holder) override;
    void add_event_listener(RectanglePropertyHolderBase* holder, const KestrelVisualHoldersEventListenerPtr& listener);

    bool editing() const override;
    // Covers the application's window with the editor and takes its input and cursor.
    void begin_editing();
    // Gives the window, the cursor and the input back; the undo and redo lists are emptied.
    void end_editing();

    // Bottom first.
    const std::list<RectanglePropertyHolderBase*>& holders() const;
    RectanglePropertyHolderBase* hovered() const;
    RectanglePropertyHolderBase* grabbed() const;
    // Oldest first.
    const std::list<Move>& undo_list() const;
    const std::list<Move>& redo_list() const;

    // The framework widget that takes the input while editing.
    Brio::Widget& widget();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// "app/@use_visual_property_holders": whether the application makes an editor at all.
bool use_visual_property_holders();
// True when the process has an editor and it is editing.
bool visual_holders_editing();

}  // namespace quill::kestrel
