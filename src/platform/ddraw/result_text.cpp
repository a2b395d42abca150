// Readable texts of the stand-in's results.
#include "platform/ddraw/ddraw_types.h"

namespace platform::ddraw {

// Maps each result code to a fixed English sentence through one switch, with a general text for
// codes it does not know. The texts are string literals, so the pointer is never null, stays valid
// for the whole run and must not be freed.
const char* result_text(Result r) {
    // Result is a plain 32-bit integer, not an enum type of its own, so any number can arrive
    // here. A code added to the list in the header needs its own case, or it reads as the default
    // text.
    switch (r) {
    case kOk: return "The operation succeeded.";
    case kGenericFailure: return "The operation failed.";
    case kInvalidParams: return "One or more of the parameters are invalid.";
    case kInvalidPixelFormat: return "The pixel format is not supported.";
    case kInvalidRect: return "The rectangle lies outside the surface or is empty.";
    case kSurfaceLost: return "The surface memory was lost and must be restored.";
    case kSurfaceBusy: return "The surface is locked by another operation.";
    case kNotLocked: return "The surface is not locked.";
    case kOutOfMemory: return "There is not enough memory for the surface.";
    case kOutOfVideoMemory: return "There is not enough video memory for the surface.";
    case kVerticalBlankInProgress: return "A vertical blank is in progress.";
    case kUnsupported: return "The operation is not supported by this display.";
    case kExclusiveRefused: return "Exclusive full-screen access was refused.";
    case kNoExclusiveMode: return "The operation needs exclusive full-screen access.";
    case kInvalidMode: return "The display mode is not supported.";
    case kNoCooperativeLevel: return "No cooperative level was set.";
    case kPrimaryExists: return "A primary surface already exists.";
    case kNoColorKey: return "The surface has no colour key.";
    case kNotFlippable: return "The surface cannot be flipped.";
    case kNoWindow: return "No window is bound to the display.";
    default: return "Unknown display error.";
    }
}

}  // namespace platform::ddraw
