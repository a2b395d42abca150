// A pest's aura: its modifier tokens, its record and its ring animation.
#include "farm/base/visuals/aura.h"

#include <cstdlib>

#include "farm/base/visuals/animation3d_spot.h"
#include "kestrel/a3d/animation_loader.h"
#include "kestrel/properties/kestrel_property_holder.h"
#include "quill/abstract_factory.h"
#include "quill/exception.h"
#include "quill/io/stream.h"
#include "quill/properties/value_text.h"

// Converts a pest's aura between marker tokens inside a longer text and a binary record, and
// builds the looping ring that shows it. parse cuts its tokens out of the caller's text, to_text
// writes them again, and save and load carry the same five fields. make_animation finds the ring's
// settings by aura id and also fills offset_, which is in neither the tokens nor the record.
QUILL_REGISTER_FACTORY(sun_vale::Aura)

namespace sun_vale {

namespace {

// Signs and exponents are not accepted, so a number ends at the first other character.
bool is_aura_number_char(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// Cuts the first marker and the digits and points right behind it out of the text; false, the
// text untouched, when the marker is missing or nothing numeric follows it.
bool take_aura_token(std::string& text, char marker, std::string& number) {
    // Example for the marker '*': "bug*1.5#2" yields "1.5" and leaves "bug#2".
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) return false;
    std::size_t end = at + 1;
    while (end < text.size() && is_aura_number_char(text[end])) ++end;
    if (end == at + 1) return false;
    number = text.substr(at + 1, end - at - 1);
    text.erase(at, end - at);
    return true;
}

// "x; y" as two floats; a missing second number is 0.
quill::math::Vector2<float> aura_offset_of(const std::string& text) {
    const char* p = text.c_str();
    char* end = nullptr;
    // strtof leaves end behind the number: for "12; -5" that is the semicolon, which is stepped
    // over before -5 is read.
    const float x = std::strtof(p, &end);
    p = end;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p) ++p;  // the separator
    return quill::math::Vector2<float>(x, std::strtof(p, nullptr));
}

}  // namespace

quill::io::OStream& Aura::save(quill::io::OStream& out) const {
    out.write_int(std::int32_t{0});
    out.write_int(aura_id_);
    out.write_int(health_k_);
    out.write_int(speed_k_);
    out.write_int(garant_prizes_);
    out.write_int(attack_k_);
    return out;
}

quill::io::IStream& Aura::load(quill::io::IStream& in) {
    std::int32_t version = 0;
    // The leading number must be read to reach the fields, which follow in the order save writes
    // them; change both together.
    in.read_int(version);
    in.read_int(aura_id_);
    in.read_amount(health_k_, "aura's health factor");
    in.read_amount(speed_k_, "aura's speed factor");
    in.read_int(garant_prizes_);
    in.read_amount(attack_k_, "aura's attack factor");
    return in;
}

// Starts from a fresh Aura, so nothing of an earlier parse survives and an absent token keeps its
// initial value. Each marker is searched for in the whole remaining text, so the tokens may come
// in any order: "rat@3*1.5" sets id 3 and health factor 1.5 and leaves "rat". The result is true
// even when no token was found.
bool Aura::parse(std::string& text) {
    using quill::properties::text_to_float;
    using quill::properties::text_to_int;
    *this = Aura();
    std::string number;
    if (take_aura_token(text, '@', number)) aura_id_ = text_to_int(number);
    if (take_aura_token(text, '*', number)) health_k_ = text_to_float(number);
    if (take_aura_token(text, '#', number)) speed_k_ = text_to_float(number);
    if (take_aura_token(text, '$', number)) garant_prizes_ = text_to_int(number);
    if (take_aura_token(text, '+', number)) attack_k_ = text_to_float(number);
    return true;
}

std::string Aura::to_text() const {
    using quill::properties::float_to_text;
    using quill::properties::int_to_text;
    std::string text;
    // Neutral values, 0 for the id and prizes and 1 for the factors, are left out to keep the text
    // short: id 3 with health factor 1.5 alone gives "@3*1.5".
    if (aura_id_ != 0) text += "@" + int_to_text(aura_id_);
    if (attack_k_ != 1) text += "+" + float_to_text(attack_k_);
    if (health_k_ != 1) text += "*" + float_to_text(health_k_);
    if (speed_k_ != 1) text += "#" + float_to_text(speed_k_);
    if (garant_prizes_ != 0) text += "$" + int_to_text(garant_prizes_);
    return text;
}

// Gives null for id 0, for a record without an image and for an animation that does not load;
// offset_ then keeps its earlier value, since it is set only once the animation is there.
std::shared_ptr<Animation3dSpot> Aura::make_animation() {
    if (aura_id_ == 0) return nullptr;
    auto spot = std::make_shared<Animation3dSpot>();
    quill::kestrel::KestrelPropertyHolder holder("root/aura/aura_" + std::to_string(aura_id_), true);
    const std::string image = holder.get_string("image", "");
    if (image.empty()) return nullptr;
    boost::shared_ptr<quill::kestrel::a3d::Animation> animation;
    try {
        animation = quill::kestrel::a3d::load_animation(image + ".a3d", 0);
    } catch (const quill::io::Failure&) {
        // Logged by the reader; the modifiers apply without a ring.
    }
    if (!animation) return nullptr;
    const float play_time = holder.get_float("play_time", 1);
    holder.get_int("rows", 1);
    offset_ = aura_offset_of(holder.get_string("offset", "0; 0"));
    spot->set_animation(animation);
    spot->set_play_duration(play_time);
    spot->set_looped(true);
    // Must follow set_animation: restart does nothing on a spot without an animation, and a spot
    // never started draws nothing.
    spot->restart();
    return spot;
}

}  // namespace sun_vale
