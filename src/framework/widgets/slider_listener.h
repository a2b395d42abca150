// What a slider reports its value to.
#pragma once

#include <cstdint>

namespace Brio {

class SliderListener {
public:
    // value runs from 0 to 1.
    virtual void SliderValueChanged(int32_t /*id*/, double /*value*/) {}

protected:
    ~SliderListener() = default;
};

}  // namespace Brio
