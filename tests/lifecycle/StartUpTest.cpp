#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "events/Events.h"
#include "lifecycle/FormFixtures.h"
#include "lifecycle/Lifecycle.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "store/Scratch.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

const std::string kMissingSettings = "Sorry, but this application is missing a script file.";
std::string MissingScriptKey(const std::string& key) {
  return "Sorry, but this application's script is missing the " + key +
         " parameter.  Run SETUP again to repair this installation.";
}
std::string MissingScriptFileKey(const std::string& key) {
  return "Sorry, but this application's script file is missing the " + key +
         " parameter.  Run SETUP again to repair this installation.";
}

bool ShownAnyWindow(const FakeUi& ui) {
  return std::any_of(ui.events.begin(), ui.events.end(),
                     [](const std::string& e) { return e.rfind("show:", 0) == 0; });
}

// ---- Conditions under which start-up refuses to run ----

struct Refusal {
  const char* name;
  std::optional<std::string> settings;  // QUORVANE.INI bytes; nothing: no file
  std::optional<std::string> script;    // a form script named on the command line
  std::string message;
  bool windowsShown;  // the TotalPages and Alias tests come after the windows
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

const std::string kCompleteScript =
    "[Script]\r\nFormTitle=T\r\nPageBitmap=p.png\r\nTitleBitmap=t.png\r\nTotalPages=2\r\n"
    "Alias=desk\r\n";

class StartUpRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(StartUpRefusal, ShowsOnlyTheFirstMessageAndEnds) {
  const Refusal& c = GetParam();
  TestProgram t;
  if (c.settings) t.folder.Write("QUORVANE.INI", *c.settings);
  if (c.script) t.program.commandLine = t.folder.Write("form.qvm", *c.script);

  StartUp(t.program);

  EXPECT_EQ(FirstLines(t.ui.messages), std::vector<std::string>{c.message});
  EXPECT_TRUE(t.program.ended);
  EXPECT_TRUE(t.ui.ended);
  ASSERT_FALSE(t.ui.events.empty());
  EXPECT_EQ(t.ui.events.back(), "end");  // nothing runs after the end
  EXPECT_EQ(ShownAnyWindow(t.ui), c.windowsShown);
}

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
                "[Script]\r\nPageBitmap=p\r\nTitleBitmap=t\r\n", MissingScriptKey("FormTitle"), false},
        Refusal{"NoTotalPages", "[Script]\r\nFormTitle=T\r\nPageBitmap=p\r\nTitleBitmap=t\r\nAlias=a\r\n",
                std::nullopt, MissingScriptFileKey("TotalPages"), true},
        Refusal{"NoTotalPagesNorAlias", "[Script]\r\nFormTitle=T\r\nPageBitmap=p\r\nTitleBitmap=t\r\n",
                std::nullopt, MissingScriptFileKey("TotalPages"), true},
        Refusal{"NoAlias", "[Script]\r\nFormTitle=T\r\nPageBitmap=p\r\nTitleBitmap=t\r\nTotalPages=2\r\n",
                std::nullopt, MissingScriptFileKey("Alias"), true}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(StartUp, CommandLineNamingNoFileReportsTheMissingTitle) {
  TestProgram t;
  WriteServiceForm(t);
  t.program.commandLine = t.folder.File("no such form.qvm");
  StartUp(t.program);
  EXPECT_EQ(FirstLines(t.ui.messages), std::vector<std::string>{MissingScriptKey("FormTitle")});
  EXPECT_TRUE(t.program.ended);
}

// ---- The way through ----

