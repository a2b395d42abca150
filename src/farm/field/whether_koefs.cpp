// The weather coefficients.
#include "farm/field/whether_koefs.h"

#include <stdexcept>

#include "quill/exception.h"
#include "quill/properties/property_value_updater.h"

namespace sun_vale {

// Fills three coefficient tables, one per effect, with a slot per weather kind in each. The
// constructor binds every slot to a property of its kind's node, so a later edit lands in the
// table that the lookups read.
WhetherKoefs::WhetherKoefs()
    : rain_holder_("root/common/whether/rain", true),
      sun_holder_("root/common/whether/sun", true),
      normal_holder_("root/common/whether/normal", true) {
    const std::pair<quill::kestrel::KestrelPropertyHolder*, std::size_t> kinds[] = {
        {&rain_holder_, whether_rain}, {&sun_holder_, whether_sun}, {&normal_holder_, whether_normal}};
    for (const auto& [holder, element] : kinds) {
        for (const char* name : {"bug_arrive", "hungry", "product"}) {
            // The name picks the table and the node picks the slot: "hungry" under the sun node
            // goes to hungry_[whether_sun].
            float& value = koefs_by_type(name)[element];
            holder->get_float(name, 1.0f, quill::properties::make_value_updater(&value));
        }
    }
}

WhetherKoefs::Koefs& WhetherKoefs::koefs_by_type(const std::string& name) {
    if (name == "bug_arrive") return bug_arrive_;
    if (name == "hungry") return hungry_;
    if (name == "product") return product_;
    QUILL_THROW(std::invalid_argument("Unknown whether k type"));
}

}  // namespace sun_vale
