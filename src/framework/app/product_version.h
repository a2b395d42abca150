// The program's product version, compiled in (there is no version resource to read it from).
#pragma once

namespace Brio {

constexpr const char* kProductVersion = "1.0.0.0";

}  // namespace Brio