// Notes the windows' state at each call the splash sequence makes.
class SequenceUi : public FakeUi {
 public:
  Program* program = nullptr;
  std::vector<std::string> states;
  void Note(const std::string& what) {
    const Window& main = program->frmMain;
    const Window& splash = program->frmSplash;
    states.push_back(what + " main:" + (main.visible ? "shown" : "hidden") + "," +
                     (main.enabled ? "enabled" : "disabled") + " splash:" +
                     (splash.loaded ? "loaded" : "gone") + "," + (splash.visible ? "shown" : "hidden"));
  }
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

TEST(StartUp, SplashComesAloneThenTheMainWindow) {
  TestProgram t;
  WriteServiceForm(t);
  SequenceUi ui;
  ui.program = &t.program;
  t.program.ui = &ui;

  StartUp(t.program);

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
  t.folder.Write("SCRATCH1.TXT", "[Page 2]\r\nPage2.33=left over\r\n");
  t.program.ScriptFileName = "stale.qvm";

  StartUp(t.program);

  const Window& main = t.program.frmMain;
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.ScriptFileName, "");
  EXPECT_EQ(main.caption, "Service Request");
  EXPECT_EQ(main[MainControl::HOLDER].picture, t.folder.File("page.png"));
  EXPECT_EQ(t.program.frmSplash[SplashControl::TITLEBMP].picture, t.folder.File("title.png"));
  EXPECT_EQ(main[MainControl::mnuAbout].caption, "&About Quorvane...");
  EXPECT_EQ(t.program.versionReads, 0);
  EXPECT_TRUE(main.visible);
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(t.program.frmSplash.loaded);
  // Centred on the whole screen.
  EXPECT_DOUBLE_EQ(main.left, t.ui.screen.width / 2 - main.width / 2);
  EXPECT_DOUBLE_EQ(main.top, t.ui.screen.height / 2 - main.height / 2);
  EXPECT_DOUBLE_EQ(t.program.frmSplash.left, t.ui.screen.width / 2 - 5265.0 / 2);
  EXPECT_DOUBLE_EQ(t.program.frmSplash.top, t.ui.screen.height / 2 - 2490.0 / 2);

  EXPECT_EQ(t.program.CurrentPage, 1);
  EXPECT_EQ(t.program.PageCount, 3);
  EXPECT_EQ(main[MainControl::INSTRUCT].caption, "Welcome. Press Next to begin.");
  for (MainControl frame : {MainControl::XSCROLL, MainControl::EDITS, MainControl::RADIOS,
                            MainControl::CHECKS, MainControl::LISTS, MainControl::EDITLISTS})
    EXPECT_FALSE(main[frame].visible) << frame;
  EXPECT_FALSE(main[MainControl::btnBack].enabled);
  EXPECT_TRUE(main[MainControl::btnNext].enabled);
  EXPECT_EQ(main[MainControl::btnNext].caption, "Next >");
  EXPECT_EQ(main[MainControl::SCROLL1].maxLength, 3072);
  EXPECT_EQ(t.program.UNI.Flags, 2099206);
  // The scratch store exists and is empty.
  EXPECT_TRUE(std::filesystem::is_regular_file(t.folder.File("SCRATCH1.TXT")));
  EXPECT_EQ(t.folder.Read("SCRATCH1.TXT"), "");
  EXPECT_EQ(ReadScratch(t.program, "Page 2", "Page2.33"), "");
}

TEST(StartUp, RunsFromTheMainWindowsLoadEvent) {
  TestProgram t;
  WriteServiceForm(t);
  OnMainLoad(t.program);
  EXPECT_EQ(t.program.frmMain.caption, "Service Request");
  EXPECT_EQ(t.program.CurrentPage, 1);
}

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
  EXPECT_EQ(t.program.frmMain.caption, "From the command line");
  // A Windows-style relative picture path is taken against the script's folder.
  EXPECT_EQ(t.program.frmMain[MainControl::HOLDER].picture, t.folder.File("sub/pics/p.png"));
  EXPECT_EQ(t.program.frmSplash[SplashControl::TITLEBMP].picture, "");
  EXPECT_EQ(t.program.PageCount, 3);
  EXPECT_EQ(t.program.frmMain[MainControl::INSTRUCT].caption, "Hello");
}

