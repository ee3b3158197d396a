/*
 * A single always-passing test that shows the test binary builds and runs.
 */
#include <gtest/gtest.h>
TEST(GamePlaceholder, builds) { SUCCEED(); }
