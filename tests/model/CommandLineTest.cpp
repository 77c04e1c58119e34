/*
 * Checks how command-line arguments turn into an action, a form script path and a data file path,
 * and what the usage and version texts contain. A table of cases drives one parameterized test:
 * each row holds the arguments and the expected result, and its name becomes part of the test's
 * name. Two plain tests cover the wording that the table does not look at.
 */
#include "model/CommandLine.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Action = CommandLine::Action;

struct ParseCase {
  const char* name;
  std::vector<std::string> args;
  Action action;
  std::string formScript;
  std::string dataFile;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase. Without it a failing case would be printed as raw bytes rather than by its name.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCommandLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineTest, GivesTheActionAndFiles) {
  const ParseCase& c = GetParam();
  CommandLine line = ParseCommandLine(c.args);
  EXPECT_EQ(line.action, c.action) << line.error;
  // An error row checks only that some message is given. The paths are not compared, so the empty
  // strings in those rows say nothing about what the parser leaves there, even for "a.qvm"
  // followed by "--x=1".
  if (c.action == Action::Error) {
    EXPECT_FALSE(line.error.empty());
    return;
  }
  EXPECT_EQ(line.formScript, c.formScript);
  EXPECT_EQ(line.dataFile, c.dataFile);
}

// Plain arguments are joined with one blank before the kind of file is decided: "/my" and
// "data.qvd" become "/my data.qvd", whose ending, in any case of letters, makes it the data file.
// "a.qvd.qvm" ends otherwise and is a form. Row names must be unique and made of letters and
// digits, as GoogleTest builds test names from them.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ParseCommandLineTest,
    testing::Values(ParseCase{"Nothing", {}, Action::Run, "", ""},
                    ParseCase{"FormScript", {"/forms/a.qvm"}, Action::Run, "/forms/a.qvm", ""},
                    // The shell split a path with blanks: it comes back whole, as before.
                    ParseCase{
                        "SplitPathJoined", {"/my forms/a", "b.QVM"}, Action::Run, "/my forms/a b.QVM", ""},
                    ParseCase{"OneDashIsAPath", {"-odd.qvm"}, Action::Run, "-odd.qvm", ""},
                    ParseCase{"DataFileAnyCase", {"/data/x.QvD"}, Action::Run, "", "/data/x.QvD"},
                    ParseCase{"DataFileWithBlanks", {"/my", "data.qvd"}, Action::Run, "", "/my data.qvd"},
                    ParseCase{"QvdInsideTheNameIsAForm", {"a.qvd.qvm"}, Action::Run, "a.qvd.qvm", ""},
                    ParseCase{"DoubleDashEndsOptions", {"--", "--odd.qvm"}, Action::Run, "--odd.qvm", ""},
                    ParseCase{"Help", {"--help"}, Action::Help, "", ""},
                    ParseCase{"ShortHelp", {"-h"}, Action::Help, "", ""},
                    ParseCase{"ShortHelpAfterAPath", {"a.qvm", "-h"}, Action::Help, "a.qvm", ""},
                    // Qt's own options stay plain arguments, for Qt to take out later.
                    ParseCase{"QtOptionIsPlain",
                              {"-platform", "offscreen", "a.qvm"},
                              Action::Run,
                              "-platform offscreen a.qvm",
                              ""},
                    ParseCase{"ShortHelpAfterDoubleDashIsAPath", {"--", "-h"}, Action::Run, "-h", ""},
                    ParseCase{"HelpBeatsVersion", {"--version", "--help"}, Action::Help, "", ""},
                    ParseCase{"VersionAfterAPath", {"a.qvm", "--version"}, Action::Version, "a.qvm", ""},
                    ParseCase{"UnknownOption", {"--frobnicate"}, Action::Error, "", ""},
                    ParseCase{"UnknownOptionBesideAPath", {"a.qvm", "--x=1"}, Action::Error, "", ""},
                    ParseCase{"ValueOnAPlainOption", {"--help=yes"}, Action::Error, "", ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, AnUnknownOptionIsNamedInTheError) {
  CommandLine line = ParseCommandLine({"form.qvm", "--frobnicate=3"});
  EXPECT_NE(line.error.find("--frobnicate"), std::string::npos) << line.error;
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheProduct) {
  const std::string usage = UsageText("quorvane");
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  EXPECT_EQ(usage.rfind("Usage: quorvane ", 0), 0u) << usage;
  for (const CommandLineOption& option : CommandLineOptions())
    EXPECT_NE(usage.find(std::string(option.name)), std::string::npos) << option.name;
  // The newline and the blanks pin the entry to the start of its own line, with both spellings
  // together.
  EXPECT_NE(usage.find("\n  -h, --help "), std::string::npos) << usage;
  EXPECT_EQ(VersionText().rfind("Quorvane ", 0), 0u) << VersionText();
}

}  // namespace
}  // namespace qv::test
