// What the item tests share: the property documents, the threaded resource manager, an items
// document in a scratch folder that is the current folder, a game with a player, and a small
// item whose answers a test sets.
#pragma once

#include <gtest/gtest.h>

#include <boost/smart_ptr/make_shared.hpp>

#include <sstream>
#include <string>

#include "farm/app/farm_fixtures.h"
#include "farm/app/installed_thread_resources.h"
#include "farm/base/game_paths.h"
#include "farm/base/sv_resource_manager.h"
#include "farm/plants/inventory_item.h"
#include "farm/rules/game.h"
#include "farm/rules/saved_games.h"
#include "farm/rules/user.h"
#include "kestrel/a3d/animation.h"
#include "kestrel/a3d/animation_builders.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/io/container_io.h"
#include "quill/io/stream.h"
#include "quill/properties/properties.h"
#include "quill/properties/property.h"
#include "support/property_documents.h"
#include "support/scratch_folder.h"

namespace items_test {

// An item of a given name, type and group that counts its apply and new-day calls.
class CountingItem : public sun_vale::InventoryItem {
public:
    CountingItem(const std::string& name, const std::string& type, const std::string& group = std::string(),
                 bool farm = false, std::int32_t price = 0)
        : name_(name), type_(type), group_(group), farm_(farm), price_(price) {}

    std::int32_t price() const override { return price_; }
    std::int32_t sell_price() const override { return price_; }
    const std::string& name() const override { return name_; }
    const std::string& type_name() const override { return type_; }
    ShopImage make_shop_image() const override { return ShopImage(); }
    Ptr clone() const override { return boost::make_shared<CountingItem>(name_, type_, group_, farm_, price_); }
    void apply(sun_vale::Game&) override { ++applied; }
    void on_new_day(sun_vale::Game&) override { ++new_days; }
    const std::string& group_name() const override { return group_; }
    bool farm_inventory() const override { return farm_; }

    // A plant may change its name (an upgrade).
    void rename(const std::string& name) { name_ = name; }

    int applied = 0;
    int new_days = 0;

private:
    std::string name_;
    std::string type_;
    std::string group_;
    bool farm_;
    std::int32_t price_;
};

// A property of the common document, set as the designer would.
inline void set_common_property(const std::string& node, const std::string& key, const std::string& value) {
    quill::kestrel::KestrelPropertyHolder holder(node, true);
    holder.get_string(key, value);
    holder.node()->own_property(key)->set_value(value);
}

// An animation whose frame is a rectangle of one colour over the pixels from (x, y) (y down) of
// the given size.
inline boost::shared_ptr<quill::kestrel::a3d::Animation> rectangle_animation(float x, float y, float width,
                                                                             float height, std::uint32_t argb) {
    auto animation = boost::make_shared<quill::kestrel::a3d::Animation>();
    auto quad = a3d_test::quad_object(x + 0.5f, -(y + height) - 0.5f, width, height);
    quad->material().diffuse_map().set_image(a3d_test::solid_image(4, 4, argb));
    animation->objects().push_back(quad);
    return animation;
}

class ItemsTest : public ::testing::Test {
protected:
    ItemsTest() : here_(scratch_.root()) {
        sun_vale::reset_game_paths();
        user_ = boost::make_shared<sun_vale::User>(u"Tester", "1");
    }
    ~ItemsTest() override {
        sun_vale::SVResourceManager::release_instance();
        sun_vale::reset_game_paths();
    }

    // The items document "xml/locations/items.xml" with that content inside its root element.
    void items_document(const std::string& content) {
        scratch_.put("xml/locations/items.xml",
                     "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>" + content + "</root>\n");
        sun_vale::reset_game_paths();
    }
    static void set(const std::string& node, const std::string& key, const std::string& value) {
        set_common_property(node, key, value);
    }
    // The resource manager hands out the animation under that (lower-case) name.
    void give_animation(const std::string& name, const boost::shared_ptr<quill::kestrel::a3d::Animation>& animation) {
        threaded_.loader->existing.insert(name);
        threaded_.loader->animations[name] = animation;
    }
    // A game at the location with the tester as its player.
    std::unique_ptr<sun_vale::Game> make_game(const std::string& location = "location_1") {
        auto game = std::make_unique<sun_vale::Game>();
        game->set_user(user_);
        game->set_location(location);
        return game;
    }
    // A store's maker of games with the tester as their player (for a store without a session).
    sun_vale::GameMaker games_for_tester() {
        sun_vale::GameMaker maker;
        maker.make_new = [this](const std::string& mode) {
            auto game = std::make_unique<sun_vale::Game>(mode);
            game->set_user(user_);
            return game;
        };
        maker.make_for_loading = [this] {
            auto game = std::make_unique<sun_vale::Game>();
            game->set_user(user_);
            return game;
        };
        return maker;
    }
    // Storage levels of the location's building: `count` levels of `capacity` each, `bought` of
    // them bought on the game's current farm.
    static void storage_levels(const std::string& location, const std::string& building, int count, int capacity,
                               int price = 0) {
        const std::string levels = "root/locations/" + location + "/farm/change_capacity/" + building + "/levels";
        set(levels, "count", std::to_string(count));
        for (int n = 1; n <= count; ++n) {
            set(levels + "/level_" + std::to_string(n), "max_capacity", std::to_string(capacity));
            set(levels + "/level_" + std::to_string(n), "price", std::to_string(price * n));
        }
    }

    sunvale_test::PropertyDocuments documents_;
    farm_test::InstalledThreadResources threaded_;
    sunvale_test::ScratchFolder scratch_;
    farm_test::CurrentFolder here_;
    boost::shared_ptr<sun_vale::User> user_;
};

// An object written through a shared pointer and read back (the stream's failure stays
// visible through `good`).
template <class T>
std::string saved(const boost::shared_ptr<T>& object) {
    std::stringbuf buffer;
    {
        quill::io::OStream out(&buffer);
        quill::io::write_item(out, object);
    }
    return buffer.str();
}

template <class T>
boost::shared_ptr<T> loaded(const std::string& bytes, bool* good = nullptr) {
    std::stringbuf buffer(bytes);
    quill::io::IStream in(&buffer);
    boost::shared_ptr<T> read;
    quill::io::read_item(in, read);
    if (good) *good = bool(in);
    return read;
}

}  // namespace items_test
