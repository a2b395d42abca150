// A plant function written in the game's scripts, made for a name the script list declares: it
// owns the object the script's `create_<name>` returns and forwards the plant's calls to its
// methods of the same names. A factory answering nil leaves an inert function. Script errors are
// logged on "lua_error" and the call answers the default, so a content error never ends the game.
#pragma once

#include <boost/smart_ptr/shared_ptr.hpp>

#include <string>

#include "farm/plants/vegetation_function.h"

namespace sun_vale {

class VegetationFunctionScriptWrapper;

class VegetationFunctionScript : public VegetationFunction {
public:
    VegetationFunctionScript();
    // Makes the script object through `create_<name>` and runs its "init".
    VegetationFunctionScript(const std::string& name, Vegetation* vegetation);
    ~VegetationFunctionScript() override;
    VegetationFunctionScript(const VegetationFunctionScript&) = delete;
    VegetationFunctionScript& operator=(const VegetationFunctionScript&) = delete;

    // Version 1 before the base part, the name, whether a script object follows, then what the
    // script's "save" wrote as one length-prefixed block, so a script that now reads less, or
    // answers nil, cannot lose the records after it. Version 0 records (the script's data
    // without a length) are still read.
    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

    void update(float dt) override;
    void restart() override;
    void on_pour(bool by_helper) override;
    std::int32_t taked_water(std::int32_t amount) override;
    bool on_click(const Point& p) override;
    std::string cursor(const Point& p) override;
    void on_change_dead() override;

    const std::string& name() const { return name_; }
    // The script object made for the function (usable while its script state is open).
    bool has_script_object() const;

private:
    // `create_<name>`, then "init".
    void make_script_object();

    boost::shared_ptr<VegetationFunctionScriptWrapper> script_object_;
    std::string name_;
};

}  // namespace sun_vale

QUILL_TYPE_NAME(sun_vale::VegetationFunctionScript, "class quill::sun_vale::VegetationFunctionScript")
