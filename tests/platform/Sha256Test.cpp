// SHA-256 against the published test vectors, whole and fed in pieces that
// cross the 64-byte blocks.
#include "platform/Sha256.h"

#include <gtest/gtest.h>

#include "support/RowName.h"

namespace qv::test {
namespace {

struct Vector {
  const char* name;
  std::string bytes;
  const char* sum;
};

class Sha256Vectors : public ::testing::TestWithParam<Vector> {};

TEST_P(Sha256Vectors, GiveThePublishedSumWholeAndInPieces) {
  const Vector& v = GetParam();
  EXPECT_EQ(Sha256Hex(v.bytes), v.sum);
  // Pieces of 1, 7, 63 and 65 bytes straddle every block boundary.
  for (size_t piece : {size_t{1}, size_t{7}, size_t{63}, size_t{65}}) {
    Sha256 sum;
    for (size_t at = 0; at < v.bytes.size(); at += piece)
      sum.Add(std::string_view(v.bytes).substr(at, piece));
    EXPECT_EQ(sum.HexDigest(), v.sum) << "in pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Published, Sha256Vectors,
    ::testing::Values(Vector{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      Vector{"Abc", "abc",
                             "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      // 56 bytes: the length no longer fits the first block's padding.
                      Vector{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                             "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      Vector{"MillionA", std::string(1000000, 'a'),
                             "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}),
    ByName{});

}  // namespace
}  // namespace qv::test
