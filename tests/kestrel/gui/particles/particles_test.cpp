// Particle emitters, their manager and the particle control: emission counts, fixed steps,
// drawing modes and the 128-byte description files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../../data_folder.h"
#include "../fixed_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "framework/host/image_host.h"
#include "framework/resources/resource_manager.h"
#include "kestrel/config/skin_settings.h"
#include "kestrel/gui/particles/particle_system.h"
#include "kestrel/gui/particles/particle_system_manager.h"
#include "kestrel/gui/particles/static_particles.h"
#include "kestrel/gui/skin/skin.h"
#include "kestrel/properties/property_managers.h"
#include "quill/exception.h"
#include "support/scratch_folder.h"

namespace quill::kestrel {
namespace {

// An endless emitter whose particles live 100 s and stand still.
ParticleSystemInfo long_lived(int emission) {
    // A lifetime of -1 means the emitter never stops by itself. Equal minimum and maximum take the
    // chance out of the particles' life, and 100 s is far longer than the tests run, so the number
    // alive equals the number emitted.
    ParticleSystemInfo info;
    info.emission = emission;
    info.lifetime = -1;
    info.particle_life_min = info.particle_life_max = 100;
    info.color_start = info.color_end = {1, 1, 1, 1};
    return info;
}

// The length is passed explicitly because the description contains zero bytes, at which a plain C
// string would end.
std::string description_bytes(const ParticleSystemInfo& info) {
    std::uint8_t bytes[ParticleSystemInfo::kFileSize];
    info.to_bytes(bytes);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

TEST(ParticleEmitter, EmissionCarriesItsResidueFromStepToStep) {
    struct Case {
        int emission;
        std::vector<int> added;
    };
    // Emission is per second, so a step of 0.01 s yields 1, 1.5 or 0.5 particles. At 150 the first
    // step emits one and keeps 0.5; the second has 2 to emit and starts over. Dropping the
    // fraction would give 1 each time, and at 50 nothing at all.
    for (const Case& c : {Case{100, {1, 1, 1, 1}}, Case{150, {1, 2, 1, 2}}, Case{50, {0, 1, 0, 1}}}) {
        hgeParticleSystem system(long_lived(c.emission));
        system.fire();
        std::vector<int> added;
        for (int i = 0; i < 4; ++i) {
            const int before = system.alive_count();
            system.update(0.01f);
            added.push_back(system.alive_count() - before);
        }
        EXPECT_EQ(added, c.added) << "emission " << c.emission;
    }
}

// At 100000 per second one step of 0.01 s asks for 1000 particles, twice the limit, so the emitter
// is full after the first update. The speed is zero, so the particles are still where they were
// scattered around the emitter.
TEST(ParticleEmitter, NeverHoldsMoreThanFiveHundredParticlesEachWithinItsRanges) {
    ParticleSystemInfo info = long_lived(100000);
    info.particle_life_min = 100;
    info.particle_life_max = 200;
    info.speed_min = info.speed_max = 0;
    info.size_start = 1;
    info.size_end = 3;
    info.size_variation = 1;
    hgeParticleSystem system(info);
    system.fire_at(40, 40);
    system.update(0.01f);
    EXPECT_EQ(system.alive_count(), 500);
    // Started beyond any possible life, so that the first particle replaces both values.
    float shortest = 1e9f, longest = 0;
    for (int i = 0; i < system.alive_count(); ++i) {
        const Particle& p = system.particle(i);
        shortest = std::fmin(shortest, p.terminal_age);
        longest = std::fmax(longest, p.terminal_age);
        ASSERT_GE(p.size, 1.0f);
        ASSERT_LE(p.size, 3.0f);
        ASSERT_LE(std::fabs(p.x - 40), 2.0f) << "scattered at most 2 pixels";
    }
    EXPECT_GE(shortest, 100.0f);
    EXPECT_LE(longest, 200.0f);
    // Lives are drawn from 100 to 200. With 500 draws a spread under 50 would mean the values are
    // not random over the range.
    EXPECT_GT(longest - shortest, 50.0f) << "the random values spread over the range";
    // A full emitter adds nothing, although another 1000 particles are due.
    system.update(0.01f);
    EXPECT_EQ(system.alive_count(), 500);
}

TEST(ParticleEmitter, StopsAtItsLifetimeAndItsParticlesDieAtTheirAge) {
    ParticleSystemInfo info = long_lived(100);
    // Both times lie halfway between multiples of the 0.01 s step, so rounding in the summed ages
    // cannot change the step at which something ends.
    info.lifetime = 0.025f;
    info.particle_life_min = info.particle_life_max = 0.035f;
    hgeParticleSystem system(info);
    EXPECT_FALSE(system.is_running()) << "stopped until fired";
    system.fire_at(10, 20);
    EXPECT_TRUE(system.is_running());
    system.update(0.01f);
    system.update(0.01f);
    EXPECT_EQ(system.alive_count(), 2);
    // After three steps the emitter's age is 0.03 s, past 0.025. It stops without emitting in that
    // step, so the count stays at two.
    system.update(0.01f);  // the emitter reaches its lifetime
    EXPECT_FALSE(system.is_running());
    EXPECT_EQ(system.alive_count(), 2);
    system.update(0.01f);  // the first particle reaches 0.03 s, still alive
    system.update(0.01f);  // both pass 0.035 s
    // The first particle was emitted in the first update and is 0.04 s old after the fifth, so it
    // is gone. The second is one step younger, at 0.03 s, and goes with the next update.
    EXPECT_EQ(system.alive_count(), 1);
    system.update(0.01f);
    EXPECT_EQ(system.alive_count(), 0);
}

// Both pushes follow the direction from the emitter to the particle, which has no length when the
// two coincide. Normalising it would divide by zero and turn the velocity into NaN, and the
// comparisons with 0 would fail.
TEST(ParticleEmitter, AParticleAtTheEmitterGetsNoRadialOrTangentialPush) {
    ParticleSystemInfo info = long_lived(0);
    info.radial_accel_min = info.radial_accel_max = 1000;
    info.tangential_accel_min = info.tangential_accel_max = 1000;
    info.emission = 100;
    hgeParticleSystem one(info);
    one.fire_at(50, 50);
    one.update(0.01f);
    ASSERT_EQ(one.alive_count(), 1);
    // Stopped so that no further particle joins; the reference below stays on the one particle
    // through the updates.
    one.stop();
    Particle& p = one.particle(0);
    // New particles are scattered by up to 2 pixels, so this one is put exactly on the emitter by
    // hand.
    p.x = 50;
    p.y = 50;
    p.velocity_x = p.velocity_y = 0;
    one.update(0.01f);
    EXPECT_EQ(p.velocity_x, 0.0f);
    EXPECT_EQ(p.velocity_y, 0.0f);
    EXPECT_EQ(p.x, 50.0f);
    // Away from it the push points outwards.
    p.x = 60;
    one.update(0.01f);
    // The particle is 10 pixels to the right, so the radial push acts along x. The tangential one
    // is at right angles to it and does not disturb this check.
    EXPECT_GT(p.velocity_x, 0.0f);
}

TEST(ParticleEmitter, ASteppedEmitterRunsOneFixedStepPerUpdate) {
    // The second argument is the number of steps per second. Time shorter than a step is gathered:
    // two updates of 5 ms make one step and one particle.
    hgeParticleSystem system(long_lived(100), 100);  // 10 ms steps
    system.fire();
    system.update(0.005f);
    EXPECT_EQ(system.alive_count(), 0);
    system.update(0.005f);
    EXPECT_EQ(system.alive_count(), 1);
    system.update(0.05f);  // one step only; the rest of the time is dropped
    // 50 ms would hold five steps, yet one particle is added. The manager differs here, as it runs
    // all the whole steps that an update contains.
    EXPECT_EQ(system.alive_count(), 2);
}

TEST(ParticleManager, StepsInWholeTenMillisecondsAtMostOneSecondAtATime) {
    struct Case {
        std::vector<float> updates;
        int steps;
    };
    // At 100 particles per second each step of 10 ms emits exactly one, so the number alive is the
    // number of steps run. An update of 5 s is cut to 1 s, 100 steps. In the last case 0.999 s
    // gives 99 steps and leaves 9 ms, and 2 ms more complete the hundredth.
    for (const Case& c : {Case{{0.005f}, 0}, Case{{0.005f, 0.005f}, 1}, Case{{0.035f}, 3}, Case{{5.0f}, 100},
                          Case{{0.999f, 0.002f}, 100}}) {
        // A new manager for each case, so that no leftover time passes from one to the next.
        ParticleSystemManager manager;
        hgeParticleSystem* system = manager.spawn(nullptr, long_lived(100), 0, 0);
        ASSERT_NE(system, nullptr);
        for (float dt : c.updates) manager.update(dt);
        EXPECT_EQ(system->alive_count(), c.steps) << c.updates.size() << " updates, first " << c.updates[0];
    }
}

TEST(ParticleManager, RefusesAHundredAndFirstSystemAndDropsFinishedOnes) {
    ParticleSystemManager manager;
    std::vector<hgeParticleSystem*> systems;
    for (int i = 0; i < ParticleSystemManager::kMaxSystems; ++i)
        systems.push_back(manager.spawn(nullptr, long_lived(1), 0, 0));
    // At the limit spawn returns null, so callers have to check its result.
    EXPECT_EQ(manager.spawn(nullptr, long_lived(1), 0, 0), nullptr);
    EXPECT_EQ(manager.count(), 100);

    manager.kill(systems[3]);
    EXPECT_FALSE(manager.is_alive(systems[3]));
    EXPECT_TRUE(manager.is_alive(systems[99]));
    // Removing a system moves the last one into its place. Pointers to the other systems stay
    // good, but an index may name a different system after a kill.
    EXPECT_EQ(manager.system(3), systems[99]) << "the last system fills the slot";
    manager.kill_all();
    EXPECT_FALSE(manager.has_systems());

    // A finite emitter is deleted once it has stopped and its particles are gone.
    ParticleSystemInfo brief = long_lived(100);
    // The emitter stops after two steps and its particles live 0.015 s, while an endless emitter
    // beside it shows that the removal is selective.
    brief.lifetime = 0.02f;
    brief.particle_life_min = brief.particle_life_max = 0.015f;
    hgeParticleSystem* finite = manager.spawn(nullptr, brief, 0, 0);
    hgeParticleSystem* endless = manager.spawn(nullptr, long_lived(100), 0, 0);
    manager.update(0.02f);
    // Two steps have run and the emitter has reached its lifetime, but a finished emitter is kept
    // while it still has particles to show. Five more steps outlast them.
    EXPECT_TRUE(manager.is_alive(finite));
    manager.update(0.05f);
    EXPECT_FALSE(manager.is_alive(finite));
    EXPECT_TRUE(manager.is_alive(endless));
    EXPECT_EQ(manager.count(), 1);
}

// Dot and target have the same red of 100. Adding them gives 200, 0xC8, while blending an opaque
// dot leaves 100, 0x64, so one pixel tells the modes apart. The case with all bits set shows that
// the other flags do not change the choice.
TEST(ParticleManager, Bit17OfTheFlagsDrawsBlendedElseAdditive) {
    Brio::MemoryImage dot;
    kestrel_test::fill_image(dot, 4, 4, Brio::Color(100, 0, 0, 255));
    struct Case {
        std::uint32_t flags;
        bool additive;
        std::uint32_t expected;
    };
    for (const Case& c : {Case{0, true, 0xFFC80000u}, Case{ParticleSystemInfo::kBlendedFlag, false, 0xFF640000u},
                          Case{0xFFFFFFFFu, false, 0xFF640000u}}) {
        ParticleSystemManager manager;
        ParticleSystemInfo info = long_lived(100);
        info.flags = c.flags;
        hgeParticleSystem* system = manager.spawn(&dot, info, 0, 0);
        EXPECT_EQ(system->is_additive(), c.additive);
        manager.update(0.01f);
        ASSERT_EQ(system->alive_count(), 1);
        // Moved from its random place near the origin to a known one. The 4x4 image is drawn
        // around its centre, so the pixel at (9, 9) is covered and the one at (2, 2) is not.
        system->particle(0).x = 10;
        system->particle(0).y = 10;

        Brio::MemoryImage target;
        kestrel_test::fill_image(target, 20, 20, Brio::Color(100, 0, 0, 255));
        Brio::Graphics g(&target);
        manager.render(g);
        EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 9, 9), c.expected) << std::hex << c.flags;
        EXPECT_EQ(kestrel_test::pixel(target, 2, 2), 0xFF640000u) << "nothing beyond the particle";
        // Rendering changes the draw mode and the colouring of images for the particles. Both must
        // be put back, or whatever is drawn next with the same Graphics would be affected.
        EXPECT_EQ(g.GetDrawMode(), 0) << "the draw mode is restored";
        EXPECT_FALSE(g.GetColorizeImages());
    }
}

// The shift belongs to drawing, not to the particle, whose position stays at 10. The 2x2 dot
// appears around x 15, and the place it would have had without the shift stays black.
TEST(ParticleManager, TranspositionShiftsTheDrawnParticles) {
    Brio::MemoryImage dot;
    kestrel_test::fill_image(dot, 2, 2, Brio::Color(255, 255, 255, 255));
    ParticleSystemManager manager;
    manager.transpose(5, 0);
    hgeParticleSystem* system = manager.spawn(&dot, long_lived(100), 0, 0);
    manager.update(0.01f);
    system->particle(0).x = 10;
    system->particle(0).y = 10;
    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 20, 20, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);
    manager.render(g);
    EXPECT_EQ(kestrel_test::pixel(target, 10, 10), 0xFF000000u);
    EXPECT_PRED2(kestrel_test::near_pixel, kestrel_test::pixel(target, 15, 10), 0xFFFFFFFFu);
}

