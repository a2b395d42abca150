// Registration of configuration values with their store.
#include "kestrel/config/config_value.h"

namespace quill::kestrel {

BasicConfigValue::BasicConfigValue(Config& store, std::string key) : store_(&store), key_(std::move(key)) {
    store_->register_value(this);
}

BasicConfigValue::~BasicConfigValue() { store_->unregister_value(this); }

}  // namespace quill::kestrel
