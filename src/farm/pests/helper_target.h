// The helper's tasks: a way over the farm's grid to a place and what to do on arrival.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>
#include <boost/smart_ptr/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <string>

#include "farm/field/way_map.h"

namespace Brio {
class Image;
}

namespace sun_vale {

class Bug;
class Farm;
class Game;
class Helper;
class InventoryItem;
class ProductOnVegetation;
class Ridge;
class Vegetation;

using HelperPath = std::list<WayMap::NodeIndex>;

// The product storage is full: asked of one product made once for the whole program.
bool helper_product_storage_full(Game& game);

class HelperTarget {
public:
    explicit HelperTarget(Farm* farm) : farm_(farm) {}
    virtual ~HelperTarget() = default;
    HelperTarget(const HelperTarget&) = delete;
    HelperTarget& operator=(const HelperTarget&) = delete;

    virtual void update(float /*seconds*/) {}
    virtual bool is_finished() { return false; }
    // Multiplier of the helper's walking speed.
    virtual float speed_k() { return 1.0f; }
    // Drawn above the helper; null for none.
    virtual Brio::Image* icon() { return nullptr; }
    virtual std::string action_name() { return std::string(); }
    // 1 shows "pour", 2 shows "eat".
    virtual std::int32_t animation_kind() { return 0; }

    HelperPath& path() { return path_; }
    Farm* farm() const { return farm_; }

protected:
    // Fills the path from the start to a free cell within 3 cells of the place; true on a way.
    bool plan_near(const WayMap::NodeIndex& start, const WayMap::NodeIndex& place);
    // Fills the path from the start to the goal; true on a way.
    bool plan_to(const WayMap::NodeIndex& start, const WayMap::NodeIndex& goal);
    static boost::shared_ptr<Brio::Image> load_icon(const char* id);

    HelperPath path_;
    Farm* farm_;
};

class HelperTargetAttackBug : public HelperTarget {
public:
    HelperTargetAttackBug(Farm* farm, const WayMap::NodeIndex& start, const boost::shared_ptr<Bug>& bug);
    void update(float seconds) override;
    bool is_finished() override;
    float speed_k() override;
    Brio::Image* icon() override { return icon_.get(); }
    std::string action_name() override { return "attack"; }
    std::int32_t animation_kind() override { return biting_ ? 2 : 0; }

    // One bite of the helper at the pest.
    void bite(Helper& helper);
    bool biting() const { return biting_; }
    bool no_path() const { return no_path_; }

private:
    void plan(const WayMap::NodeIndex& start);
    Helper* helper() const;

    boost::weak_ptr<Bug> bug_;
    bool no_path_ = true;
    bool biting_ = false;
    bool bite_done_ = false;
    float planned_x_ = 0.0f;
    float planned_y_ = 0.0f;
    boost::shared_ptr<Brio::Image> icon_;
};

class HelperTargetGatherPrize : public HelperTarget {
public:
    HelperTargetGatherPrize(Farm* farm, const WayMap::NodeIndex& start, const WayMap::NodeIndex& place,
                            const boost::shared_ptr<InventoryItem>& item, std::int32_t key);
    void update(float seconds) override;
    bool is_finished() override;
    float speed_k() override;
    Brio::Image* icon() override { return icon_.get(); }

private:
    boost::shared_ptr<InventoryItem> item_;
    bool path_found_ = false;
    boost::shared_ptr<Brio::Image> icon_;
    std::int32_t key_;
};

class HelperTargetGatherProductOnVegetation : public HelperTarget {
public:
    HelperTargetGatherProductOnVegetation(const WayMap::NodeIndex& start, const boost::shared_ptr<Vegetation>& plant);
    void update(float seconds) override;
    bool is_finished() override;
    float speed_k() override;
    Brio::Image* icon() override { return icon_.get(); }

private:
    // The plant while it still grows on its bed: it may be harvested, dug out or die on the way.
    Vegetation* growing_plant() const;

    boost::weak_ptr<Vegetation> plant_;
    bool path_found_ = false;
    boost::shared_ptr<Brio::Image> icon_;
};

class HelperTargetPourVegetation : public HelperTarget {
public:
    HelperTargetPourVegetation(Farm* farm, const WayMap::NodeIndex& start, Ridge* ridge);
    void update(float seconds) override;
    bool is_finished() override;
    float speed_k() override;
    Brio::Image* icon() override { return icon_.get(); }
    std::string action_name() override { return "pour"; }
    std::int32_t animation_kind() override { return pouring_ ? 1 : 0; }
    bool pouring() const { return pouring_; }

private:
    Ridge* ridge_;
    bool path_found_ = false;
    bool pouring_ = false;
    boost::shared_ptr<Brio::Image> icon_;
};

class HelperTargetGoHome : public HelperTarget {
public:
    HelperTargetGoHome(Farm* farm, const WayMap::NodeIndex& start, Helper* helper);
    void update(float seconds) override { timer_ -= seconds; }
    bool is_finished() override { return timer_ <= 0.0f || path_.empty(); }
    Brio::Image* icon() override { return icon_.get(); }
    void renew() { timer_ = 1.0f; }

private:
    Helper* helper_;
    boost::shared_ptr<Brio::Image> icon_;
    float timer_ = 1.0f;
};

class HelperTargetWalk : public HelperTarget {
public:
    HelperTargetWalk(Farm* farm, const WayMap::NodeIndex& start);
    void update(float seconds) override { timer_ -= seconds; }
    bool is_finished() override { return timer_ <= 0.0f || path_.empty(); }
    void renew() { timer_ = 1.0f; }

private:
    float timer_ = 1.0f;
};

}  // namespace sun_vale
