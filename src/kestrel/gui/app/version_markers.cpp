// The version block: five NUL-padded fields of 32 bytes.
#include "kestrel/gui/app/version_markers.h"

namespace quill::kestrel {

namespace {

// Writable, so that the patched bytes are what the program reads.
char g_version_block[5][kVersionFieldSize] = {"quillon77_version_marker_begin", "2.026", "3881", "18312",
                                              "quillon77_version_marker_end__"};

}  // namespace

const char* version_block() { return g_version_block[0]; }
const char* version() { return g_version_block[1]; }
const char* build_number() { return g_version_block[2]; }
const char* revision() { return g_version_block[3]; }

}  // namespace quill::kestrel