TEST(StartUp, PicturesThatCannotBeLoadedGiveNoMessage) {
  TestProgram t;
  t.WriteSettings(
      "FormTitle=T\r\nPageBitmap=C:\\FORMS\\PAGE.BMP\r\nTitleBitmap=nothing.png\r\nTotalPages=2\r\n"
      "Alias=a\r\n");
  StartUp(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_FALSE(t.program.ended);
  EXPECT_EQ(t.program.frmMain[MainControl::HOLDER].picture, "");        // only the teal background
  EXPECT_EQ(t.program.frmSplash[SplashControl::TITLEBMP].picture, "");  // the built-in picture stays
  EXPECT_TRUE(t.program.frmMain.visible);
}

TEST(StartUp, PictureFilesThatExistButDoNotLoadAreKeptOut) {
  TestProgram t;
  WriteServiceForm(t);
  t.ui.picturesLoad = false;
  StartUp(t.program);
  EXPECT_TRUE(t.ui.messages.empty());
  EXPECT_EQ(t.program.frmMain[MainControl::HOLDER].picture, "");
  EXPECT_EQ(t.program.frmSplash[SplashControl::TITLEBMP].picture, "");
}

struct FontCase {
  const char* setting;  // nullptr: no FontSize key
  double size;
};
void PrintTo(const FontCase& c, std::ostream* os) {
  *os << (c.setting ? c.setting : "no FontSize") << " gives " << c.size;
}

class StartUpFontSize : public testing::TestWithParam<FontCase> {};

TEST_P(StartUpFontSize, AppliesTheLeadingNumberWithinSixToTwentyFourOrElseEight) {
  TestProgram t;
  std::string extra = "[Settings]\r\n";
  if (GetParam().setting) extra += "FontSize=" + std::string(GetParam().setting) + "\r\n";
  t.WriteSettings(kServiceForm, extra);
  StartUp(t.program);
  for (MainControl name : {MainControl::EDIT1, MainControl::INSTRUCT, MainControl::btnNext,
                           MainControl::HOLDER, MainControl::SCROLL1, MainControl::LIST2})
    EXPECT_DOUBLE_EQ(t.program.frmMain[name].fontSize, GetParam().size) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StartUpFontSize,
                         testing::Values(FontCase{"12", 12}, FontCase{"10.5 points", 10.5},
                                         FontCase{nullptr, 8}, FontCase{"", 8}, FontCase{"large", 8},
                                         FontCase{"0", 8}, FontCase{"6", 6}, FontCase{"24", 24},
                                         FontCase{"5.9", 8}, FontCase{"24.5", 8}, FontCase{"0.4", 8},
                                         FontCase{"1e9", 8}, FontCase{"-11", 8}),
                         [](const testing::TestParamInfo<FontCase>& info) {
                           if (!info.param.setting) return std::string("NoKey");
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
  std::string (*make)();
  bool hasTitle;
};
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.name; }

std::string BinaryScript() {
  std::string bytes;
  for (int i = 0; i < 64 * 1024; ++i) bytes.push_back(static_cast<char>((i * 7919 + i / 13) & 0xFF));
  return bytes;
}
std::string HugeLineScript() { return "[Script]\r\n" + std::string(10 * 1024 * 1024, 'x') + "\r\n"; }
std::string HugeLineBeforeTheKeys() {
  return "[Script]\r\nJunk=" + std::string(10 * 1024 * 1024, 'y') + "\r\n" + kCompleteScript.substr(10);
}
std::string HugeTitle() {
  return "[Script]\r\nFormTitle=" + std::string(10 * 1024 * 1024, 't') + "\r\n" + kCompleteScript.substr(23);
}
std::string ManySections() {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "[Section" + std::to_string(i) + "]\r\nKey=value\r\n";
  return text;
}
std::string ManySectionsThenTheScript() { return ManySections() + kCompleteScript; }
std::string InvalidUtf8() {
  return "[Script]\r\nFormTitle=Caf\xe9 \xff\xfe\xc3\x28\r\nPageBitmap=p\r\nTitleBitmap=t\r\n"
         "TotalPages=2\r\nAlias=a\r\n";
}

class StartUpBadScript : public testing::TestWithParam<BadScript> {};

TEST_P(StartUpBadScript, NeverCrashesAndReportsAMissingTitle) {
  TestProgram t;
  t.folder.Write("QUORVANE.INI", "[Settings]\r\n");
  t.program.commandLine = t.folder.Write("bad.qvm", GetParam().make());

  StartUp(t.program);

  if (GetParam().hasTitle) {
    EXPECT_TRUE(t.ui.messages.empty());
    EXPECT_FALSE(t.program.ended);
    EXPECT_FALSE(t.program.frmMain.caption.empty());
    EXPECT_LE(CharCount(t.program.frmMain.caption), 3071u);
    EXPECT_EQ(t.program.CurrentPage, 1);
  } else {
    EXPECT_EQ(FirstLines(t.ui.messages), std::vector<std::string>{MissingScriptKey("FormTitle")});
    EXPECT_TRUE(t.program.ended);
  }
}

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

TEST(StartUp, InvalidUtf8TitleIsReadAsWindows1252) {
  TestProgram t;
  t.folder.Write("QUORVANE.INI",
                 "[Script]\r\nFormTitle=Caf\xe9 R\xe9sum\xe9\r\nPageBitmap=p\r\n"
                 "TitleBitmap=t\r\nTotalPages=2\r\nAlias=a\r\n");
  StartUp(t.program);
  EXPECT_EQ(t.program.frmMain.caption, "Caf\xc3\xa9 R\xc3\xa9sum\xc3\xa9");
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
                "Sorry, but this application's script file is missing the TotalPages parameter.  Run SETUP "
                "again to repair this installation.\n" +
                t.folder.File("first.qvm") +
                "\nfirst.qvm:3: TotalPage is not a known key; did you mean TotalPages?"});
}

