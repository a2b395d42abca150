// Live tuning of constants marked in the source: this program marks none.
#pragma once

namespace Brio {

// Re-reads the source files of the program's tunable constants. The program has none, so no
// file is parsed: shows the warning that lists "none" and answers false.
bool ReparseModValues();

}  // namespace Brio
