// The note pad password holder's factory.
#include "adventure/objects/note_pad_print_password_holder_scene_object.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(quill::wander_trail::NotePadPrintPasswordHolderSceneObject)
