// The engine's property document: XML property files, saved with a ".bak" of the previous one.
#pragma once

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
    // that opens but does not parse is logged, the player told, and left where it is; the
    // document then never saves over it.
    bool load(const std::string& path) override;
    // Writes the saved properties through the platform's safe save, the previous file copied to
    // "<path>.bak" first. A failed save leaves the previous file at the path and tells the user.
    bool save(const std::string& path) override;

    // The file's text as save writes it.
    std::string file_text() const;
};

}  // namespace quill::kestrel
