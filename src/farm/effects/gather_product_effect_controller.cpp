// The gathered product's flight.
#include "farm/effects/gather_product_effect_controller.h"

#include <cstdint>

#include "farm/field/farm.h"
#include "farm/plants/product.h"
#include "farm/shop/product_storage_obj.h"
#include "kestrel/a3d/animation_render.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/io/stream.h"

QUILL_REGISTER_FACTORY(sun_vale::GatherProductEffectController)

namespace sun_vale {

GatherProductEffectController::GatherProductEffectController(const Point& start,
                                                             const boost::shared_ptr<Product>& product, Farm* farm)
    : product_(product), farm_(farm) {
    quill::kestrel::KestrelPropertyHolder tuning("root/common/gether_product_effect", true);
    flight_.read_tuning(tuning, true, true);
    const Point end = farm_ ? product_storage_target(*farm_) : Point(0, 0);
    boost::shared_ptr<quill::kestrel::a3d::Animation> picture;
    float scale = 1.0f;
    if (product_) {
        if (const auto& render = product_->a3d_image(product_->name())) picture = render->animation();
        scale = product_->field_zoom();
    }
    flight_.start(start, end, picture, scale);
}

void GatherProductEffectController::update(float seconds) {
    if (is_finished()) return;
    if (!flight_.render) {
        set_finished();
        return;
    }
    flight_.speed += flight_.accel * seconds * seconds / 2.0f;
    flight_.curve.advance(flight_.speed * seconds);
    if (!flight_.step(seconds)) return;
    if (farm_) farm_->product_storage().update_progress();
    set_finished();
}

void GatherProductEffectController::draw(Brio::Graphics& g) { flight_.draw(g); }

quill::io::OStream& GatherProductEffectController::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    return Controller::save(out);
}

quill::io::IStream& GatherProductEffectController::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    in.read_int(version);
    Controller::load(in);
    set_finished();
    return in;
}

}  // namespace sun_vale
