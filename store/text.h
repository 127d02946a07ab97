#pragma once

#include <string>
#include <string_view>

namespace almanox {

// Joins texts (std::string, views, literals) into one string, sized once.
template <typename... Parts>
std::string concat(const Parts&... parts) {
  std::string out;
  out.reserve((std::string_view(parts).size() + ... + 0));
  (out.append(std::string_view(parts)), ...);
  return out;
}

}  // namespace almanox
