// Every farm test runs with the farm's wiring filled, as the program fills it at its start.
#include <gtest/gtest.h>

#include "farm/app/farm_wiring.h"

namespace {

class FarmWiring : public ::testing::Environment {
public:
    void SetUp() override { sun_vale::wire_farm(); }
};

const ::testing::Environment* const farm_wiring = ::testing::AddGlobalTestEnvironment(new FarmWiring);

}  // namespace
