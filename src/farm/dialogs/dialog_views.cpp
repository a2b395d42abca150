// The registered creator of the dialog spots' controls.
#include "farm/dialogs/dialog_views.h"

namespace sun_vale {

namespace {

DialogViews* registered_dialog_views = nullptr;

}  // namespace

DialogViews::~DialogViews() = default;

DialogViews* dialog_views() { return registered_dialog_views; }

void set_dialog_views(DialogViews* views) { registered_dialog_views = views; }

}  // namespace sun_vale
