/*
 * Runs the About box against a fake user interface that records what is shown and hidden.
 * ShowAbout takes its texts from the reader in program.versionReader on the first showing, and a
 * later showing keeps the texts and the position the box already has. The fake readers share the
 * counter versionReads, which the fixture sets back before a test starts, so a repeated read shows
 * even where the captions look right. AboutOk ends a showing by hiding the window, which stays
 * loaded for the next one.
 */
#include <gtest/gtest.h>

#include "Version.h"
#include "events/Events.h"
#include "model/CommandLine.h"
#include "shell/About.h"
#include "support/TestProgram.h"

namespace qv {
namespace {

int versionReads = 0;  // how often the program read its version

VersionInfo FakeVersion() {
  ++versionReads;
  return {"Quorvane", "Copyright (C) 2026 Example", "A form wizard.", "1.0.0.10"};
}

// Differs from FakeVersion in every field, so a second read would show in the captions as well as
// in the count.
VersionInfo OtherVersion() {
  ++versionReads;
  return {"Other", "Other legal", "Other description", "7.7.7.77"};
}

class AboutTest : public ::testing::Test {
 protected:
  test::TestProgram tp;
  // Both references are bound while the fixture is built, so tp has to stay declared above them.
  Program& program = tp.program;
  Window& about = tp.program.aboutWindow;
  // The counter is a global that outlives a single test; without this the counts would depend on
  // which tests ran before.
  void SetUp() override { versionReads = 0; }
};

TEST_F(AboutTest, FirstShowingLoadsTheVersionInformationAndShowsModally) {
  program.versionReader = &FakeVersion;
  // The screen size has to be in place before ShowAbout, which works out the position from it.
  tp.ui.screen = {1280, 720};
  ShowAbout(program);

  EXPECT_EQ(versionReads, 1);
  EXPECT_TRUE(program.aboutLoaded);
  EXPECT_EQ(about[AboutControl::ProductName].caption, "Quorvane");
  EXPECT_EQ(about[AboutControl::LegalCopyright].caption, "Copyright (C) 2026 Example");
  EXPECT_EQ(about[AboutControl::FileDescription].caption, "A form wizard.");
  EXPECT_EQ(about[AboutControl::Version].caption, "1.0.0.10");
  EXPECT_EQ(about[AboutControl::Icon].picture, ":/icons/quorvane.png");
  EXPECT_EQ(about.caption, "About Quorvane");
  // Only the stem is looked for, so "distribute" and "distribution" both pass and the sentence
  // around it may be reworded.
  EXPECT_NE(about[AboutControl::Comment].caption.find("distribut"), std::string::npos)
      << about[AboutControl::Comment].caption;
  // Centred on the whole screen.
  EXPECT_EQ(about.left, 1280 / 2 - about.width / 2);
  // The middle of this screen is (640, 360), and half of the box's own size is taken off each way.
  EXPECT_EQ(about.top, 720 / 2 - about.height / 2);
  EXPECT_TRUE(about.visible);
  EXPECT_EQ(tp.ui.events, std::vector<std::string>{"modal:About"});
  EXPECT_TRUE(tp.ui.messages.empty());
}

TEST_F(AboutTest, SecondShowingReadsNothingAgainAndKeepsItsTexts) {
  program.versionReader = &FakeVersion;
  // The hook runs inside the modal showing. Without it the fake returns with the box still
  // visible, as the first test expects.
  tp.ui.onModal = [&](WindowId id) {
    if (id == WindowId::About) AboutOk(program);  // the user presses OK
  };
  OnMainClick(program, MainControl::AboutMenu);
  EXPECT_FALSE(about.visible);

  // Whatever the program file now says, and wherever the box was moved to.
  program.versionReader = &OtherVersion;
  // These are set by hand so that centring the box a second time would overwrite them and be
  // noticed.
  about.left = 10;
  about.top = 20;
  OnMainClick(program, MainControl::AboutMenu);

  EXPECT_EQ(versionReads, 1);
  EXPECT_EQ(about[AboutControl::ProductName].caption, "Quorvane");
  EXPECT_EQ(about[AboutControl::Version].caption, "1.0.0.10");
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
  EXPECT_EQ(about[AboutControl::ProductName].caption, QUORVANE_PRODUCT_NAME);
  EXPECT_EQ(about[AboutControl::LegalCopyright].caption, QUORVANE_LEGAL_COPYRIGHT);
  EXPECT_EQ(about[AboutControl::FileDescription].caption, QUORVANE_FILE_DESCRIPTION);
  // The one version number of the build: the same as --version gives.
  EXPECT_EQ(about[AboutControl::Version].caption, QUORVANE_VERSION);
  EXPECT_EQ(VersionText(),
            std::string(QUORVANE_PRODUCT_NAME) + " " + about[AboutControl::Version].caption + "\n");
  EXPECT_EQ(about.caption, std::string("About ") + QUORVANE_PRODUCT_NAME);
}

TEST_F(AboutTest, MissingVersionFieldsShowAsEmptyText) {
  // A value-initialised VersionInfo has empty texts, which stand for a program built without them.
  program.versionReader = [] { return VersionInfo{}; };
  ShowAbout(program);
  EXPECT_EQ(about[AboutControl::ProductName].caption, "");
  EXPECT_EQ(about[AboutControl::LegalCopyright].caption, "");
  EXPECT_EQ(about[AboutControl::Version].caption, "");
  // The title is the fixed word and its blank followed by the product name, so an empty name
  // leaves the trailing blank.
  EXPECT_EQ(about.caption, "About ");
}

}  // namespace
}  // namespace qv
