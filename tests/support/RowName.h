#pragma once
// Names for the rows of parameterised tests, so that test lists, ctest and
// --gtest_filter show what a row is about instead of its place or its bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qv::test {

// `text` as a GoogleTest name: letters and digits kept, every other run of
// characters one '_'; empty text gives "empty".
std::string RowName(std::string_view text);
// The same with the row's place in front, for rows of texts that may read alike
// once made names ("a=b" and "a b").
std::string RowName(size_t index, std::string_view text);

// The generator for cases that carry their own `name`.
struct ByName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return RowName(info.param.name);
  }
};

// The generator for plain text rows: the text itself, made a name, with the
// row's place in front so that two texts that read alike stay apart.
struct ByText {
  template <class Text>
  std::string operator()(const testing::TestParamInfo<Text>& info) const {
    return RowName(info.index, info.param);
  }
};

}  // namespace qv::test
