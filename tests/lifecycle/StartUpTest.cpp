/*
 * Runs StartUp on files written to a temporary folder, with a fake user interface that records
 * messages, window calls and sleeps. One group of tests covers refusals: a single message, a
 * failure exit code and nothing after the end. Another covers the normal path, from the splash
 * window to the state of page 1, along with pictures, font size and the choice between the
 * settings file and a form named on the command line. The rest feed in damaged or huge scripts and
 * check the extra lines and status bar notes that tell a form's author what to mend. Files and the
 * command line must be in place before StartUp is called, since it does its reading then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

#include "events/Events.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "lifecycle/PageOne.h"
#include "model/CommandLine.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

// The first line of the message only; the lines that follow it, with the path and the way to
// restore the file, are checked in AMissingSettingsFileIsNamedWithTheWayBack.
const std::string kMissingSettings = "Sorry, but this application is missing a script file.";
// The file to mend is named in full; a table row cannot know the folder yet, so it
// writes SETTINGS or FORM where the settings file's or the form's path goes.
constexpr const char* kSettingsMark = "SETTINGS";
// WithPaths searches with case, so "FormTitle" or "form script" in a message is not taken for this
// mark. Message text with FORM in capitals ahead of the mark would be replaced by mistake.
constexpr const char* kFormMark = "FORM";
// The wording for the header keys FormTitle, PageBitmap and TitleBitmap, which are tested before a
// window is shown. The ending is chosen by comparing pointers, not text, so callers must pass
// kSettingsMark or kFormMark themselves and not a literal with the same letters.
std::string MissingScriptKey(const std::string& key, const char* file = kSettingsMark) {
  return "Sorry, but this application's script is missing the " + key +
         " parameter.  Add it to the [Script] section of " + file +
         (file == kSettingsMark ? " to repair this installation." : ".");
}
// Differs from MissingScriptKey by saying "script file": this is the wording for TotalPages and
// Alias, which are tested once the windows are up. The same pointer comparison picks the ending.
std::string MissingScriptFileKey(const std::string& key, const char* file = kSettingsMark) {
  return "Sorry, but this application's script file is missing the " + key +
         " parameter.  Add it to the [Script] section of " + file +
         (file == kSettingsMark ? " to repair this installation." : ".");
}
// Replaces the first occurrence of each mark with the full path in this test's folder. A message
// without marks, such as kMissingSettings, comes back unchanged.
std::string WithPaths(std::string message, const TestProgram& t) {
  for (auto [mark, file] : {std::pair{kSettingsMark, "QUORVANE.INI"}, std::pair{kFormMark, "form.qvm"}})
    if (size_t at = message.find(mark); at != std::string::npos)
      message.replace(at, std::string_view(mark).size(), t.folder.File(file));
  return message;
}

// rfind with position 0 can match only at the start of the string, so this is a prefix test:
// "show:Splash" and "show:Main" both count.
bool ShownAnyWindow(const FakeUi& ui) {
  return std::any_of(ui.events.begin(), ui.events.end(),
                     [](const std::string& e) { return e.rfind("show:", 0) == 0; });
}

// ---- Conditions under which start-up refuses to run ----

struct Refusal {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  // An empty string is a different case from no value: it writes a file of zero bytes. Both are
  // refused with the same message.
  std::optional<std::string> settings;  // QUORVANE.INI bytes; nothing: no file
  // When set, it is written as form.qvm and its path becomes the command line; otherwise the
  // command line stays empty.
  std::optional<std::string> script;    // a form script named on the command line
  std::string message;
  bool windowsShown;  // the TotalPages and Alias tests come after the windows
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of
// dumping the struct's bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// The rows and script makers below cut this text by position, so its start must not change:
// "[Script]" with its line end is 10 characters and "FormTitle=T" with its line end another 13.
// Thus substr(10) drops the section header and substr(23) drops the title as well.
const std::string kCompleteScript =
    FormScript().Section().Title("T").Pictures("p.png", "t.png").Pages(2).Alias("desk");

class StartUpRefusal : public testing::TestWithParam<Refusal> {};

// Several rows lack more than one key. Comparing with a vector of exactly one message proves that
// StartUp stops at the first fault instead of reporting the others too.
TEST_P(StartUpRefusal, ShowsOnlyTheFirstMessageAndEnds) {
  const Refusal& c = GetParam();
  TestProgram t;
  if (c.settings) t.folder.Write("QUORVANE.INI", *c.settings);
  if (c.script) t.program.commandLine = t.folder.Write("form.qvm", *c.script);

  StartUp(t.program);

  // FirstLines cuts off what the program adds below the sentence, such as the checker's finding,
  // so the table need not repeat it.
  EXPECT_EQ(FirstLines(t.ui.messages), std::vector<std::string>{WithPaths(c.message, t)});
  EXPECT_TRUE(t.program.ended);
  EXPECT_TRUE(t.ui.ended);
  EXPECT_EQ(t.program.exitCode, kFailureExitCode);
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // recorded.
  ASSERT_FALSE(t.ui.events.empty());
  EXPECT_EQ(t.ui.events.back(), "end");  // nothing runs after the end
  EXPECT_EQ(ShownAnyWindow(t.ui), c.windowsShown);
}

// The rows fix the order of the tests: first the settings file, then whether a command-line file
// is a form script at all, then FormTitle, PageBitmap and TitleBitmap, then the windows, and last
// TotalPages before Alias. A command-line form may lack its pictures: the row without pictures and
// Alias gets as far as the windows and is refused for Alias. One without a title is refused
// although the settings file holds a complete script, so the default form does not fill the gap.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpRefusal,
    testing::Values(
        Refusal{"NoSettingsFile", std::nullopt, std::nullopt, kMissingSettings, false},
        Refusal{"NoSettingsFileWithCommandLineScript", std::nullopt, kCompleteScript, kMissingSettings,
                false},
        Refusal{"EmptySettingsFile", std::string(), std::nullopt, kMissingSettings, false},
        Refusal{"EmptySettingsFileWithCommandLineScript", std::string(), kCompleteScript, kMissingSettings,
                false},
        Refusal{"NoScriptSection", "[Settings]\r\nFontSize=10\r\n", std::nullopt,
                MissingScriptKey("FormTitle"), false},
        Refusal{"NoHeaderKeysAtAll", "[Script]\r\nTotalPages=2\r\nAlias=a\r\n", std::nullopt,
                MissingScriptKey("FormTitle"), false},
        Refusal{"EmptyFormTitle", "[Script]\r\nFormTitle=   \r\nPageBitmap=p\r\nTitleBitmap=t\r\n",
                std::nullopt, MissingScriptKey("FormTitle"), false},
        Refusal{"NoPageBitmap", "[Script]\r\nFormTitle=T\r\nTitleBitmap=t\r\n", std::nullopt,
                MissingScriptKey("PageBitmap"), false},
        Refusal{"NoPageBitmapNorTitleBitmap", "[Script]\r\nFormTitle=T\r\n", std::nullopt,
                MissingScriptKey("PageBitmap"), false},
        Refusal{"NoTitleBitmap", "[Script]\r\nFormTitle=T\r\nPageBitmap=p\r\n", std::nullopt,
                MissingScriptKey("TitleBitmap"), false},
        Refusal{"CommandLineScriptWithoutTitle", "[Script]\r\n" + kCompleteScript.substr(10),
                "[Script]\r\nPageBitmap=p\r\nTitleBitmap=t\r\nTotalPages=2\r\n",
                MissingScriptKey("FormTitle", kFormMark), false},
        Refusal{"CommandLineScriptWithoutPicturesNorAlias", "[Script]\r\n",
                "[Script]\r\nFormTitle=T\r\nTotalPages=2\r\n", MissingScriptFileKey("Alias", kFormMark),
                true},
        Refusal{"CommandLineFileThatIsNoFormScript", "[Script]\r\n", "[Mail]\r\nTransport=SMTP\r\n",
                "Sorry, but FORM is not a Quorvane form script.", false},
        Refusal{"NoTotalPages", "[Script]\r\nFormTitle=T\r\nPageBitmap=p\r\nTitleBitmap=t\r\nAlias=a\r\n",
                std::nullopt, MissingScriptFileKey("TotalPages"), true},
        Refusal{"NoTotalPagesNorAlias", "[Script]\r\nFormTitle=T\r\nPageBitmap=p\r\nTitleBitmap=t\r\n",
                std::nullopt, MissingScriptFileKey("TotalPages"), true},
        Refusal{"NoAlias", "[Script]\r\nFormTitle=T\r\nPageBitmap=p\r\nTitleBitmap=t\r\nTotalPages=2\r\n",
                std::nullopt, MissingScriptFileKey("Alias"), true}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The settings file holds a good form, yet the program ends instead of falling back to it. The
// relative name is resolved against the current folder, so the test moves there and expects the
// full path in the message.
TEST(StartUp, CommandLineNamingNoFileSaysItCannotBeOpened) {
  TestProgram t;
  WriteServiceForm(t);
  const std::string cwd = std::filesystem::current_path().string();
  std::filesystem::current_path(t.folder.path());
  t.program.commandLine = "Reqest.qvm";  // as a shell in that folder hands it over
  StartUp(t.program);
  // The current folder belongs to the whole process; it is put back before the temporary folder
  // goes away and before other tests run.
  std::filesystem::current_path(cwd);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{"Cannot open " + t.folder.File("Reqest.qvm") +
                                                    ": No such file or directory."});
  EXPECT_TRUE(t.program.ended);
  EXPECT_EQ(t.program.exitCode, kFailureExitCode);
  EXPECT_FALSE(ShownAnyWindow(t.ui));
}

// A double-click on a form runs the program with the form's path: the form is
// taken as Open Form takes it, and pictures it lacks leave the built-in ones.
struct PicturelessForm {
  const char* name;
  // Placed between the FormTitle and TotalPages lines, so text that is not empty must end with its
  // own line break.
  std::string pictureLines;
};
void PrintTo(const PicturelessForm& c, std::ostream* os) { *os << c.name; }

class StartUpFormFromFile : public testing::TestWithParam<PicturelessForm> {};

// page.png and title.png exist beside the settings file, while the form sits in the forms
// subfolder. The row that names exactly these files would therefore show a picture if the lookup
// used the settings folder, or if the default form's keys filled in for the form's own.
TEST_P(StartUpFormFromFile, StartsOnTheBuiltInPictures) {
  TestProgram t;
  t.WriteSettings(kServiceForm);  // the default form's pictures must not stand in
  t.folder.Write("page.png", "page picture");
  t.folder.Write("title.png", "title picture");
  t.program.commandLine =
      t.folder.Write("forms/request.qvm", "[Script]\r\nFormTitle=Request\r\n" + GetParam().pictureLines +
                                              "TotalPages=2\r\nAlias=desk\r\nI1=Hello\r\n");
  StartUp(t.program);

  // The streamed part is evaluated only when the check fails, which means there is at least one
  // message to index.
  EXPECT_TRUE(t.ui.messages.empty()) << t.ui.messages[0];
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.mainWindow.caption, "Request");
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, "");
  EXPECT_EQ(t.program.splashWindow[SplashControl::TitlePicture].picture, "");
  EXPECT_TRUE(t.program.mainWindow.visible);
  EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Hello");
  // The checker warns of the pictures, and a warning is no problem to point at.
  EXPECT_EQ(t.program.formNote, "");
}

// The four ways to have no usable picture: no key, a key that is empty or blank, one key with a
// file that does not exist, and both keys naming files that are not in the form's folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpFormFromFile,
    testing::Values(PicturelessForm{"NoPictureKeys", ""},
                    PicturelessForm{"EmptyPictureKeys", "PageBitmap=\r\nTitleBitmap=  \r\n"},
                    PicturelessForm{"OnlyATitlePicture", "TitleBitmap=missing.png\r\n"},
                    PicturelessForm{"PictureFilesThatAreNotThere",
                                    "PageBitmap=page.png\r\nTitleBitmap=title.png\r\n"}),
    [](const testing::TestParamInfo<PicturelessForm>& info) { return std::string(info.param.name); });

// ---- The way through ----

// Notes the windows' state at each call the splash sequence makes.
class SequenceUi : public FakeUi {
 public:
  // Not owned. It must be set before StartUp runs, because Note reads both windows through it.
  Program* program = nullptr;
  std::vector<std::string> states;
  // Adds one line per call, the event's text followed by the state of both windows, for example
  // "sleep:1500 main:hidden,disabled splash:loaded,shown".
  void Note(const std::string& what) {
    const Window& main = program->mainWindow;
    const Window& splash = program->splashWindow;
    states.push_back(what + " main:" + (main.visible ? "shown" : "hidden") + "," +
                     (main.enabled ? "enabled" : "disabled") + " splash:" +
                     (splash.loaded ? "loaded" : "gone") + "," + (splash.visible ? "shown" : "hidden"));
  }
  // The base call comes first in this and the other overrides: it records the event that
  // events.back() then names, and Note sees the windows as the call left them. The other way
  // round, Note would label the state with the previous event.
  void ShowWindow(WindowId window, bool modal) override {
    FakeUi::ShowWindow(window, modal);
    Note(events.back());
  }
  void Sleep(int ms) override {
    FakeUi::Sleep(ms);
    Note(events.back());
  }
  void UnloadWindow(WindowId window) override {
    FakeUi::UnloadWindow(window);
    Note(events.back());
  }
  void SetOwnerToMain(WindowId window) override {
    FakeUi::SetOwnerToMain(window);
    Note(events.back());
  }
  void FocusMainWindow() override {
    FakeUi::FocusMainWindow();
    Note(events.back());
  }
};

// The main window is disabled from the time the splash gets its owner until the splash is
// unloaded, and is enabled again before it takes the focus. It is first shown after the sleep of
// 1500 ms, with the splash still up.
TEST(StartUp, SplashComesAloneThenTheMainWindow) {
  TestProgram t;
  WriteServiceForm(t);
  SequenceUi ui;
  ui.program = &t.program;
  // From here on the program talks to this object, so the messages are checked on ui and not on
  // t.ui.
  t.program.ui = &ui;

  StartUp(t.program);

  // The extra parentheses keep the preprocessor from splitting the braced list at its commas into
  // several macro arguments.
  EXPECT_EQ(ui.states, (std::vector<std::string>{
                           "show:Splash main:hidden,enabled splash:loaded,shown",
                           "owner:Splash main:hidden,disabled splash:loaded,shown",
                           "sleep:1500 main:hidden,disabled splash:loaded,shown",
                           "show:Main main:shown,disabled splash:loaded,shown",
                           "unload:Splash main:shown,disabled splash:gone,hidden",
                           "focus:Main main:shown,enabled splash:gone,hidden",
                       }));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
}

TEST(StartUp, LeavesTheWelcomeState) {
  TestProgram t;
  WriteServiceForm(t);
  // A value from an earlier run, which start-up must clear; the last two checks look for it in the
  // file and through ReadScratch.
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=left over\r\n");
  // With no form on the command line this name has to be emptied, or the program would go on
  // pointing at a form it did not read.
  t.program.scriptFile = "stale.qvm";
  // A static local can be used in the lambda without a capture. It outlives the test, so it is set
  // to zero here in case the test is repeated in the same process.
  static int versionReads;
  versionReads = 0;
  t.program.versionReader = [] {
    ++versionReads;
    return VersionInfo{};
  };

  StartUp(t.program);

  const Window& main = t.program.mainWindow;
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.scriptFile, "");
  EXPECT_EQ(main.caption, "Service Request");
  EXPECT_EQ(main[MainControl::PagePicture].picture, t.folder.File("page.png"));
  EXPECT_EQ(t.program.splashWindow[SplashControl::TitlePicture].picture, t.folder.File("title.png"));
  EXPECT_EQ(main[MainControl::AboutMenu].caption, "&About Quorvane...");
  EXPECT_EQ(versionReads, 0);  // the About box reads it when first shown
  EXPECT_TRUE(main.visible);
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(t.program.splashWindow.loaded);
  // Centred on the whole screen.
  EXPECT_DOUBLE_EQ(main.left, t.ui.screen.width / 2 - main.width / 2);
  EXPECT_DOUBLE_EQ(main.top, t.ui.screen.height / 2 - main.height / 2);
  EXPECT_DOUBLE_EQ(t.program.splashWindow.left, t.ui.screen.width / 2 - 351.0 / 2);
  EXPECT_DOUBLE_EQ(t.program.splashWindow.top, t.ui.screen.height / 2 - 166.0 / 2);

  EXPECT_EQ(t.program.currentPage, 1);
  EXPECT_EQ(t.program.pageCount, 3);
  EXPECT_EQ(main[MainControl::Instruction].caption, "Welcome. Press Next to begin.");
  // Page 1 shows an instruction only, so none of the field groups may be visible.
  for (MainControl frame : {MainControl::NotesGroup, MainControl::EditGroup, MainControl::OptionGroup,
                            MainControl::CheckGroup, MainControl::ListGroup, MainControl::EditListGroup})
    EXPECT_FALSE(main[frame].visible) << frame;
  EXPECT_FALSE(main[MainControl::BackButton].enabled);
  EXPECT_TRUE(main[MainControl::NextButton].enabled);
  EXPECT_EQ(main[MainControl::NextButton].caption, "Next >");
  EXPECT_EQ(main[MainControl::Notes].maxLength, 3072);
  EXPECT_EQ(t.program.fileDialog.Flags, 2099206);
  // The scratch store exists and is empty.
  EXPECT_TRUE(std::filesystem::is_regular_file(t.folder.File("SCRATCH1.TXT")));
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "");
}

// The load event must lead to the same start as calling StartUp directly; the caption and page
// number are enough to show that it ran.
TEST(StartUp, RunsFromTheMainWindowsLoadEvent) {
  TestProgram t;
  WriteServiceForm(t);
  OnMainLoad(t.program);
  EXPECT_EQ(t.program.mainWindow.caption, "Service Request");
  EXPECT_EQ(t.program.currentPage, 1);
}

// The settings file has no [Script] section, which would be refused if the form were read from it.
// It only has to exist with some content, since every key comes from the form named on the command
// line.
TEST(StartUp, CommandLineScriptGivesTheKeysWhileTheSettingsFileIsOnlyTested) {
  TestProgram t;
  t.folder.Write("QUORVANE.INI", "[Settings]\r\nFontSize=9\r\n");
  t.folder.Write("sub/pics/p.png", "picture");
  t.program.commandLine =
      t.folder.Write("sub/form.qvm",
                     "[Script]\r\nFormTitle=From the command line\r\nPageBitmap=pics\\p.png\r\n"
                     "TitleBitmap=missing.png\r\nTotalPages=2.6\r\nAlias=desk\r\nI1=Hello\r\n");

  StartUp(t.program);

  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.mainWindow.caption, "From the command line");
  // A Windows-style relative picture path is taken against the script's folder.
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, t.folder.File("sub/pics/p.png"));
  // The title picture is named but does not exist in the script's folder, so nothing is set and no
  // message appears.
  EXPECT_EQ(t.program.splashWindow[SplashControl::TitlePicture].picture, "");
  // TotalPages=2.6 gives 3 pages, so the fraction is not simply cut off.
  EXPECT_EQ(t.program.pageCount, 3);
  EXPECT_EQ(t.program.mainWindow[MainControl::Instruction].caption, "Hello");
}

// Covers an absolute Windows path and a relative name with no file behind it. Both keys are
// present, so start-up passes its test for them; whether the files can be used is a separate
// matter that does not stop the program.
TEST(StartUp, PicturesThatCannotBeLoadedGiveNoMessage) {
  TestProgram t;
  t.WriteSettings(
      FormScript().Title("T").Pictures("C:\\FORMS\\PAGE.BMP", "nothing.png").Pages(2).Alias("a").Text());
  StartUp(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, "");       // only the teal background
  EXPECT_EQ(t.program.splashWindow[SplashControl::TitlePicture].picture, "");  // the built-in picture stays
  EXPECT_TRUE(t.program.mainWindow.visible);
}

TEST(StartUp, PictureFilesThatExistButDoNotLoadAreKeptOut) {
  TestProgram t;
  WriteServiceForm(t);
  // The files exist this time, but the user interface reports that they cannot be loaded. An
  // existing path is therefore not enough for the picture property to be set.
  t.ui.picturesLoad = false;
  StartUp(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, "");
  EXPECT_EQ(t.program.splashWindow[SplashControl::TitlePicture].picture, "");
}

struct FontCase {
  // A null pointer leaves the key out, whereas an empty string writes "FontSize=" with nothing
  // after it.
  const char* setting;  // nullptr: no FontSize key
  double size;
};
// Streaming a null character pointer is undefined, hence the substitute text.
void PrintTo(const FontCase& c, std::ostream* os) {
  *os << (c.setting ? c.setting : "no FontSize") << " gives " << c.size;
}

class StartUpFontSize : public testing::TestWithParam<FontCase> {};

// A size outside the range is replaced by 8 and not moved to the nearest limit: 5.9 does not
// become 6, nor 24.5 become 24. Text after the number is ignored, so "10.5 points" gives 10.5,
// while "large" and an empty value hold no number and give 8.
TEST_P(StartUpFontSize, AppliesTheLeadingNumberWithinSixToTwentyFourOrElseEight) {
  TestProgram t;
  std::string extra = "[Settings]\r\n";
  // Building a std::string from a null pointer is undefined, so the row without a key must skip
  // this line.
  if (GetParam().setting) extra += "FontSize=" + std::string(GetParam().setting) + "\r\n";
  t.WriteSettings(kServiceForm, extra);
  StartUp(t.program);
  // A sample of different kinds of control, since the size has to reach all of them and not just
  // the entry fields.
  for (MainControl name : {MainControl::Edit1, MainControl::Instruction, MainControl::NextButton,
                           MainControl::PagePicture, MainControl::Notes, MainControl::List2})
    EXPECT_DOUBLE_EQ(t.program.mainWindow[name].fontSize, GetParam().size) << name;
}

// The limits 6 and 24 are accepted as they are, and 5.9 and 24.5 test the values just beyond them.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpFontSize,
                         testing::Values(FontCase{"12", 12}, FontCase{"10.5 points", 10.5},
                                         FontCase{nullptr, 8}, FontCase{"", 8}, FontCase{"large", 8},
                                         FontCase{"0", 8}, FontCase{"6", 6}, FontCase{"24", 24},
                                         FontCase{"5.9", 8}, FontCase{"24.5", 8}, FontCase{"0.4", 8},
                                         FontCase{"1e9", 8}, FontCase{"-11", 8}),
                         [](const testing::TestParamInfo<FontCase>& info) {
                           if (!info.param.setting) return std::string("NoKey");
                           // Test names may hold only letters, digits and underscores, so a minus
                           // becomes M and other characters become an underscore. The row's index
                           // keeps names apart that would otherwise come out alike: "10.5 points"
                           // is Setting_10_5_points_1 and "-11" is Setting_M11_12.
                           std::string name = "Setting_";
                           for (const char* p = info.param.setting; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p
                                     : *p == '-'                                  ? 'M'
                                                                                  : '_';
                           return name + "_" + std::to_string(info.index);
                         });

// ---- Bad input as the form script ----

struct BadScript {
  const char* name;
  // A function and not a string, so texts of many megabytes are built when their test runs and not
  // held in the table.
  std::string (*make)();
  // Whether a title can be read from the script, which decides the expected outcome: true means
  // the program starts, false that the file is refused as no form script.
  bool hasTitle;
};
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

// Yields the same 64 KiB on every run, so a failure can be repeated. The first byte is zero, which
// also tests a reader that would stop at a null character. The largest product, 65535 * 7919, is
// about 519 million and fits in a 32-bit int.
std::string BinaryScript() {
  std::string bytes;
  for (int i = 0; i < 64 * 1024; ++i) bytes.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
  return bytes;
}
// Has the section header, but its one line of 10 MiB contains no equals sign and so gives no key;
// the header alone does not make it a form script.
std::string HugeLineScript() { return "[Script]\r\n" + std::string(10 * 1024 * 1024, 'x') + "\r\n"; }
// The long value belongs to a key the form does not use, and the complete script's keys follow in
// the same section. They must still be found after 10 MiB of other text.
std::string HugeLineBeforeTheKeys() {
  return "[Script]\r\nJunk=" + std::string(10 * 1024 * 1024, 'y') + "\r\n" + kCompleteScript.substr(10);
}
// Replaces the short title by one of 10 MiB: substr(23) skips both the header and the original
// FormTitle line, so the title is not given twice.
std::string HugeTitle() {
  return "[Script]\r\nFormTitle=" + std::string(10 * 1024 * 1024, 't') + "\r\n" + kCompleteScript.substr(23);
}
// A well-formed file of 100,000 sections, none of them called [Script], so it is refused for what
// it lacks and not for its syntax.
std::string ManySections() {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "[Section" + std::to_string(i) + "]\r\nKey=value\r\n";
  return text;
}
// Puts the form's section after all the others, so a reader that gave up early would report that
// this is no form script.
std::string ManySectionsThenTheScript() { return ManySections() + kCompleteScript; }
// Three kinds of broken UTF-8 in the title: a lead byte followed by a space, the bytes FF and FE,
// which UTF-8 does not use, and the lead byte C3 followed by an opening parenthesis.
std::string InvalidUtf8() {
  return "[Script]\r\nFormTitle=Caf\xe9 \xff\xfe\xc3\x28\r\nPageBitmap=p\r\nTitleBitmap=t\r\n"
         "TotalPages=2\r\nAlias=a\r\n";
}

class StartUpBadScript : public testing::TestWithParam<BadScript> {};

// The settings file has content but no form, so whatever appears must come from bad.qvm.
TEST_P(StartUpBadScript, NeverCrashesAndSaysWhatIsWrong) {
  TestProgram t;
  t.folder.Write("QUORVANE.INI", "[Settings]\r\n");
  t.program.commandLine = t.folder.Write("bad.qvm", GetParam().make());

  StartUp(t.program);

  if (GetParam().hasTitle) {
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_FALSE(t.program.ended);
    EXPECT_FALSE(t.program.mainWindow.caption.empty());
    // The title of 10 MiB has to be cut before it becomes the caption; the other rows that start
    // are far below this limit.
    EXPECT_LE(CharCount(t.program.mainWindow.caption), 3071u);
    EXPECT_EQ(t.program.currentPage, 1);
  } else {
    // No key of a form script can be read from it at all.
    EXPECT_EQ(FirstLines(t.ui.messages), std::vector<std::string>{"Sorry, but " + t.folder.File("bad.qvm") +
                                                                  " is not a Quorvane form script."});
    EXPECT_TRUE(t.program.ended);
  }
}

// The three rows expected to fail contain no usable form key. The others hold a complete script
// behind or around the damage, and must start in spite of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpBadScript,
    testing::Values(BadScript{"Binary", BinaryScript, false},
                    BadScript{"TenMegabyteLine", HugeLineScript, false},
                    BadScript{"TenMegabyteLineBeforeTheKeys", HugeLineBeforeTheKeys, true},
                    BadScript{"TenMegabyteTitle", HugeTitle, true},
                    BadScript{"HundredThousandSections", ManySections, false},
                    BadScript{"HundredThousandSectionsThenTheScript", ManySectionsThenTheScript, true},
                    BadScript{"InvalidUtf8", InvalidUtf8, true}),
    [](const testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

// In UTF-8 the byte E9 opens a three-byte sequence, but here a space, an s or the line end
// follows, so the text is not valid. Read as Windows-1252 it is an e with an acute accent, which
// the caption holds as the UTF-8 bytes C3 A9.
TEST(StartUp, InvalidUtf8TitleIsReadAsWindows1252) {
  TestProgram t;
  t.folder.Write("QUORVANE.INI",
                 "[Script]\r\nFormTitle=Caf\xe9 R\xe9sum\xe9\r\nPageBitmap=p\r\n"
                 "TitleBitmap=t\r\nTotalPages=2\r\nAlias=a\r\n");
  StartUp(t.program);
  EXPECT_EQ(t.program.mainWindow.caption, "Caf\xc3\xa9 R\xc3\xa9sum\xc3\xa9");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// ---- What a refused form script's message adds for its author ----

TEST(StartUpMessage, NamesTheScriptAndTheLineTheCheckerBlames) {
  TestProgram t;
  t.WriteSettings("");
  t.program.commandLine =
      t.folder.Write("first.qvm",
                     "[Script]\nFormTitle=Service Request\nTotalPage=3\nPageBitmap=p.png\nTitleBitmap=t.png\n"
                     "Alias=Service Desk\n");
  StartUp(t.program);
  EXPECT_EQ(t.ui.messages,
            std::vector<std::string>{
                "Sorry, but this application's script file is missing the TotalPages parameter.  Add it to "
                "the [Script] section of " +
                t.folder.File("first.qvm") +
                ".\nfirst.qvm:3: TotalPage is not a known key; did you mean TotalPages?"});
}

TEST(StartUpMessage, TheDefaultFormWithoutItsPictureNamesTheSettingsFile) {
  TestProgram t;
  t.WriteSettings(
      "FormTitle=T\r\nPageBitmp=page.png\r\nTitleBitmap=title.png\r\nTotalPages=2\r\nAlias=a\r\n");
  StartUp(t.program);
  EXPECT_EQ(t.ui.messages, std::vector<std::string>{
                               "Sorry, but this application's script is missing the PageBitmap parameter.  "
                               "Add it to the [Script] section of " +
                               t.folder.File("QUORVANE.INI") +
                               " to repair this installation.\nQUORVANE.INI:3: PageBitmp is not a known "
                               "key; did you mean PageBitmap?"});
}

TEST(StartUpMessage, AMissingSettingsFileIsNamedWithTheWayBack) {
  // Installed under a prefix of its own, with no form of the user's: the shipped
  // form is what is missing, found from the program's folder.
  TestProgram t;
  // From opt/bin the shipped file is looked for in opt/share/quorvane. This folder is never
  // created here, so the path in the message shows where the program looked.
  t.program.programFolder = t.folder.File("opt/bin");
  t.program.folders = ChooseProgramFolders(t.program.programFolder);
  // The user's file exists and has content, but no [Script] section, so it supplies no form and is
  // not the file the message blames.
  t.program.folders.settings = t.folder.File("config");
  // Without administrator folders the search cannot find a form installed on the machine that runs
  // the test.
  t.program.folders.administrator.clear();
  t.folder.Write("config/QUORVANE.INI", "[Settings]\r\nFontSize=11\r\n");
  StartUp(t.program);
  EXPECT_EQ(t.ui.messages,
            std::vector<std::string>{"Sorry, but this application is missing a script file.\n" +
                                     t.folder.File("opt/share/quorvane/QUORVANE.INI") +
                                     " is missing or empty.\nTo restore the default, reinstall "
                                     "Quorvane."});

  // With no shipped copy to be found, reinstalling is the way back.
  TestProgram bare;
  StartUp(bare.program);
  EXPECT_EQ(bare.ui.messages,
            std::vector<std::string>{"Sorry, but this application is missing a script file.\n" +
                                     bare.folder.File("QUORVANE.INI") +
                                     " is missing or empty.\nTo restore the default, reinstall "
                                     "Quorvane."});
}

// Unlike a lacking key, an error the form can live with does not stop the start. The note gives
// the command to run with the full path of the file, and not the error itself as a reload does.
TEST(StartUpMessage, AFormThatOpensDespiteErrorsSaysSoInTheStatusBar) {
  TestProgram t;
  WriteServiceForm(t);
  // Writes the settings file again with a key for page 9 of a form that has three pages; the
  // pictures from WriteServiceForm stay in place.
  t.WriteSettings(std::string(kServiceForm) + "F9FIELD=EDITS, Beyond the last page\r\n");
  StartUp(t.program);
  ASSERT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.formNote,
            "This form has problems: run quorvane --check " + t.folder.File("QUORVANE.INI"));
  EXPECT_THAT(t.program.mainWindow[MainControl::StatusBar].caption, ::testing::EndsWith(t.program.formNote));
  EXPECT_TRUE(t.ui.messages.empty());

  // Pictures that are no pictures are passed over when the form starts: warnings only.
  TestProgram clean;
  WriteServiceForm(clean);
  StartUp(clean.program);
  EXPECT_EQ(clean.program.formNote, "");
  EXPECT_THAT(clean.program.mainWindow[MainControl::StatusBar].caption,
              ::testing::Not(::testing::HasSubstr("problems")));
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// A fresh install: the form is read from the shipped settings file, with its
// pictures beside it. The program shows them, and the checker finds no problem.
TEST(StartUpInstalled, TheBundledFormShowsItsPicturesAndHasNoProblems) {
  TempFolder root;
  const std::string shipped = root.File("usr/share/quorvane");
  std::filesystem::create_directories(shipped);
  std::filesystem::create_directories(root.File("usr/bin"));
  // Copies the real example files from the source tree, so a mistake made in the shipped form
  // itself makes this test fail.
  for (const char* file : {"QUORVANE.INI", "page.png", "title.png"})
    std::filesystem::copy_file(std::string(QUORVANE_SOURCE_DIR) + "/examples/" + file, shipped + "/" + file);
  TestProgram t;
  t.program.programFolder = root.File("usr/bin");
  // Answers for the environment: HOME leads into the temporary folder and other variables count as
  // unset. The string is static because the returned pointer must stay valid after the lambda has
  // returned.
  t.program.folders = ChooseProgramFolders(t.program.programFolder, [&](const char* name) -> const char* {
    static std::string home;
    home = root.File("home");
    return std::string_view(name) == "HOME" ? home.c_str() : nullptr;
  });
  t.program.folders.administrator = {root.File("etc/xdg/quorvane")};  // none: the machine's own is not read
  // Both are conditions for the rest: the folders must be those of an installed program, and they
  // must be prepared before StartUp uses them.
  ASSERT_FALSE(t.program.folders.portable);
  ASSERT_TRUE(PrepareProgramFolders(t.program.folders));

  StartUp(t.program);

  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.mainWindow[MainControl::PagePicture].picture, shipped + "/page.png");
  EXPECT_EQ(t.program.splashWindow[SplashControl::TitlePicture].picture, shipped + "/title.png");
  EXPECT_EQ(t.program.formNote, "");
  EXPECT_THAT(t.program.mainWindow[MainControl::StatusBar].caption,
              ::testing::Not(::testing::HasSubstr("problems")));
}

// A large form is checked while the window goes on answering: the check runs as long
// work, and its verdict still reaches the status bar; a small one is checked at once.
TEST(StartUpMessage, ALargeFormIsCheckedAsLongWorkAndStillSaysItsProblems) {
  TestProgram t;
  WriteServiceForm(t);
  // Comment lines add size without adding findings. The loop runs up to the program's own
  // constant, so the form stays above the limit if that value is changed.
  std::string padding;
  while (padding.size() < lifecycle::kLargeFormBytes)
    padding += "; a comment line that makes the form large\r\n";
  // The faulty key comes after the padding, so the note appears only if the check has worked
  // through to the end of the file.
  t.WriteSettings(std::string(kServiceForm) + padding + "F9FIELD=EDITS, Beyond the last page\r\n");
  StartUp(t.program);
  ASSERT_FALSE(t.program.ended);
  // Exactly one blocking run: the check is the only step of this start that is carried out as long
  // work.
  EXPECT_EQ(t.ui.blockingRuns, 1);
  EXPECT_EQ(t.program.formNote,
            "This form has problems: run quorvane --check " + t.folder.File("QUORVANE.INI"));
  // Long work must leave no trace in the windows: progress closed, and the main window ready for
  // input again.
  EXPECT_FALSE(t.program.progressWindow.visible) << "the progress window stays open after the check";
  EXPECT_TRUE(t.program.mainWindow.enabled);

  // The same form without the padding is checked directly, which shows that the size alone makes
  // the difference.
  TestProgram small;
  WriteServiceForm(small);
  StartUp(small.program);
  EXPECT_EQ(small.ui.blockingRuns, 0);
}

}  // namespace
}  // namespace qv::test
