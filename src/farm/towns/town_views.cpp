// The town's registered views.
#include "farm/towns/town_views.h"

namespace sun_vale {

namespace {

// Holds the one registered creator as a plain pointer, not owned here and null until
// set_town_views is called.
TownViews* registered_town_views = nullptr;

}  // namespace

QuestPanelSink::~QuestPanelSink() = default;

TownViews::~TownViews() = default;

TownViews* town_views() { return registered_town_views; }

void set_town_views(TownViews* views) { registered_town_views = views; }

}  // namespace sun_vale