// Gives the tests a folder for their files: put writes one and returns its path, at names a path
// without writing.
class ParticleDescription : public sunvale_test::ScratchFolderTest {};

// The same file gives different numbers by the way it is read: the constructor keeps the stored
// values, while load_info divides speeds, gravity and the radial and tangential accelerations by
// 100. Code that switches from one to the other must allow for that factor.
TEST_F(ParticleDescription, LoadInfoDividesSpeedsAndAccelerationsTheFileConstructorNot) {
    ParticleSystemInfo stored = long_lived(150);
    stored.flags = ParticleSystemInfo::kBlendedFlag;
    stored.relative = true;
    stored.speed_min = 200;
    stored.speed_max = 400;
    stored.gravity_min = 100;
    stored.gravity_max = 300;
    stored.radial_accel_min = -50;
    stored.tangential_accel_max = 700;
    stored.size_end = 2;
    stored.alpha_variation = 0.5f;
    // The description takes the first 128 bytes, and text after them must not make the file
    // invalid.
    const std::string path = put("fire.psi", description_bytes(stored) + "trailing bytes are ignored");

    Brio::MemoryImage image;
    hgeParticleSystem raw(path, &image);
    // The image is the one passed in by the caller; it does not come from the file.
    EXPECT_EQ(raw.info().image, &image);
    EXPECT_EQ(raw.info().speed_max, 400.0f);
    EXPECT_EQ(raw.info().tangential_accel_max, 700.0f);
    EXPECT_EQ(raw.info().emission, 150);
    EXPECT_TRUE(raw.info().relative);
    EXPECT_EQ(raw.info().alpha_variation, 0.5f);

    // Starts from a different emission and default ranges, so the values checked below must have
    // come from the file.
    hgeParticleSystem loaded(long_lived(1));
    ASSERT_TRUE(loaded.load_info(path, &image));
    const ParticleSystemInfo& info = loaded.info();
    EXPECT_EQ(info.image, &image);
    EXPECT_EQ(info.flags, ParticleSystemInfo::kBlendedFlag);
    EXPECT_FLOAT_EQ(info.speed_min, 2);
    EXPECT_FLOAT_EQ(info.speed_max, 4);
    EXPECT_FLOAT_EQ(info.gravity_min, 1);
    EXPECT_FLOAT_EQ(info.gravity_max, 3);
    EXPECT_FLOAT_EQ(info.radial_accel_min, -0.5f);
    EXPECT_FLOAT_EQ(info.tangential_accel_max, 7);
    EXPECT_EQ(info.size_end, 2.0f) << "sizes are not scaled";
    // The lifetime is not divided either; -1 has to survive as it is, since it marks an endless
    // emitter.
    EXPECT_EQ(info.lifetime, -1.0f);
}

