// The engine's property document: XML property files with ".tmp" and ".bak" copies.
#pragma once

#include <functional>
#include <string>

#include "quill/properties/property_manager.h"

namespace quill::kestrel {

class KestrelPropertyManager : public properties::PropertyManager {
public:
    KestrelPropertyManager() = default;
    // Saves the document when it is modified and saving is enabled.
    ~KestrelPropertyManager() override;

    // Adds a node for every attribute-bearing element not yet in the document, named by its
    // element path; elements whose names end in '.' are list items numbered ".00001" on. A file
    // that opens but does not parse is logged and set aside as "<path>.damaged".
    bool load(const std::string& path) override;
    // Writes the saved properties to "<path>.tmp" (flushed to disk), keeps the old file as
    // "<path>.bak" and moves the new one into place. A failed step leaves the previous file at
    // the path, removes the temporary and tells the user.
    bool save(const std::string& path) override;

    // The file's text as save writes it.
    std::string file_text() const;
};

// The steps of a save, in order, for tests that make one of them fail.
enum class PropertySaveStep { write_temporary, delete_backup, keep_backup, replace };
using PropertySaveFault = std::function<bool(PropertySaveStep step)>;
// Installs a check asked before every step (true makes the step fail); empty removes it.
void set_property_save_fault(PropertySaveFault fault);

}  // namespace quill::kestrel
