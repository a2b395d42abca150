// The notice of the bouquets screen that orders pay nothing while the farm is in its no-price
// mode. The least the screen asks: a control laid out from its node; its text comes with the
// notice's own work.
#pragma once

#include <string>

#include "kestrel/gui/controls/control.h"

namespace sun_vale {

class InfoFreeBouquetsControl : public quill::kestrel::Control {
public:
    // Laid out from the node of the language document.
    explicit InfoFreeBouquetsControl(const std::string& path);
    ~InfoFreeBouquetsControl() override;
};

}  // namespace sun_vale
