// The root of every logic object: a serialisable object of the core library.
#pragma once

#include "quill/io/object.h"
#include "quill/type_name.h"

namespace quill::kestrel_game::logic {

// Concrete classes write their own stream form in save and load, a 4-byte version first; the
// bases add nothing to it.
class BaseObject : public io::Object {};

class BaseGame;
class BaseGameObject;
class BaseGameSession;
class BaseInputHandler;
class BaseProfileObject;
class BaseScene;
class BaseSceneObject;
class ActionDispatcher;

}  // namespace quill::kestrel_game::logic

QUILL_TYPE_NAME(quill::kestrel_game::logic::BaseObject, "class quill::kestrel_game::logic::BaseObject")
