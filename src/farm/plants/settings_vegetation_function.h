// The base of the plant functions that read a few values from a node of their plant's type
// ("root/vegetations/<type>/<node>") and record only a version: the record is the base record,
// then version 0, and loading reads the settings again.
#pragma once

#include <memory>
#include <string>

#include "farm/plants/vegetation_function.h"

namespace quill::kestrel {
class KestrelPropertyHolder;
}

namespace sun_vale {

class SettingsVegetationFunction : public VegetationFunction {
public:
    ~SettingsVegetationFunction() override;
    // The holder's updaters point into the function.
    SettingsVegetationFunction(const SettingsVegetationFunction&) = delete;
    SettingsVegetationFunction& operator=(const SettingsVegetationFunction&) = delete;

    quill::io::OStream& save(quill::io::OStream& out) const override;
    quill::io::IStream& load(quill::io::IStream& in) override;

protected:
    explicit SettingsVegetationFunction(const char* node) : node_(node) {}
    SettingsVegetationFunction(Vegetation* vegetation, const char* node)
        : VegetationFunction(vegetation), node_(node) {}

    // Reads the values through `open_settings`; the constructor with a plant calls it too.
    virtual void read_settings() = 0;
    // A fresh holder on the plant's node; null without a plant.
    quill::kestrel::KestrelPropertyHolder* open_settings();

private:
    const char* node_;
    std::shared_ptr<quill::kestrel::KestrelPropertyHolder> holder_;
};

}  // namespace sun_vale
