// What the tests of the farm's buttons, spots and panels share: the two property documents, the
// farm's resource manager over a threaded manager of the tests' own with two listed fixed-width
// fonts ("fixed" 8 x 10 cells, "wide" 10 x 10), a scratch working folder, and small animations.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <string>

#include "../app/farm_fixtures.h"
#include "../base/visuals/visuals_fixtures.h"
#include "farm/base/sv_resource_manager.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/a3d/transformation_controller.h"
#include "kestrel/gui/buttons/basic_button.h"
#include "kestrel/gui/fixed_font.h"
#include "kestrel/properties/property_managers.h"
#include "quill/properties/property_value_selecter.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

namespace hud_test {

using Animation = quill::kestrel::a3d::Animation;

// A w x h quad of one colour whose top-left corner is at (x, y) in pixels. With `travel` it moves
// that many pixels to the right over 4 seconds of play time.
inline boost::shared_ptr<Animation> quad_animation(int x, int y, int w, int h, std::uint32_t argb, float travel = 0,
                                                   const char* texture = "face.png") {
    auto animation = boost::make_shared<Animation>();
    auto quad = a3d_test::quad_object(static_cast<float>(x), static_cast<float>(-y - h), static_cast<float>(w),
                                      static_cast<float>(h));
    quad->material().diffuse_map().set_image(a3d_test::solid_image(w, h, argb));
    quad->material().diffuse_map().set_texture_name(texture);
    if (travel != 0) {
        quill::SharedRef<quill::g::LinearVector3Track> track(new quill::g::LinearVector3Track);
        track->add_key({quill::math::Vector3f(0, 0, 0), 0.0f});
        track->add_key({quill::math::Vector3f(travel, 0, 0), 4.0f});
        quad->transformation().set_position_track(track);
        quad->transformation().set_range_from_tracks();
    }
    animation->objects().push_back(quad);
    return animation;
}

class HudTest : public ::testing::Test {
protected:
    HudTest() : here_(scratch_.root()) {
        farm_test::put_file("data/fonts/fixed.txt", "");
        farm_test::put_file("data/fonts/wide.txt", "");
        resources_.fake->existing.insert({"data/fonts/fixed.txt", "data/fonts/wide.txt"});
        resources_.fake->fonts["data/fonts/fixed.txt"] = std::shared_ptr<Brio::Font>(&fixed_, [](Brio::Font*) {});
        resources_.fake->fonts["data/fonts/wide.txt"] = std::shared_ptr<Brio::Font>(&wide_, [](Brio::Font*) {});
        sun_vale::SVResourceManager::instance().font_list();
    }
    ~HudTest() override { quill::properties::destroy_property_selecters(); }

    // A value in the document, as the designer edits it.
    static void set(const std::string& node, const std::string& key, const std::string& value,
                    const char* manager = quill::kestrel::kCommonPropertyManagerId) {
        farm_test::set_node_property(manager, node, key, value);
    }
    // The animation of that resource key, loaded by the threaded manager.
    void add_animation(const std::string& key, const boost::shared_ptr<Animation>& animation) {
        resources_.fake->existing.insert(key);
        resources_.fake->animations[key] = animation;
    }

    kestrel_test::FixedFont fixed_;
    kestrel_test::FixedFont wide_{10, 10, 8};

private:
    sunvale_test::ScratchFolder scratch_;
    farm_test::CurrentFolder here_;

protected:
    sunvale_test::PropertyDocuments documents_;
    farm_test::FakeGameResources resources_;
};

// A black picture of the size with a button spot drawn on it in that state.
class SpotPicture {
public:
    template <class Spot>
    SpotPicture(Spot& spot, quill::kestrel::BasicButton::State state, int width, int height) {
        kestrel_test::fill_image(picture_, width, height, Brio::Color(0, 0, 0, 255));
        Brio::Graphics g(&picture_);
        spot.draw(g, state);
    }
    // 0xAARRGGBB.
    std::uint32_t at(int x, int y) { return kestrel_test::pixel(picture_, x, y); }

private:
    Brio::MemoryImage picture_;
};

constexpr quill::kestrel::BasicButton::State kNormal = quill::kestrel::BasicButton::normal;
constexpr quill::kestrel::BasicButton::State kActive = quill::kestrel::BasicButton::active;
constexpr quill::kestrel::BasicButton::State kSelected = quill::kestrel::BasicButton::selected;
constexpr quill::kestrel::BasicButton::State kDisabled = quill::kestrel::BasicButton::disabled;

}  // namespace hud_test
