// Interns the whole vocabulary at start-up, whichever modules of the program include it.
#include "game_base/logic/action_names.h"
