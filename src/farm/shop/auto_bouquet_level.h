// The player's automatic bouquet level of one bouquet name: how many bouquets of it were made.
// The least the profile asks; its table of levels ("root/auto_bouquet_level/<name>") joins it
// with the bouquets.
#pragma once

#include <cstdint>
#include <string>

namespace quill::io {
class IStream;
class OStream;
}  // namespace quill::io

namespace sun_vale {

class AutoBouquetLevel {
public:
    explicit AutoBouquetLevel(const std::string& name) : name_(name) {}

    const std::string& name() const { return name_; }
    std::int32_t count() const { return count_; }
    void add(std::int32_t count) { count_ += count; }

    // Version 0 and the count; the name is written by the owner.
    void save(quill::io::OStream& out) const;
    void load(quill::io::IStream& in);

private:
    std::string name_;
    std::int32_t count_ = 0;
};

}  // namespace sun_vale
