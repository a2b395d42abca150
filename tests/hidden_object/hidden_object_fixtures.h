// What the hidden-object tests share: the default 640 x 480 application host, animations of a
// given play time written into a test's own data folder, and the adventure scene "hall" running
// in a game whose resources are that folder's.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "a3d_writer.h"
#include "adventure/scene_fixtures.h"
#include "framework/host/image_host.h"
#include "game_base/resources/game_resources.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/data_folder.h"

namespace hidden_object_test {

// The default application host for the test's duration.
class ScreenHost {
public:
    ScreenHost() : previous_(Brio::ImageHost::GetProcessHost()) { Brio::ImageHost::SetProcessHost(&host_); }
    ~ScreenHost() { Brio::ImageHost::SetProcessHost(previous_); }
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

private:
    Brio::ImageHost host_;
    Brio::ImageHost* previous_;
};

// A 4 x 4 square that moves over `play_time` seconds, so it plays that long.
inline std::string timed_animation_file(float play_time) {
    quill::kestrel::a3d::Animation animation;
    auto square = a3d_test::quad_object(-2, -2, 4, 4);
    quill::SharedRef<quill::g::LinearVector3Track> track(new quill::g::LinearVector3Track);
    track->add_key({quill::math::Vector3f(0, 0, 0), 0.0f});
    track->add_key({quill::math::Vector3f(1, 0, 0), play_time});
    square->transformation().set_position_track(track);
    square->transformation().set_range_from_tracks();
    square->transformation().set_mode(quill::g::Controller::clamp);
    animation.objects().push_back(square);
    return a3d_writer::animation_file(animation);
}

// The game's resources: the animations "game/<name>" of the given play times under "data/gui".
class GameData {
public:
    void add_animation(const std::string& name, float play_time) {
        data.write("data/gui/game/" + name + ".a3d", timed_animation_file(play_time));
    }
    // The hint's three animations: the star 1 s, the hint 2 s, the trail 0.22 s.
    void add_hint_animations(bool trail = true) {
        add_animation("hint_anim", 2.0f);
        add_animation("hint_anim_star", 1.0f);
        if (trail) add_animation("hint_anim_track", 0.22f);
    }
    boost::shared_ptr<quill::kestrel_game::GameResources> load() {
        resources = boost::make_shared<quill::kestrel_game::GameResources>("data", "data_en", "fonts", "gui", "none");
        resources->build_lists();
        resources->load_all();
        return resources;
    }

    kestrel_test::DataFolder data;
    boost::shared_ptr<quill::kestrel_game::GameResources> resources;
};

}  // namespace hidden_object_test
