// The weather kinds of a farm's day and the coefficients each kind puts on the farm's timings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "farm/field/farm_types.h"
#include "kestrel/properties/kestrel_property_holder.h"

namespace sun_vale {

// product: the delay before a plant's next product; hungry: a plant's hunger times; bug_arrive:
// the pause after a pest wave. Each is read from "root/common/whether/<kind>" of the common
// document (1.0 when missing) and follows edits of it; nothing is saved.
class WhetherKoefs {
public:
    using Koefs = std::array<float, 3>;

    WhetherKoefs();
    // The updaters point into this object.
    WhetherKoefs(const WhetherKoefs&) = delete;
    WhetherKoefs& operator=(const WhetherKoefs&) = delete;

    // "product", "hungry" or "bug_arrive", exactly; any other name throws std::invalid_argument
    // with the text "Unknown whether k type".
    Koefs& koefs_by_type(const std::string& name);

    // A kind other than the three gives 1.0 (weather changes nothing).
    float product_k(std::int32_t type) const { return koef(product_, type); }
    float hungry_k(std::int32_t type) const { return koef(hungry_, type); }
    float bug_arrive_k(std::int32_t type) const { return koef(bug_arrive_, type); }

private:
    static float koef(const Koefs& koefs, std::int32_t type) {
        return type >= 0 && type < 3 ? koefs[std::size_t(type)] : 1.0f;
    }

    Koefs product_{1.0f, 1.0f, 1.0f};
    Koefs hungry_{1.0f, 1.0f, 1.0f};
    Koefs bug_arrive_{1.0f, 1.0f, 1.0f};
    // After the arrays: the holders go first and take their updaters with them.
    quill::kestrel::KestrelPropertyHolder rain_holder_;
    quill::kestrel::KestrelPropertyHolder sun_holder_;
    quill::kestrel::KestrelPropertyHolder normal_holder_;
};

}  // namespace sun_vale
