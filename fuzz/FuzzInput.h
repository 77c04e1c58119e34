#pragma once
// Splits one fuzz input into the several texts a target needs, at 0xFF bytes,
// so that each part can still hold any other byte.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::fuzz {

inline std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size, size_t parts) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> out;
  while (out.size() + 1 < parts) {
    size_t cut = rest.find('\xFF');
    if (cut == std::string_view::npos) break;
    out.push_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 1);
  }
  out.push_back(rest);
  while (out.size() < parts) out.emplace_back();
  return out;
}

}  // namespace qv::fuzz
