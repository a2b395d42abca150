// One field frame of the products on 40 plants, three 3D products each, updated and drawn into
// 1024 x 768 through the software Direct3D device, beside the same animation renders drawn
// directly: the counter "direct/holders" is the direct drawing's time over the holders' (the
// holders should stay within 1.25 times the direct time, a counter of 0.8 or more).
#include <benchmark/benchmark.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <memory>
#include <vector>

#include "../tests/farm/app/installed_thread_resources.h"
#include "../tests/framework/d3d/d3d_test_host.h"
#include "../tests/support/property_documents.h"
#include "beside_peer.h"
#include "farm/app/farm_wiring.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/plants/product.h"
#include "farm/plants/product_on_vegetation.h"
#include "farm/plants/vegetation.h"
#include "framework/graphics/graphics.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"

namespace bench_products {

namespace a3d = quill::kestrel::a3d;
using quill::math::Vector3f;

// With three products each, both sides of the comparison draw 120 animations.
constexpr int kPlants = 40;
constexpr int kProductsPerPlant = 3;

// A fruit of two textured quads swinging on its track, as a product animation is.
boost::shared_ptr<a3d::Animation> fruit_animation(Brio::ImageHost* host) {
    auto animation = boost::make_shared<a3d::Animation>();
    auto image = boost::make_shared<Brio::MemoryImage>(host);
    image->Create(16, 16);
    // The largest product, 255 * 977 = 249135, fits in 18 bits, so the xor varies the colour but
    // leaves the top alpha byte at 0xFF.
    for (int i = 0; i < 16 * 16; ++i) image->GetBits()[i] = 0xFFC8281Eu ^ static_cast<std::uint32_t>(i * 977);
    for (int o = 0; o < 2; ++o) {
        auto object = boost::make_shared<a3d::Object>();
        a3d::Vertex v[4];
        // The second quad is shifted by 6, spanning x from -6 to 18 against -12 to 12 for the
        // first, so the two overlap.
        const float x = -12.0f + 6.0f * static_cast<float>(o), y = -24.0f;
        v[0].position = Vector3f(x, y, 0), v[0].u = 0, v[0].v = 1;
        v[1].position = Vector3f(x + 24, y, 0), v[1].u = 1, v[1].v = 1;
        v[2].position = Vector3f(x, y + 24, 0), v[2].u = 0, v[2].v = 0;
        v[3].position = Vector3f(x + 24, y + 24, 0), v[3].u = 1, v[3].v = 0;
        object->mesh().vertices().assign(v, v + 4);
        // The two triangles share the edge between vertices 1 and 2 and wind the same way.
        object->mesh().indices() = {0, 1, 2, 2, 1, 3};
        object->set_geometry_kind(a3d::Object::static_mesh);
        object->material().set_alpha(1);
        object->material().set_color_flag(true);
        object->material().set_color(Brio::Color(255, 255, 255, 255));
        object->material().diffuse_map().set_texture_name("fruit.png");
        object->material().diffuse_map().set_image(image);
        quill::SharedRef<quill::g::LinearVector3Track> track(new quill::g::LinearVector3Track);
        // Ten keys from 0 to 0.9 s step x through 0, 1, 2 and back to 0. The range is taken from
        // the tracks, so the track has to be set before set_range_from_tracks.
        for (int k = 0; k < 10; ++k) track->add_key({Vector3f(static_cast<float>(k % 3), 0, 0), k * 0.1f});
        object->transformation().set_position_track(track);
        object->transformation().set_range_from_tracks();
        animation->objects().push_back(object);
    }
    animation->set_ut_flag(true);
    return animation;
}

// Sets the property whether or not the node had a value: get_string is called with its result
// dropped, and set_value then writes over whatever the read found.
void set_property(const std::string& node, const std::string& key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, true);
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

void FieldFrameOfProducts(benchmark::State& state) {
    sun_vale::wire_farm();
    Brio::test::D3DTestHost host(1024, 768);
    // The process host points at a local object. The inner block makes everything that may use it
    // die first, and the pointer is cleared before host itself goes.
    Brio::ImageHost::SetProcessHost(&host);
    {
        sunvale_test::PropertyDocuments documents;
        farm_test::InstalledThreadResources resources;
        const std::string apple = "data/products_a3d/apple/apple.a3d";
        // The animation is registered under its path before any product is grown, so the loader
        // can supply it from memory.
        resources.loader->existing.insert(apple);
        resources.loader->animations[apple] = fruit_animation(&host);
        // Written before the plants are made, so that each has a slot for every index the loop
        // below grows.
        set_property("root/vegetations/rose/nodes", "nodes_count", std::to_string(kProductsPerPlant));

        std::vector<boost::shared_ptr<sun_vale::Vegetation>> plants;
        std::vector<std::unique_ptr<sun_vale::ProductOnVegetation>> holders;
        std::vector<boost::shared_ptr<a3d::AnimationRender>> direct;
        for (int p = 0; p < kPlants; ++p) {
            plants.push_back(boost::make_shared<sun_vale::Vegetation>("rose", "location_1"));
            // The holder keeps company with a raw pointer to its plant, so the plant, owned by the
            // vector, has to outlive it.
            holders.push_back(std::make_unique<sun_vale::ProductOnVegetation>(plants.back().get()));
            holders.back()->read_settings();
            for (int i = 0; i < kProductsPerPlant; ++i) {
                holders.back()->grow_product("apple", i);
                holders.back()->update(1.0f);  // past the appearance: full size, as the peer
                auto render = boost::make_shared<a3d::AnimationRender>();
                // The peer plays the same animation object as the holders, so the two sides differ
                // in the work around the render and not in the model.
                render->set_animation(resources.loader->animations[apple]);
                // The zoom is read after the update, once the product has reached its full size;
                // read earlier, it could give the peer a smaller picture to draw.
                render->scale = holders.back()->slots()[static_cast<std::size_t>(i)]->field_zoom();
                direct.push_back(render);
            }
        }
        // Without this check a product drawn some other way would still yield a ratio, but one
        // comparing different work.
        if (!holders.front()->slots().front()->a3d_image("apple"))
            state.SkipWithError("the products were expected to draw in 3D");
        Brio::D3DImage screen(&host);
        screen.Create(1024, 768);
        Brio::Graphics g(&screen);
        const Brio::Color white(255, 255, 255, 255);
        beside_peer::Time(
            state, "direct/holders",
            [&] {
                // Plants stand in four rows of ten: p = 39 is drawn at (900, 560), inside the 1024
                // x 768 screen. Both sides advance their animations by the same 0.01 s a frame.
                for (int p = 0; p < kPlants; ++p) {
                    holders[p]->update(0.01f);
                    holders[p]->update_renders(0.01f);
                    holders[p]->draw(g, {(p % 10) * 100, 200 + (p / 10) * 120}, white);
                }
                // The device rasterises a batch when it closes: each side pays for its own.
                host.d3d->Flush();
            },
            [&] {
                for (const auto& render : direct) {
                    render->update(0.01f);
                    render->render(g);
                }
                host.d3d->Flush();
            });
        // Holders go before the plants they point to, and the resource manager is released after
        // both, while the documents and the installed resources are still alive.
        holders.clear();
        plants.clear();
        sun_vale::SVResourceManager::release_instance();
    }
    Brio::ImageHost::SetProcessHost(nullptr);
}
// Manual time is needed because each iteration also runs the peer, which the ordinary clock would
// count in.
BENCHMARK(FieldFrameOfProducts)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace bench_products