TEST_F(ParticleDescription, AMissingOrShortFileFailsAndLeavesTheInfo) {
    // One byte short of a full description, the closest case that must be refused.
    const std::string short_path = put("short.psi", description_bytes(long_lived(7)).substr(0, 127));
    const std::string missing = at("missing.psi");
    for (const std::string& path : {short_path, missing}) {
        ParticleSystemInfo before = long_lived(42);
        before.speed_max = 3;
        hgeParticleSystem system(before);
        EXPECT_FALSE(system.load_info(path)) << path;
        EXPECT_EQ(system.info().emission, 42);
        EXPECT_EQ(system.info().speed_max, 3.0f);
        // The colours are the exception to keeping the old info: long_lived set this one to 1, and
        // a failed load leaves it at 0. The other fields checked keep their values.
        EXPECT_EQ(system.info().color_start[3], 0.0f) << "the colours are cleared first";
        // The constructor has no result to return, so the same two files make it throw where
        // load_info returns false.
        EXPECT_THROW(hgeParticleSystem(path, nullptr), io::Failure) << path;
    }
}

TEST(ParticleSkin, SpawnsTheImageAndScaledDescriptionOfTheSecondSkin) {
    PropertyManagers registry;
    // The registry is a local object made known globally, so the end of the test has to take it
    // back before it goes out of scope.
    set_property_managers(&registry);
    registry.create_manager(kCommonPropertyManagerId, "");
    registry.create_manager(kLangPropertyManagerId, "");
    {
        kestrel_test::DataFolder folder;
        ParticleSystemInfo stored = long_lived(100);
        stored.speed_max = 300;
        folder.write("data/fx/spark.psi", description_bytes(stored));
        folder.png("data/fx/spark.png", 4, 4, 0xFFFFFFFFu);
        // The second element names an existing description but an image that is not there, so its
        // failure comes from the image alone.
        folder.write("xml/common_skin.xml", R"(<root><spark path="fx/spark.png" psi="fx/spark.psi" position="7; 8"/>)"
                                            R"(<lost path="fx/none.png" psi="fx/spark.psi"/></root>)");
        set_secondary_skin_file("xml/common_skin.xml");
        Brio::ImageHost host;
        Brio::ResourceManager resources(&host);

        ParticleSystemManager manager;
        // The skin file has been named but the skin is not created yet; spawning then returns null
        // instead of failing harder.
        EXPECT_EQ(manager.spawn_from_skin("root/spark"), nullptr) << "no second skin yet";
        create_secondary_skin(&resources);
        hgeParticleSystem* spark = manager.spawn_from_skin("root/spark");
        ASSERT_NE(spark, nullptr);
        EXPECT_NE(spark->info().image, nullptr);
        // The file holds 300, so the skin's path reads descriptions with the division by 100.
        EXPECT_FLOAT_EQ(spark->info().speed_max, 3) << "the skin's descriptions are scaled";
        // No place was passed, so the position attribute of the skin element is used.
        EXPECT_EQ(spark->location_x(), 7.0f);
        EXPECT_EQ(spark->location_y(), 8.0f);
        EXPECT_EQ(manager.spawn_from_skin("root/lost", 1, 2), nullptr) << "without its image";
        manager.spawn_at_points("root/spark", {{1, 2}, {3, 4}});
        // One system from before and one for each of the two points; the refused one left no
        // entry. They are added in the order of the points, so index 2 is the one at (3, 4).
        EXPECT_EQ(manager.count(), 3);
        EXPECT_EQ(manager.system(2)->location_x(), 3.0f);
        // The systems point to images obtained through the skin, so they go first, then the skin,
        // and the resources and the host only at the end of the block.
        manager.kill_all();
        destroy_secondary_skin();
        set_secondary_skin_file("");
    }
    registry.erase(kLangPropertyManagerId);
    registry.erase(kCommonPropertyManagerId);
    set_property_managers(nullptr);
}

