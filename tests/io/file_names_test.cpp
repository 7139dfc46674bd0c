/*
 * NamesAFile treats only the exact text "*.bmp" as naming no file, and InspectorPath places morvex
 * in the executable's folder, using "./" when the path has no folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "io/companion_program.h"
#include "io/document_name.h"

namespace quorvel {
namespace {

TEST(NamesAFile, OnlyTheExactNoFileTextMeansNoFile) {
  EXPECT_FALSE(NamesAFile("*.bmp"));
  EXPECT_TRUE(NamesAFile("*.BMP"));
  EXPECT_TRUE(NamesAFile("*.bmp "));
  EXPECT_TRUE(NamesAFile("/home/user/*.bmp"));
}

TEST(InspectorPath, IsMorvexBesideTheExecutable) {
  // Spaces and shell characters in the path are kept unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"/opt/quorvel/bin/quorvel", "/opt/quorvel/bin/morvex"},
      {"/home/a b/My Tools; rm -rf x/quorvel", "/home/a b/My Tools; rm -rf x/morvex"},
      {"/quorvel", "/morvex"},
      {"quorvel", "./morvex"},
  };
  for (const auto& [executable, inspector] : cases) {
    EXPECT_EQ(InspectorPath(executable), inspector) << executable;
  }
}

}  // namespace
}  // namespace quorvel