TEST(StartUpMessage, AScriptThatIsNotThereSaysSo) {
  TestProgram t;
  t.WriteSettings("");
  t.program.commandLine = t.folder.File("frist.qvm");
  StartUp(t.program);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  EXPECT_EQ(t.ui.messages[0].substr(t.ui.messages[0].find('\n') + 1),
            t.folder.File("frist.qvm") + "\nfrist.qvm: cannot be read: No such file or directory");
}

TEST(StartUpMessage, AMissingSettingsFileIsNamedWithTheWayBack) {
  TestProgram t;
  StartUp(t.program);
  ASSERT_EQ(t.ui.messages.size(), 1u);
  const std::string& m = t.ui.messages[0];
  EXPECT_EQ(
      m.rfind("Sorry, but this application is missing a script file.\n" + t.folder.File("QUORVANE.INI") +
                  " is missing or empty.\nTo restore the default, reinstall Quorvane or copy /",
              0),
      0u)
      << m;
  EXPECT_NE(m.find("/share/quorvane/QUORVANE.INI to that place."), std::string::npos) << m;
  EXPECT_EQ(m.find("SETUP"), std::string::npos);
}

TEST(StartUpMessage, AFormThatOpensDespiteErrorsSaysSoInTheStatusBar) {
  TestProgram t;
  WriteServiceForm(t);
  StartUp(t.program);
  ASSERT_FALSE(t.program.ended);
  // The fixture's pictures are no pictures: the checker finds that.
  EXPECT_EQ(t.program.formNote,
            "This form has problems: run quorvane --check " + t.folder.File("QUORVANE.INI"));
  EXPECT_THAT(t.program.frmMain[MainControl::StatusBar1].caption, ::testing::EndsWith(t.program.formNote));
  EXPECT_TRUE(t.ui.messages.empty());

  TestProgram clean;
  clean.WriteSettings(kServiceForm);
  clean.folder.Write("page.png", "\x89PNG\r\n\x1A\n");
  clean.folder.Write("title.png", "\x89PNG\r\n\x1A\n");
  StartUp(clean.program);
  EXPECT_EQ(clean.program.formNote, "");
  EXPECT_THAT(clean.program.frmMain[MainControl::StatusBar1].caption,
              ::testing::Not(::testing::HasSubstr("problems")));
}

}  // namespace
}  // namespace qv::test
