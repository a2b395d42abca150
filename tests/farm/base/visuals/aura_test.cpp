// Pest auras: the tokens, their text and record, and the ring animation of a numbered aura.
#include "farm/base/visuals/aura.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <sstream>
#include <string>

#include "../../app/farm_fixtures.h"
#include "farm/base/visuals/animation3d_spot.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "kestrel/properties/property_managers.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "support/property_documents.h"
#include "visuals_fixtures.h"

using sun_vale::Aura;

// Each marker followed by a number sets one value and is cut from the text that parse receives by
// reference: @ the aura id, * the health factor, # the speed factor, $ the guaranteed prizes and +
// the attack factor. What is left is the name without its tokens.
TEST(Aura, TokensAreTakenOutOfTheText) {
    struct Case {
        const char* text;
        const char* left;
        int aura_id;
        float health, speed;
        int prizes;
        float attack;
    };
    // A token takes the whole run of digits and dots, even where the value uses only part of it:
    // "$2.5" is cut entirely though 2 is stored, and "*1.2.3" is cut entirely though 1.2 is
    // stored.
    const Case cases[] = {
        {"beetle@2*1.5#0.8$3+2!", "beetle!", 2, 1.5f, 0.8f, 3, 2},
        {"@1@2", "@2", 1, 1, 1, 0, 1},              // only the first of a marker
        {"a@-3", "a@-3", 0, 1, 1, 0, 1},            // a sign is no part of a token
        {"moth", "moth", 0, 1, 1, 0, 1},            // no tokens: the defaults
        {"$2.5*1.2.3", "", 0, 1.2f, 1, 2, 1},       // an integer from 2.5, a float from 1.2.3
        {"ant* 2+.5", "ant* 2", 0, 1, 1, 0, 0.5f},  // a marker not followed by a number stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Aura aura;
        aura.set_health_k(9);  // a parse starts from the defaults
        std::string text = c.text;
        EXPECT_TRUE(aura.parse(text)) << "numbered or not, the pest takes the aura";
        EXPECT_EQ(text, c.left);
        EXPECT_EQ(aura.aura_id(), c.aura_id);
        EXPECT_FLOAT_EQ(aura.health_k(), c.health);
        EXPECT_FLOAT_EQ(aura.speed_k(), c.speed);
        EXPECT_EQ(aura.garant_prizes(), c.prizes);
        EXPECT_FLOAT_EQ(aura.attack_k(), c.attack);
    }
}

TEST(Aura, TheTextListsWhatDiffersAndParsesBackAndTheRecordRoundTrips) {
    Aura aura;
    // Values equal to their defaults are left out, so an untouched aura writes no tokens.
    EXPECT_EQ(aura.to_text(), "");
    std::string text = "beetle@2*1.5#0.8$3+2!";
    aura.parse(text);
    // The tokens come out in a fixed order, with + right after @, whatever order the parsed text
    // had.
    EXPECT_EQ(aura.to_text(), "@2+2*1.5#0.8$3");
    // The leading x is no token, so finding it alone afterwards proves that parse consumed every
    // token that to_text wrote.
    std::string again = "x" + aura.to_text();
    Aura parsed;
    parsed.parse(again);
    EXPECT_EQ(again, "x");
    EXPECT_EQ(parsed.to_text(), aura.to_text());

    std::stringbuf buffer;
    quill::io::OStream out(&buffer);
    aura.save(out);
    ASSERT_EQ(buffer.str().size(), 24u);
    // The record opens with four zero bytes, then the aura id 2 with its low byte first. The
    // explicit length 8 is needed because the literal holds zero bytes, and without it the string
    // would end at the first one.
    EXPECT_EQ(buffer.str().substr(0, 8), std::string("\0\0\0\0\2\0\0\0", 8));
    std::stringbuf in_buffer(buffer.str());
    quill::io::IStream in(&in_buffer);
    Aura loaded;
    loaded.load(in);
    EXPECT_EQ(loaded.to_text(), "@2+2*1.5#0.8$3");
    EXPECT_EQ(loaded.offset(), (quill::math::Vector2<float>()));
}

TEST(Aura, ANumberedAuraPlaysItsRingAndWritesItsDefaults) {
    sunvale_test::PropertyDocuments documents;
    // The image paths below are relative, so the current folder has to be the data folder while
    // make_animation runs.
    farm_test::CurrentFolder here(std::string(SUNVALE_TEST_DATA) + "/../../data");
    using quill::kestrel::kCommonPropertyManagerId;
    farm_test::set_node_property(kCommonPropertyManagerId, "root/aura/aura_4", "image", "data/aura/ring");
    farm_test::set_node_property(kCommonPropertyManagerId, "root/aura/aura_5", "image", "data/aura/missing");
    // The offset is set on the aura whose file is missing, so that the last check can tell an
    // offset left unread from one that was never there.
    farm_test::set_node_property(kCommonPropertyManagerId, "root/aura/aura_5", "offset", "3; 4");

    Aura plain;
    EXPECT_FALSE(plain.make_animation()) << "aura 0 has no ring";

    Aura ring;
    ring.set_aura_id(4);
    const std::shared_ptr<sun_vale::Animation3dSpot> spot = ring.make_animation();
    ASSERT_TRUE(spot);
    EXPECT_TRUE(spot->has_animation());
    // No play_time was set for aura_4, so this 1 is the default that make_animation falls back on.
    EXPECT_EQ(spot->play_duration(), 1);
    EXPECT_TRUE(spot->looped());
    EXPECT_TRUE(spot->is_playing());
    quill::kestrel::KestrelPropertyHolder node("root/aura/aura_4", true);
    ASSERT_TRUE(node.node());
    // Only the image was set above, so these properties exist because make_animation wrote its
    // defaults into the node.
    for (const char* name : {"play_time", "rows", "offset"}) EXPECT_TRUE(node.node()->find_property(name)) << name;
    EXPECT_EQ(node.get_string("offset", ""), "0; 0");

    Aura missing;
    missing.set_aura_id(5);
    EXPECT_FALSE(missing.make_animation()) << "a file that does not load gives no ring";
    EXPECT_EQ(missing.offset(), (quill::math::Vector2<float>())) << "nor its offset";
}
