// Undo steps that the history drops give their memory back to the system.
#include <gtest/gtest.h>

#include "history/history.h"
#include "random_sheet.h"
#include "resident_size.h"

namespace quorvel {
namespace {

const DocumentNames kNames{"*.bmp", "Quorvel"};

// Every step rewrites the whole sheet: the history fills up to its limit
// with steps of every tile. Undoing them all and making one change drops
// every step that could have been redone, in one go.
TEST(HistoryResidentTest, StepsDroppedTogetherLeaveNoMemoryTaken) {
  if (!testing::kResidentSizeShowsFreedMemory) GTEST_SKIP() << "sanitized build";
  Surface sheet(320, 320);
  History history;
  history.Watch(sheet);
  const Surface pattern = testing::RandomSheet(320, 320, 7);
  const std::size_t start = testing::ResidentBytes();
  for (int step = 0; step < 200; ++step) {
    history.Begin(kNames);
    sheet.CopyRect(0, 0, 320, 320, pattern, step % 7, step % 5);
    history.End(kNames);
  }
  ASSERT_GT(history.Bytes(), history.Limit() / 2);
  while (history.CanUndo()) history.Undo(kNames);
  history.Begin(kNames);
  sheet.SetPixel(1, 1, kWhite);
  history.End(kNames);
  ASSERT_LT(history.Bytes(), std::size_t{1} << 20);

  const std::size_t after = testing::ResidentBytes();
  EXPECT_LT(after, start + (std::size_t{16} << 20))
      << "at the start " << (start >> 20) << " MB, after " << (after >> 20) << " MB";
}

}  // namespace
}  // namespace quorvel
