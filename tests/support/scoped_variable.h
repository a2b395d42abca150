// An environment variable set (or unset) for one scope and given back its old value afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace sunvale_test {

class ScopedVariable {
public:
    // Sets `name` to `value`; no value unsets it.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = std::string(old);
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedVariable() {
        if (saved_) setenv(name_.c_str(), saved_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace sunvale_test
