#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace quorvel::testing {

// Checks sprite-sheet data beside an exported picture with Python's own JSON
// and XML readers, Pillow and, where installed, Tiled (check_sheet_data.py
// says how): `arguments` are the script's, each quoted here. Fails the test
// with what differs.
inline void ExpectSheetData(const std::vector<std::string>& arguments) {
  std::string command = "/usr/bin/python3 '" QUORVEL_CHECK_SHEET_DATA "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  std::string text;
  char buffer[4096];
  for (std::size_t n; pipe != nullptr && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, n);
  }
  const int status = pipe != nullptr ? ::pclose(pipe) : -1;
  EXPECT_EQ(status, 0) << arguments.at(0) << ": " << text.substr(0, 2000);
}

}  // namespace quorvel::testing
