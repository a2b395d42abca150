// Like the program's main routine, the tests start with every log threshold lowered, so nothing
// is logged (and no log file appears beside the test program) unless a test opens channels.
#include "quill/log/log_filter.h"

namespace {
const bool lowered = (quill::set_log_thresholds(quill::kLogAllKinds, -2147483647), true);
}
