// Scenes "hall" of phantom owners shaped as a damaged or hand-made saved game shapes them, for the
// owner's tests and its benchmark. Each object joins the scene before the owners that list it, as
// the scene-object factory orders a level's, so no record nests the body of another owner.
#pragma once

#include <boost/smart_ptr/make_shared.hpp>

#include <string>
#include <vector>

#include "adventure/core/wander_trail_scene.h"
#include "adventure/objects/material_scene_object.h"
#include "adventure/objects/phantom_owner_scene_object.h"

namespace phantom_graphs {

namespace wt = quill::wander_trail;

inline boost::shared_ptr<wt::PhantomOwnerSceneObject> owner(const std::string& name) {
    return boost::make_shared<wt::PhantomOwnerSceneObject>(name, 3);
}

// `owners` owners over one hub owner that lists one lamp `repeats` times.
inline boost::shared_ptr<wt::WanderTrailScene> hub_scene(int owners, int repeats) {
    auto scene = boost::make_shared<wt::WanderTrailScene>("hall");
    const auto lamp = boost::make_shared<wt::MaterialSceneObject>("lamp", 2);
    const auto hub = owner("hub");
    for (int i = 0; i < repeats; ++i) hub->add_phantom(lamp);
    scene->add_object(lamp);
    scene->add_object(hub);
    for (int i = 0; i < owners; ++i) {
        const auto top = owner("owner_" + std::to_string(i));
        top->add_phantom(hub);
        scene->add_object(top);
    }
    return scene;
}

// `layers` layers of `width` owners; each owner lists every owner of the layer below it, and each
// of the lowest lists a lamp of its own. With `shared` false each owner lists only the owner
// below it in its column, so the layers make `width` chains.
inline boost::shared_ptr<wt::WanderTrailScene> layered_scene(int layers, int width, bool shared = true) {
    auto scene = boost::make_shared<wt::WanderTrailScene>("hall");
    std::vector<boost::shared_ptr<wt::PhantomOwnerSceneObject>> below;
    for (int column = 0; column < width; ++column) {
        const auto lamp = boost::make_shared<wt::MaterialSceneObject>("lamp_" + std::to_string(column), 2);
        scene->add_object(lamp);
        below.push_back(owner("owner_0_" + std::to_string(column)));
        below.back()->add_phantom(lamp);
        scene->add_object(below.back());
    }
    for (int layer = 1; layer < layers; ++layer) {
        std::vector<boost::shared_ptr<wt::PhantomOwnerSceneObject>> made;
        for (int column = 0; column < width; ++column) {
            made.push_back(owner("owner_" + std::to_string(layer) + "_" + std::to_string(column)));
            for (int i = 0; i < width; ++i)
                if (shared || i == column) made.back()->add_phantom(below[static_cast<std::size_t>(i)]);
            scene->add_object(made.back());
        }
        below = made;
    }
    return scene;
}

}  // namespace phantom_graphs