// The stopwatch reads this counter, in milliseconds.
int64_t fake_ms = 0;
// A plain function reading a global, because the clock takes a function pointer and the test has
// to move the time by hand.
int64_t fake_now() { return fake_ms; }

TEST(StaticParticlesControl, AdvancesFromTheClockOnlyWhileDrawnAndRunning) {
    fake_ms = 1000;
    // The second value is the number of ticks per second, so one tick of the counter is a
    // millisecond.
    StaticParticles control(sun_vale::StopwatchClock{&fake_now, 1000});
    hgeParticleSystem* system = control.spawn(nullptr, long_lived(100), 0, 0);
    Brio::MemoryImage target;
    kestrel_test::fill_image(target, 8, 8, Brio::Color(0, 0, 0, 255));
    Brio::Graphics g(&target);

    fake_ms += 500;
    control.on_draw(g);
    // Half a second has passed, but a control that is not running draws without advancing its
    // particles.
    EXPECT_EQ(system->alive_count(), 0) << "not running";

    control.set_running(true);
    fake_ms += 2000;  // a long pause counts as 0.1 s
    control.on_draw(g);
    // The 2 s are cut to 0.1 s, which makes ten steps of 10 ms with one particle each. A control
    // that was not drawn for a while therefore does not jump ahead.
    EXPECT_EQ(system->alive_count(), 10);

    fake_ms += 3;  // too soon: drawn only, the clock keeps running
    control.on_draw(g);
    fake_ms += 4;
    // The 3 ms skipped by the draw before are still on the clock, so 7 ms are passed on now. The
    // manager keeps them, and the next 6 ms bring it to 13: one step, with 3 ms left over.
    control.on_draw(g);  // 7 ms: no whole step yet
    EXPECT_EQ(system->alive_count(), 10);
    fake_ms += 6;  // 13 ms gathered by the manager
    control.on_draw(g);
    EXPECT_EQ(system->alive_count(), 11);

    control.kill_all();
    EXPECT_FALSE(control.is_alive(system));
}

}  // namespace
}  // namespace quill::kestrel
