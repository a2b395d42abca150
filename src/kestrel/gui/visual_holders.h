// The layout editor's registry of rectangle holders, as the holders use it.
#pragma once

namespace quill::kestrel {

class RectanglePropertyHolderBase;

// Holders register from construction to destruction; later holders lie above earlier ones.
class VisualHoldersRegistry {
public:
    virtual ~VisualHoldersRegistry() = default;
    virtual void register_holder(RectanglePropertyHolderBase* holder) = 0;
    virtual void unregister_holder(RectanglePropertyHolderBase* holder) = 0;
    // Whether the editor has the window's input now.
    virtual bool editing() const { return false; }
};

// The process's editor, or null when the application runs without one.
VisualHoldersRegistry* visual_holders_manager();
void set_visual_holders_manager(VisualHoldersRegistry* manager);

}  // namespace quill::kestrel
