// What makes one pest of a wave stronger than its kind: an animated ring around it, multipliers
// of its health, speed and attack, and prizes it guarantees; read from tokens in a text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "quill/io/object.h"
#include "quill/math/point2.h"
#include "quill/type_name.h"

namespace sun_vale {

class Animation3dSpot;

// Tokens: a marker followed at once by digits and "."; "@" aura number, "*" health, "#" speed,
// "$" guaranteed prizes, "+" attack. Signs are no part of a token.
class Aura : public quill::io::Object {
public:
    Aura() = default;

    // Version 0, then the aura number, health, speed, guaranteed prizes and attack (4 bytes
    // each); the offset is not kept.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    // Takes the first token of each marker out of the text; absent ones leave their defaults.
    // Always true: the pest takes the aura it describes, numbered or not.
    bool parse(std::string& text);
    // The tokens of the values that differ from their defaults: "@", "+", "*", "#", "$".
    std::string to_text() const;
    // The looping ring of "root/aura/aura_" + number (common document), its node's "offset" kept;
    // empty for aura 0 or when its animation does not load.
    std::shared_ptr<Animation3dSpot> make_animation();

    std::int32_t aura_id() const { return aura_id_; }
    float health_k() const { return health_k_; }
    float speed_k() const { return speed_k_; }
    std::int32_t garant_prizes() const { return garant_prizes_; }
    float attack_k() const { return attack_k_; }
    const quill::math::Vector2<float>& offset() const { return offset_; }
    void set_aura_id(std::int32_t id) { aura_id_ = id; }
    void set_health_k(float k) { health_k_ = k; }
    void set_speed_k(float k) { speed_k_ = k; }
    void set_garant_prizes(std::int32_t count) { garant_prizes_ = count; }
    void set_attack_k(float k) { attack_k_ = k; }

private:
    std::int32_t aura_id_ = 0;
    float health_k_ = 1;
    float speed_k_ = 1;
    std::int32_t garant_prizes_ = 0;
    float attack_k_ = 1;
    quill::math::Vector2<float> offset_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::Aura, "class quill::sun_vale::Aura")
