// Forward declarations of the property library and the names of its value types.
#pragma once

#include <memory>

namespace quill::properties {

class Property;
class Properties;
class PropertyManager;
class PropertyManagerEvents;
class PropertyHolder;
class PropertyValueUpdaterBase;

using PropertyPtr = std::shared_ptr<Property>;
using PropertiesPtr = std::shared_ptr<Properties>;
using PropertyHolderPtr = std::shared_ptr<PropertyHolder>;
using PropertyValueUpdaterPtr = std::shared_ptr<PropertyValueUpdaterBase>;

// The value types that getters announce to the property window.
constexpr char kBoolType[] = "bool";
constexpr char kIntegerType[] = "integer";
constexpr char kFloatType[] = "float";
constexpr char kStringType[] = "string";
constexpr char kColorType[] = "color";
constexpr char kPositionType[] = "position";
constexpr char kDimensionsType[] = "dimensions";
constexpr char kOffsetType[] = "offset";

}  // namespace quill::properties
