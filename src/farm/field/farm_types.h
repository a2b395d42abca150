// The farm field's names without its weight: forward declarations of what lies on a field and the
// weather kinds. A header that only names a farm, a ridge or a pest includes this one; a source
// that works the field includes farm.h.
#pragma once

#include <cstdint>

namespace sun_vale {

class BossBug;
class Bouquet;
class Bug;
struct BugItemSet;
class BugArriver;
class Controller;
class Decoration;
class Farm;
class FarmControls;
class FlyingProduct;
class Obstacle;
class ObstacleRectanglePropertyHolder;
class ProductBouquetItem;
class ProductStorageObj;
class Rain;
class Ridge;
class Vegetation;
class WaterStorageObj;
class WayMap;
class WellObj;

// The farm draws one kind a day.
enum WhetherType : std::int32_t { whether_normal = 0, whether_sun = 1, whether_rain = 2 };

}  // namespace sun_vale
