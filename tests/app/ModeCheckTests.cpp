/*
 * Reads the process-wide debug flag, sets it and puts it back for later tests.
 */
#include <gtest/gtest.h>

#include "utils/ModeCheck.h"

TEST(ModeCheck, DebugRuntimeFollowsTheCommandLineFlag) {
    EXPECT_FALSE(utils::ModeCheck::isDebugPlayer());
    utils::ModeCheck::setDebugPlayer(true);
    EXPECT_TRUE(utils::ModeCheck::isDebugPlayer());
    utils::ModeCheck::setDebugPlayer(false);
}
