// The factories of the recording classes, so saved graphs of them read back.
#include "logic_fixtures.h"

#include "quill/abstract_factory.h"

QUILL_REGISTER_FACTORY(logic_test::RecordingSceneObject)
QUILL_REGISTER_FACTORY(logic_test::RecordingGameObject)
QUILL_REGISTER_FACTORY(logic_test::RecordingScene)
QUILL_REGISTER_FACTORY(logic_test::RecordingGame)
QUILL_REGISTER_FACTORY(logic_test::RecordingProfileObject)
