// The hidden-object classes that saved games hold come back as themselves through their
// registered names.
#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>

#include "game_base/logic/base_game_object.h"
#include "game_base/logic/base_scene_object.h"
#include "hidden_object/mosaic_hunt3_hint_game_object.h"
#include "hidden_object/mosaic_hunt3_inventory_game_object.h"
#include "hidden_object/mosaic_hunt3_necessary_objects_by_name_scene_object.h"
#include "quill/abstract_factory.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace ho = quill::kestrel_game::mosaic_hunt_3;
namespace logic = quill::kestrel_game::logic;

// Sends objects through a byte stream as pointers to their base class and checks that the same
// concrete class comes back. The helper writes and reads only through Base, so the class has to be
// recovered from the stream, and the dynamic casts in the test prove that it was.
template <class Base>
boost::shared_ptr<Base> through_stream(const boost::shared_ptr<Base>& object) {
    std::stringbuf buffer;
    {
        // The writer's scope ends before the reader opens the same buffer.
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, object);
    }
    boost::shared_ptr<Base> back;
    quill::io::IStream in(&buffer);
    quill::io::read_item(in, back);
    // A non-fatal check, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(in.good());
    return back;
}

TEST(MosaicHunt3Registrations, TheHintInventoryAndFindByNameTaskComeBackAsThemselves) {
    // The names are looked up as strings, with the "class " prefix and full namespaces as part of
    // them.
    for (const char* name : {"class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3HintGameObject",
                             "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3InventoryGameObject",
                             "class quill::kestrel_game::mosaic_hunt_3::MosaicHunt3NecessaryObjectsByNameSceneObject"})
        EXPECT_TRUE(quill::find_factory(name)) << name;
    // Base is named explicitly; deduced from the argument it would be the concrete class, and the
    // cast would prove nothing.
    EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3HintGameObject>(
        through_stream<logic::BaseGameObject>(boost::make_shared<ho::MosaicHunt3HintGameObject>())));
    EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3InventoryGameObject>(
        through_stream<logic::BaseGameObject>(boost::make_shared<ho::MosaicHunt3InventoryGameObject>())));
    // This one is a scene object, so it travels under a different base from the two above.
    EXPECT_TRUE(boost::dynamic_pointer_cast<ho::MosaicHunt3NecessaryObjectsByNameSceneObject>(
        through_stream<logic::BaseSceneObject>(
            boost::make_shared<ho::MosaicHunt3NecessaryObjectsByNameSceneObject>())));
}

}  // namespace
