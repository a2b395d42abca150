// The bat hunt's record made by hand with itself as the scene's input handler, as damage makes
// it: the fuzz seeds and the tests of records that hold themselves write it from here alone, so
// a change of the bat hunt's layout reaches both.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>
#include <boost/smart_ptr/shared_ptr.hpp>

#include <cstdint>
#include <typeinfo>

#include "adventure/minigames/shoot_bats/shoot_bats_mini_game_scene_object.h"
#include "quill/io/container_io.h"
#include "quill/io/object.h"
#include "quill/io/stream.h"
#include "quill/type_name.h"

namespace fuzz_support {

// The layout: version, name, the scene's input handler, the bats' names, the takes in flight;
// `longer` adds 4 bytes the bat hunt does not read.
class BatHuntRecord : public quill::io::Object {
public:
    explicit BatHuntRecord(bool longer) : longer_(longer) {}
    quill::io::OStream& save(quill::io::OStream& out) const override {
        out.write_int(std::int32_t{0});
        out.write_std_string("bats");
        quill::io::write_item(out, boost::shared_ptr<BatHuntRecord>(const_cast<BatHuntRecord*>(this), [](auto*) {}));
        out.write_string_set({});
        out.write_int(std::int32_t{0});
        if (longer_) out.write_int(std::int32_t{0});
        return out;
    }
    quill::io::IStream& load(quill::io::IStream& in) override { return in; }

private:
    bool longer_;
};

// The record's object, written under the bat hunt's class name.
inline boost::shared_ptr<quill::io::Object> bat_hunt_holding_itself(bool longer) {
    quill::register_type_name(typeid(BatHuntRecord),
                              quill::type_name<quill::wander_trail::ShootBatsMiniGameSceneObject>());
    return boost::make_shared<BatHuntRecord>(longer);
}

}  // namespace fuzz_support
