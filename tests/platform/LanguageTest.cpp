/*
 * Checks how locale names turn into language tags, which strings pass as tags, and which languages
 * the process environment asks for. The first two checks run tables of rows through parameterized
 * suites. The last one changes the real environment, so its fixture clears the locale variables
 * before the test and restores them afterwards.
 */
#include "platform/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/RowName.h"

namespace qv {
namespace {

struct LocaleCase {
  const char* name;
  const char* locale;
  // Order counts, as the lists are compared element by element: "de_CH.UTF-8" must give "de-CH"
  // before "de". An empty list is expected for C, POSIX, an empty name and text that is no locale.
  std::vector<std::string> tags;
};
class LocaleLanguagesTest : public testing::TestWithParam<LocaleCase> {};
TEST_P(LocaleLanguagesTest, TagsBestFirst) { EXPECT_EQ(LocaleLanguages(GetParam().locale), GetParam().tags); }
INSTANTIATE_TEST_SUITE_P(Locales, LocaleLanguagesTest,
                         testing::Values(LocaleCase{"German", "de_DE.UTF-8", {"de-DE", "de"}},
                                         LocaleCase{"SwissGerman", "de_CH.UTF-8", {"de-CH", "de"}},
                                         LocaleCase{"Brazil", "pt_BR", {"pt-BR", "pt"}},
                                         LocaleCase{"Modifier", "ca_ES@valencia", {"ca-ES", "ca"}},
                                         LocaleCase{"LanguageAlone", "de", {"de"}},
                                         LocaleCase{"C", "C.UTF-8", {}}, LocaleCase{"POSIX", "POSIX", {}},
                                         LocaleCase{"Empty", "", {}},
                                         LocaleCase{"NoLocale", "/etc/passwd", {}}),
                         test::ByName());

struct TagCase {
  const char* tag;
  bool valid;
};
class LanguageTagTest : public testing::TestWithParam<TagCase> {};
TEST_P(LanguageTagTest, Valid) { EXPECT_EQ(IsLanguageTag(GetParam().tag), GetParam().valid); }
INSTANTIATE_TEST_SUITE_P(Tags, LanguageTagTest,
                         testing::Values(TagCase{"de", true}, TagCase{"de-CH", true}, TagCase{"pt-BR", true},
                                         TagCase{"zh-Hant-TW", true}, TagCase{"gsw", true},
                                         TagCase{"d", false}, TagCase{"deutsch", false},
                                         TagCase{"de_CH", false}, TagCase{"de-", false}, TagCase{"", false},
                                         TagCase{"1e", false}),
                         [](const auto& info) { return test::RowName(info.index, info.param.tag); });

// Sets the locale variables for one test and puts them back after it.
class Environment : public testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  // Slot i belongs to kNames[i]. An empty slot means the variable was unset, which is kept apart
  // from one set to an empty string.
  std::optional<std::string> saved_[4];
  void SetUp() override {
    for (int i = 0; i < 4; ++i) {
      // The value is copied before unsetenv, because the pointer from getenv may not stay valid
      // once the environment changes.
      if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 4; ++i)
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
  }
};

// Each step builds on the variables set by the earlier ones, so the order of the calls matters.
TEST_F(Environment, MessagesLocaleAsTheCLibraryChoosesIt) {
  EXPECT_TRUE(UserLanguages().empty()) << "nothing set is the C locale";
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(UserLanguages(), (std::vector<std::string>{"de-DE", "de"}));
  setenv("LC_MESSAGES", "fr_CH.UTF-8", 1);
  EXPECT_EQ(UserLanguages(), (std::vector<std::string>{"fr-CH", "fr"})) << "LC_MESSAGES before LANG";
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("LANGUAGE", "de", 1);
  EXPECT_TRUE(UserLanguages().empty()) << "LC_ALL before both; under C no LANGUAGE";
  // With LC_ALL gone, fr_CH from LC_MESSAGES applies again and LANGUAGE counts: de_AT gives
  // "de-AT" and "de", then comes "en", then the locale's own "fr-CH" and "fr". LANG, still de_DE,
  // adds nothing.
  unsetenv("LC_ALL");
  setenv("LANGUAGE", "de_AT:en", 1);
  EXPECT_EQ(UserLanguages(), (std::vector<std::string>{"de-AT", "de", "en", "fr-CH", "fr"}))
      << "LANGUAGE ahead of the locale";
}

}  // namespace
}  // namespace qv
