// The player's character skills: multipliers by name.
#pragma once

#include <map>
#include <string>

namespace sun_vale {

// Prices, hunger, plant life and product delays read their multiplier by name ("buy_goods",
// "sell_goods", "new_product", "new_product_specific_<plant>" ...). The profile fills the table.
class Skills {
public:
    // 1.0 for a name the table does not hold.
    float skill_k(const std::string& name) const {
        const auto found = values_.find(name);
        return found != values_.end() ? found->second : 1.0f;
    }
    void set_skill_k(const std::string& name, float value) { values_[name] = value; }
    const std::map<std::string, float>& values() const { return values_; }

private:
    std::map<std::string, float> values_;
};

}  // namespace sun_vale
