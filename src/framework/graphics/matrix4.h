// A 4 x 4 float matrix carried by the drawing context for the 3D path.
#pragma once

namespace Brio {

struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

}  // namespace Brio
