#pragma once
// SHA-256 (FIPS 180-4): the sum that names an attached file's stored copy and
// that the receiver checks the file against.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The sum in lower-case hex (64 characters); the object is spent afterwards.
  std::string HexDigest();

 private:
  void Block(const unsigned char* p);
  std::array<uint32_t, 8> state_;
  std::array<unsigned char, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;
};

// The sum of the bytes, in lower-case hex.
std::string Sha256Hex(std::string_view bytes);

}  // namespace qv
