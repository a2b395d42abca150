// Every adventure test runs with the adventure's wiring filled, as the program fills it at its start.
#include <gtest/gtest.h>

#include "adventure/wiring.h"

namespace {

class AdventureWiring : public ::testing::Environment {
public:
    void SetUp() override { quill::wander_trail::wire_adventure(); }
};

const ::testing::Environment* const adventure_wiring = ::testing::AddGlobalTestEnvironment(new AdventureWiring);

}  // namespace
