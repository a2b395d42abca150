// Every hidden-object test runs with the adventure's wiring filled, as the program fills it at its start.
#include <gtest/gtest.h>

#include "adventure/wiring.h"

namespace {

class HiddenObjectWiring : public ::testing::Environment {
public:
    void SetUp() override { quill::wander_trail::wire_adventure(); }
};

const ::testing::Environment* const hidden_object_wiring = ::testing::AddGlobalTestEnvironment(new HiddenObjectWiring);

}  // namespace
