// Saved records that hold themselves: a scene object that is its own stage, input handler, part
// or phantom is damage, refused without a leak; a plant's parts still name it by a reference back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "../../../fuzz/bat_hunt_record.h"
#include "../plants/vegetation_fixtures.h"
#include "adventure/objects/dynamic_scene_object.h"
#include "adventure/objects/multi_item_by_name_scene_object.h"
#include "adventure/objects/phantom_owner_scene_object.h"
#include "farm/plants/vegetation_function.h"
#include "farm/plants/vegetation_state_renderable.h"
#include "quill/exception.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"

namespace {

namespace wt = quill::wander_trail;
using quill::kestrel_game::logic::BaseSceneObject;

// A copy of a pointer that owns nothing: an object made to hold it holds no cycle in memory,
// while its record refers back to itself.
template <class T, class U>
boost::shared_ptr<T> unowned(const boost::shared_ptr<U>& object) {
    return boost::shared_ptr<T>(object.get(), [](T*) {});
}

std::string bat_hunt_record(bool longer) { return items_test::saved(fuzz_support::bat_hunt_holding_itself(longer)); }

class SavedSelfReferences : public vegetation_test::VegetationTest {};

TEST_F(SavedSelfReferences, AnObjectThatHoldsItselfIsRefusedAndABackReferenceLoads) {
    const auto scene_object = [](const boost::shared_ptr<BaseSceneObject>& object) {
        return items_test::saved(object);
    };
    // Loaded whole; else the stream must name the reason these records hold: a pointer to an
    // object whose record is still being read (a record failing for any other reason fails here).
    const auto read_scene_object = [](const std::string& bytes) {
        std::stringbuf buffer(bytes);
        boost::shared_ptr<BaseSceneObject> read;
        try {
            quill::io::IStream in(&buffer);
            in.exceptions(quill::io::fail);
            quill::io::read_item(in, read);
            return in.good() && read;
        } catch (const quill::io::Failure& failure) {
            EXPECT_THAT(failure.what(), ::testing::HasSubstr("record is still being read"));
        }
        return false;
    };
    struct Row {
        const char* what;
        std::function<std::string()> record;
        std::function<bool(const std::string&)> read;  // whether it loaded whole
        bool loads;
    };
    const Row rows[] = {
        {"a stage object that is its own stage",
         [&] {
             const auto vase = boost::make_shared<wt::DynamicSceneObject>();
             vase->add_stage(unowned<BaseSceneObject>(vase));
             return scene_object(vase);
         },
         read_scene_object, false},
        {"a stage object that is its stage's stage",
         [&] {
             const auto vase = boost::make_shared<wt::DynamicSceneObject>();
             const auto stage = boost::make_shared<wt::DynamicSceneObject>();
             vase->add_stage(stage);
             stage->add_stage(unowned<BaseSceneObject>(vase));
             return scene_object(vase);
         },
         read_scene_object, false},
        {"a bat hunt that is its own input handler", [] { return bat_hunt_record(false); }, read_scene_object, false},
        {"a bat hunt that is its own input handler, and whose body then fails", [] { return bat_hunt_record(true); },
         read_scene_object, false},
        {"an object of parts that is its own part",
         [&] {
             const auto box = boost::make_shared<wt::MultiItemByNameSceneObject>("box");
             box->add_part(unowned<wt::ItemByNameSceneObject>(box));
             return scene_object(box);
         },
         read_scene_object, false},
        {"a phantom owner that is its own phantom",
         [&] {
             const auto lamp = boost::make_shared<wt::PhantomOwnerSceneObject>("lamp", 0);
             lamp->add_phantom(lamp);
             return scene_object(lamp);
         },
         read_scene_object, false},
        {"a phantom owner whose phantom's phantom is itself",
         [&] {
             const auto lamp = boost::make_shared<wt::PhantomOwnerSceneObject>("lamp", 0);
             const auto other = boost::make_shared<wt::PhantomOwnerSceneObject>("other", 0);
             lamp->add_phantom(other);
             other->add_phantom(lamp);
             return scene_object(lamp);
         },
         read_scene_object, false},
        {"a plant whose functions and looks name it by a reference back",
         [&] { return items_test::saved(planted("rose")); },
         [](const std::string& bytes) {
             bool good = false;
             const auto plant = items_test::loaded<sun_vale::Vegetation>(bytes, &good);
             return good && plant && plant->function_list().front()->vegetation() == plant.get() &&
                    plant->renderables().at("normal")->vegetation() == plant.get();
         },
         true},
    };
    const std::size_t slabs = quill::io::detail::ReadSlabs::live();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.read(row.record()), row.loads);
        EXPECT_EQ(quill::io::detail::ReadSlabs::live(), slabs) << "every object the record made is gone";
    }
}

}  // namespace
