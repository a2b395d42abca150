// The farm objects a tutorial spot can point at.
#include "farm/dialogs/tutorial_target.h"

#include <cmath>

#include "farm/dialogs/sv_tutorial_manager.h"
#include "farm/field/farm.h"
#include "farm/field/ridge.h"
#include "farm/pests/bug.h"
#include "farm/pests/helper.h"
#include "farm/plants/dropped_bug_item.h"
#include "farm/plants/dropped_item.h"
#include "farm/plants/product.h"
#include "farm/plants/vegetation.h"
#include "farm/rules/game.h"
#include "farm/rules/game_host.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/gui/skin/skin.h"

namespace sun_vale {

namespace {

using TargetPoint = quill::math::Point2<int>;

// Turns a target word into a point and, on request, into a placeholder and the name to put in its
// place. find_tutorial_target first tries the words answered by the tutorial manager, the session
// or the helper, then those that need the current farm. Nothing is kept between calls, so
// following a moving object means asking again. Rounding adds a half and lets the cast drop the
// fraction: 12.4 gives 12 and 12.5 gives 13.
TargetPoint round_target_point(const quill::math::Point2<float>& p) {
    return TargetPoint(static_cast<int>(p.x + 0.5f), static_cast<int>(p.y + 0.5f));
}

// The first ridge, in the farm's order, whose plant passes the test.
template <class Test>
Ridge* first_ridge_whose_plant(Farm& farm, Test test) {
    for (const auto& ridge : farm.ridges()) {
        const auto& plant = ridge->vegetation();
        // The pointer does not own the ridge; it is meant for use at once, while the farm keeps
        // the ridge.
        if (plant && test(*plant)) return ridge.get();
    }
    return nullptr;
}

}  // namespace

const char* tutorial_target_words() {
    // Each word here needs a branch with the same spelling in find_tutorial_target, or it finds
    // nothing.
    return "to_first_bug; to_first_prize; to_veg_who_want_water; to_first_product; to_first_dieing_vegetation; "
           "to_tutor_pos; to_helper; to_first_dropped_bug_item; to_global_shop";
}

bool find_tutorial_target(Game& game, const std::string& tutorial_path, const std::string& word, bool with_name,
                          TutorialTarget& target) {
    if (word == "to_tutor_pos") {
        // The tutorial's path is the key. This word succeeds even when no position was stored, and
        // the point is then (0, 0).
        target.point = game.tutorial_manager().tutorial_position(tutorial_path);
        return true;
    }
    if (word == "to_global_shop") {
        const GameHost* session = game.host();
        return session && session->global_shop_point(target.point);
    }
    if (word == "to_helper") {
        const boost::shared_ptr<Helper>& helper = game.helper();
        if (!helper) return false;
        target.point = round_target_point(helper->position());
        return true;
    }
    // The rest live on the current farm; one not made yet holds nothing to point at.
    const boost::shared_ptr<Farm> farm = game.find_farm(game.current_location());
    if (!farm) return false;
    if (word == "to_first_bug") {
        if (farm->bugs().empty()) return false;
        const Bug& bug = *farm->bugs().front();
        target.point = round_target_point(bug.position());
        // Without with_name the two strings are left as the caller passed them, so start from a
        // fresh target.
        if (with_name) {
            target.placeholder = u"%bug_name%";
            target.name = quill::kestrel::skin_text("root/bug_names/@" + bug.name());
        }
        return true;
    }
    // The first ridge whose plant is wanted: the pointer stands on the ridge and names its plant.
    const auto point_at_ridge = [&](auto wanted) {
        Ridge* ridge = first_ridge_whose_plant(*farm, wanted);
        if (!ridge) return false;
        // The ridge's centre is already in whole numbers and needs no rounding.
        target.point = ridge->center_position();
        if (with_name) {
            target.placeholder = u"%veg_name%";
            target.name = quill::kestrel::skin_text("root/item_names/@" + ridge->vegetation_name());
        }
        return true;
    };
    if (word == "to_veg_who_want_water")
        return point_at_ridge([](const Vegetation& plant) { return plant.wants_water(); });
    if (word == "to_first_product") {
        // Only the first ridge that bears is tried: if its front product cannot be pointed at, the
        // search fails and does not move on to the next ridge.
        Ridge* ridge = first_ridge_whose_plant(*farm, [](const Vegetation& plant) { return plant.has_products(); });
        if (!ridge) return false;
        const auto& products = ridge->vegetation()->product_on_vegetation().products();
        if (products.empty() || !products.front()) return false;
        Product& product = *products.front();
        const Product::Render& render = product.a3d_image(product.name());
        // A product's place is read from its render, so without one there is no point to give.
        if (!render) return false;
        target.point = round_target_point(render->position());
        if (with_name) {
            target.placeholder = u"%product_name%";
            target.name = quill::kestrel::skin_text("root/bouquet_items/" + product.name() + "/@name");
        }
        return true;
    }
    if (word == "to_first_dieing_vegetation")
        return point_at_ridge([](const Vegetation& plant) { return plant.is_dying(); });
    if (word == "to_first_prize") {
        for (const auto& [cell, item] : farm->prizes()) {
            // The cast gives null for an empty entry as well as for another kind of item, and both
            // are passed over.
            const auto* prize = dynamic_cast<const DroppedItem*>(item.get());
            if (!prize) continue;
            target.point = prize->field_position();
            return true;
        }
        return false;
    }
    if (word == "to_first_dropped_bug_item") {
        // A null here covers both no dropped item and one of another type.
        const auto* drop = dynamic_cast<const DroppedBugItem*>(farm->first_dropped_bug_item().get());
        if (!drop) return false;
        target.point = drop->field_position();
        return true;
    }
    return false;
}

}  // namespace sun_vale
