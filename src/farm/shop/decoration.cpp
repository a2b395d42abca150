// Decorations: their node, levels, bonuses, art and record.
#include "farm/shop/decoration.h"

#include <algorithm>

#include "farm/app/sv_resource_manager.h"
#include "farm/field/farm.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"
#include "quill/properties/property_value_updater.h"

QUILL_REGISTER_FACTORY(sun_vale::Decoration)

namespace sun_vale {

namespace {

// A highest level or bonus count beyond this in the data reads only this many records.
constexpr std::int32_t kMaxDecorationRecords = 1000;

}  // namespace

Decoration::Decoration() = default;

Decoration::Decoration(const std::string& path, const std::string& location, Game* game)
    : location_(location), path_(path), game_(game) {
    bind();
}

Decoration::~Decoration() {
    // The updaters write into the decoration.
    level_holders_.clear();
    holder_.reset();
}

void Decoration::set_game(Game* game) {
    game_ = game;
    bind();
}

void Decoration::bind() {
    using quill::properties::make_property_value_updater;
    using quill::properties::make_value_updater;
    holder_ = std::make_shared<quill::kestrel::KestrelPropertyHolder>(path_, true);
    holder_->get_int("max_level", 0,
                     make_property_value_updater<int>([this](int max_level) { set_max_level(max_level); }));
    holder_->get_string("name", "", make_value_updater(&name_));
    holder_->get_bool("system", false, make_value_updater(&system_));
}

void Decoration::set_max_level(std::int32_t max_level) {
    max_level_ = max_level;
    level_holders_.clear();
    bonuses_.clear();
    for (std::int32_t i = 0; i <= std::min(max_level, kMaxDecorationRecords); ++i) {
        const std::string level_path = path_ + "/levels/level_" + std::to_string(i);
        auto holder = std::make_shared<quill::kestrel::KestrelPropertyHolder>(level_path, true);
        const std::int32_t count = std::clamp(holder->get_int("bonus_count", 0), 0, kMaxDecorationRecords);
        std::vector<LevelBonus>& bonuses = bonuses_[i];
        for (std::int32_t j = 1; j <= count; ++j) {
            quill::kestrel::KestrelPropertyHolder bonus(level_path + "/bonus." + std::to_string(j), true);
            LevelBonus entry;
            entry.name = bonus.get_string("name", "");
            entry.value = bonus.get_float("bonus_value", 0.0f);
            bonuses.push_back(entry);
        }
        level_holders_[i] = holder;
    }
}

void Decoration::set_level(std::int32_t level) {
    level_ = level;
    art_.reset();
}

const std::vector<Decoration::LevelBonus>& Decoration::level_bonuses(std::int32_t level) const {
    static const std::vector<LevelBonus> none;
    const auto found = bonuses_.find(level);
    return found != bonuses_.end() ? found->second : none;
}

void Decoration::add_level_bonuses(std::int32_t level, Farm& farm) const {
    Farm::Bonuses& record = *farm.bonuses();
    for (const LevelBonus& bonus : level_bonuses(level)) {
        if (float* field = record.field(bonus.name)) *field += bonus.value;
    }
}

boost::shared_ptr<quill::kestrel::a3d::AnimationRender> Decoration::current_art() {
    if (name_.empty()) {
        art_.reset();
        return art_;
    }
    const std::string path = "data/game/farms/a3d/" + location_ + "/decoration/" + name_ + "/" + name_ + "_" +
                             std::to_string(level_) + ".a3d";
    if (path != art_path_ || !art_) {
        art_ = boost::shared_ptr<quill::kestrel::a3d::AnimationRender>(new quill::kestrel::a3d::AnimationRender());
        if (SVResourceManager::has_instance())
            art_->set_animation(SVResourceManager::instance().get_animation(location_, path));
        art_path_ = path;
    }
    return art_;
}

quill::io::OStream& Decoration::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(level_);
    out.write_std_string(location_);
    out.write_std_string(path_);
    return out;
}

quill::io::IStream& Decoration::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    in.read_int(level_);
    in.read_string(location_);
    in.read_string(path_);
    art_.reset();
    art_path_.clear();
    return in;
}

}  // namespace sun_vale
