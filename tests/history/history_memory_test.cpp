// The history counts its own memory: checked against every byte the program
// allocates, counted here by replacing the global allocation functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "history/history.h"
#include "random_sheet.h"

namespace {

long long gLive = 0;  // bytes allocated and not yet freed

}  // namespace

void* operator new(std::size_t size) {
  // Room in front of the block for its size, kept aligned for any type.
  constexpr std::size_t kHead = alignof(std::max_align_t);
  void* block = std::malloc(size + kHead);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  gLive += static_cast<long long>(size);
  return static_cast<char*>(block) + kHead;
}

void operator delete(void* p) noexcept {
  if (p == nullptr) return;
  constexpr std::size_t kHead = alignof(std::max_align_t);
  void* block = static_cast<char*>(p) - kHead;
  gLive -= static_cast<long long>(*static_cast<std::size_t*>(block));
  std::free(block);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace quorvel {
namespace {

const DocumentNames kUntitled{"*.bmp", "Quorvel"};
const DocumentNames kOpened{"/home/user/pictures/a-rather-long-file-name.bmp",
                            "Quorvel - a-rather-long-file-name.bmp"};

// Only the history allocates between two looks at gLive: the sheet keeps its
// size, so its writes and the history's swaps allocate nothing of their own.
TEST(HistoryMemoryTest, BytesIsEveryByteTheHistoryHolds) {
  Surface sheet = testing::RandomSheet(320, 320, 5);
  const long long start = gLive;
  {
    History history(256 * 1024);
    history.Watch(sheet);
    const auto held = [&] { return static_cast<long long>(history.Bytes()); };
    EXPECT_EQ(gLive - start, held());
    for (int i = 0; i < 60; ++i) {
      history.Begin(i % 7 == 0 ? kUntitled : kOpened);
      sheet.FillWhite(13 * i % 300, 7 * i % 300, 1 + i % 50, 1 + i % 40);
      history.End(kOpened);
      ASSERT_EQ(gLive - start, held()) << "after step " << i;
      if (i % 5 == 4) {
        history.Undo({});
        ASSERT_EQ(gLive - start, held()) << "after an undo at step " << i;
        history.Redo({});
        ASSERT_EQ(gLive - start, held()) << "after a redo at step " << i;
      }
    }
    EXPECT_LE(history.Bytes(), std::size_t{256 * 1024});
  }
  EXPECT_EQ(gLive, start);
}

}  // namespace
}  // namespace quorvel
