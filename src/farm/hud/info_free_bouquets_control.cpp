// The free-bouquets notice.
#include "farm/hud/info_free_bouquets_control.h"

#include "kestrel/properties/property_managers.h"

namespace sun_vale {

InfoFreeBouquetsControl::InfoFreeBouquetsControl(const std::string& path)
    : Control(path, quill::kestrel::kLangPropertyManagerId) {}

InfoFreeBouquetsControl::~InfoFreeBouquetsControl() = default;

}  // namespace sun_vale
