/*
 * Checks that NextAnimFrame steps one frame forward and wraps to 0 after the last frame.
 */
#include "anim/strip_cells.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

TEST(StripCellsTest, NextFrameWrapsAtTheCount) {
  EXPECT_EQ(NextAnimFrame(0, 2), 1);
  EXPECT_EQ(NextAnimFrame(1, 2), 0);
  EXPECT_EQ(NextAnimFrame(7, 9), 8);
  EXPECT_EQ(NextAnimFrame(8, 9), 0);
}

}  // namespace
}  // namespace quorvel
