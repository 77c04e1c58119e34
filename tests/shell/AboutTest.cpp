#include <gtest/gtest.h>

#include "Version.h"
#include "events/Events.h"
#include "shell/About.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

template <int Revision>
VersionInfo FakeVersion() {
  return {"Quorvane", "Copyright (C) 2026 Example", "A form wizard.", Revision};
}

VersionInfo OtherVersion() { return {"Other", "Other legal", "Other description", 77}; }

struct RevisionCase {
  int revision;
  const char* text;
};
void PrintTo(const RevisionCase& c, std::ostream* os) { *os << "revision " << c.revision; }

class RevisionTextTest : public ::testing::TestWithParam<RevisionCase> {};

TEST_P(RevisionTextTest, FixedOneThenAtLeastTwoDigits) {
  EXPECT_EQ(RevisionText(GetParam().revision), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Revisions, RevisionTextTest,
                         ::testing::Values(RevisionCase{0, "1.00"}, RevisionCase{5, "1.05"},
                                           RevisionCase{10, "1.10"}, RevisionCase{99, "1.99"},
                                           RevisionCase{123, "1.123"}),
                         [](const auto& info) { return "Revision" + std::to_string(info.param.revision); });

class AboutTest : public ::testing::Test {
 protected:
  test::TestProgram tp;
  Program& program = tp.program;
  Window& about = tp.program.frmAbout;
};

struct ShownRevision {
  VersionInfo (*reader)();
  const char* label;
};
void PrintTo(const ShownRevision& c, std::ostream* os) { *os << c.label; }

class AboutRevisionTest : public AboutTest, public ::testing::WithParamInterface<ShownRevision> {};

TEST_P(AboutRevisionTest, RevisionLabel) {
  program.versionReader = GetParam().reader;
  ShowAbout(program);
  EXPECT_EQ(about[AboutControl::lblAppRevision].caption, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Revisions, AboutRevisionTest,
                         ::testing::Values(ShownRevision{&FakeVersion<0>, "1.00"},
                                           ShownRevision{&FakeVersion<5>, "1.05"},
                                           ShownRevision{&FakeVersion<10>, "1.10"}),
                         [](const auto& info) { return test::RowName(info.param.label); });

TEST_F(AboutTest, FirstShowingLoadsTheVersionInformationAndShowsModally) {
  program.versionReader = &FakeVersion<10>;
  tp.ui.screen = {19200, 10800};
  ShowAbout(program);

  EXPECT_EQ(program.versionReads, 1);
  EXPECT_TRUE(program.aboutLoaded);
  EXPECT_EQ(about[AboutControl::lblProductName].caption, "Quorvane");
  EXPECT_EQ(about[AboutControl::lblLegalCopyright].caption, "Copyright (C) 2026 Example");
  EXPECT_EQ(about[AboutControl::lblFileDescription].caption, "A form wizard.");
  EXPECT_EQ(about[AboutControl::lblAppRevision].caption, "1.10");
  EXPECT_EQ(about[AboutControl::lblIcon].picture, ":/icons/quorvane.png");
  EXPECT_EQ(about.caption, "About Quorvane");
  EXPECT_NE(about[AboutControl::lblComment].caption.find("distribut"), std::string::npos)
      << about[AboutControl::lblComment].caption;
  // Centred on the whole screen.
  EXPECT_EQ(about.left, 19200 / 2 - about.width / 2);
  EXPECT_EQ(about.top, 10800 / 2 - about.height / 2);
  EXPECT_TRUE(about.visible);
  EXPECT_EQ(tp.ui.events, std::vector<std::string>{"modal:About"});
  EXPECT_TRUE(tp.ui.messages.empty());
}

TEST_F(AboutTest, SecondShowingReadsNothingAgainAndKeepsItsTexts) {
  program.versionReader = &FakeVersion<5>;
  tp.ui.onModal = [&](WindowId id) {
    if (id == WindowId::About) AboutOk(program);  // the user presses OK
  };
  OnMainClick(program, MainControl::mnuAbout);
  EXPECT_FALSE(about.visible);

  // Whatever the program file now says, and wherever the box was moved to.
  program.versionReader = &OtherVersion;
  about.left = 10;
  about.top = 20;
  OnMainClick(program, MainControl::mnuAbout);

  EXPECT_EQ(program.versionReads, 1);
  EXPECT_EQ(about[AboutControl::lblProductName].caption, "Quorvane");
  EXPECT_EQ(about[AboutControl::lblAppRevision].caption, "1.05");
  EXPECT_EQ(about.caption, "About Quorvane");
  EXPECT_EQ(about.left, 10);
  EXPECT_EQ(about.top, 20);
  EXPECT_EQ(tp.ui.events,
            (std::vector<std::string>{"modal:About", "hide:About", "modal:About", "hide:About"}));
}

TEST_F(AboutTest, OkHidesTheBox) {
  ShowAbout(program);
  AboutOk(program);
  EXPECT_FALSE(about.visible);
  EXPECT_TRUE(about.loaded) << "hidden, never unloaded";
  EXPECT_EQ(tp.ui.events.back(), "hide:About");
}

TEST_F(AboutTest, ShowsWhatTheBuildPutIntoTheProgram) {
  ShowAbout(program);  // the default reader
  EXPECT_EQ(about[AboutControl::lblProductName].caption, QUORVANE_PRODUCT_NAME);
  EXPECT_EQ(about[AboutControl::lblLegalCopyright].caption, QUORVANE_LEGAL_COPYRIGHT);
  EXPECT_EQ(about[AboutControl::lblFileDescription].caption, QUORVANE_FILE_DESCRIPTION);
  EXPECT_EQ(about[AboutControl::lblAppRevision].caption, RevisionText(QUORVANE_VERSION_REVISION));
  EXPECT_EQ(about.caption, std::string("About ") + QUORVANE_PRODUCT_NAME);
}

TEST_F(AboutTest, MissingVersionFieldsShowAsEmptyText) {
  program.versionReader = [] { return VersionInfo{}; };
  ShowAbout(program);
  EXPECT_EQ(about[AboutControl::lblProductName].caption, "");
  EXPECT_EQ(about[AboutControl::lblLegalCopyright].caption, "");
  EXPECT_EQ(about[AboutControl::lblAppRevision].caption, "1.00");
  EXPECT_EQ(about.caption, "About ");
}

}  // namespace
}  // namespace qv
