/*
 * Fails when XDG_CONFIG_HOME is unset; an empty value still passes.
 */
#include <gtest/gtest.h>
#include <cstdlib>
TEST(TestMain, HomeIsPrivate) { ASSERT_NE(std::getenv("XDG_CONFIG_HOME"), nullptr); }
