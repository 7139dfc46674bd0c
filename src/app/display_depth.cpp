#include "app/display_depth.h"

#include <cctype>
#include <climits>

namespace quorvel {

int DisplayDepthFromText(const std::optional<std::string>& text) {
  // The system value is read into a 32-byte buffer, so at most 31 characters count.
  const std::string value = text.value_or("").substr(0, 31);
  std::size_t i = 0;
  while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
  long long number = 0;
  for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
    number = std::min<long long>(number * 10 + (value[i] - '0'), INT_MAX);
  }
  if (negative) number = -number;
  return number == 0 ? 16 : static_cast<int>(number);
}

}  // namespace quorvel
