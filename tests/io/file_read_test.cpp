/*
 * ReadWholeFile reads a file exactly as long as its limit, FileReader::Head returns at most the
 * file's bytes, and a file one byte over the limit is refused with a message giving its path and
 * both sizes.
 */
#include "io/file_read.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "temp_folder.h"

namespace quorvel::testing {
namespace {

TEST(ReadWholeFile, ReadsUpToItsLimitAndRefusesLongerFilesBeforeReading) {
  TempFolder folder;
  const std::string path = folder / "eight";
  const Bytes bytes{1, 2, 3, 4, 5, 6, 7, 8};
  WriteBytes(path, bytes);

  const FileBytes read = ReadWholeFile(path, 8);
  EXPECT_EQ(Bytes(read.begin(), read.end()), bytes);
  EXPECT_EQ(FileReader(path, 8).Head(3), (Bytes{1, 2, 3}));
  // Asking for more than the file holds returns all eight bytes.
  EXPECT_EQ(FileReader(path, 8).Head(100), bytes);
  try {
    ReadWholeFile(path, 7);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot read " + path + ": it is 8 bytes long, more than the 7 this editor reads");
  }
}

}  // namespace
}  // namespace quorvel::testing
