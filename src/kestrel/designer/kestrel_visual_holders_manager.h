// The layout editor: a widget over the whole window that moves rectangle holders by mouse and
// keyboard, with alignment, undo and redo.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "kestrel/gui/controls/visual_holders.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace Brio {
class Widget;
}

namespace quill::kestrel {

class RectanglePropertyHolderBase;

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
    // Keeps the listener for the holder: true.
    bool add_event_listener(RectanglePropertyHolderBase* holder,
                            const KestrelVisualHoldersEventListenerPtr& listener) override;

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
