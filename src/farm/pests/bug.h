// A pest on the field. So far its kind name, which keys its settings, its death sound and the
// skill its kills raise; the pests' life, moves and hits join it with the pests.
#pragma once

#include <string>

namespace sun_vale {

class Bug {
public:
    // A type that still carries a difficulty prefix ("hardcore-ant") loads the plain kind: all
    // through the first "-" is dropped.
    explicit Bug(const std::string& type);
    virtual ~Bug();
    Bug(const Bug&) = delete;
    Bug& operator=(const Bug&) = delete;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace sun_vale
