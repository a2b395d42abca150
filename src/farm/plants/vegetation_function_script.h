// A plant function written in the game's scripts, made for a name the script list declares. The
// least the plant uses so far: its name and record, without a script object; the script side
// joins it with the script functions' own work.
#pragma once

#include <string>

#include "farm/plants/vegetation_function.h"

namespace sun_vale {

class VegetationFunctionScript : public VegetationFunction {
public:
    VegetationFunctionScript() = default;
    VegetationFunctionScript(const std::string& name, Vegetation* vegetation)
        : VegetationFunction(vegetation), name_(name) {}

    // Version 0 before the base part, the name, then whether a script object follows (0 here).
    quill::io::OStream& save(quill::io::OStream& out) const override;
    // A record that carries script data cannot be read without the script object: the stream
    // fails rather than read the data as what follows it.
    quill::io::IStream& load(quill::io::IStream& in) override;

    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::VegetationFunctionScript, "class quill::sun_vale::VegetationFunctionScript")
