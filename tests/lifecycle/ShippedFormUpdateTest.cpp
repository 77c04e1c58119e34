// An installed program whose shipped form is updated, run by users who started
// it before: the update reaches everyone whose form is not their own, a form of
// the user's own is kept and --check says which file is read, and an
// administrator's file gives its form and mail defaults to every user.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "check/FormCheck.h"
#include "lifecycle/Lifecycle.h"
#include "platform/Profile.h"
#include "store/Settings.h"
#include "support/BundledForm.h"
#include "support/Commands.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The bundled form as it ships now, and a later edition of it.
const std::string kOldEdition = ExampleFile("QUORVANE.INI");
const std::string kNewEdition =
    Replaced(Replaced(kOldEdition, "FormTitle=IT Service Request", "FormTitle=IT Requests"),
             "I1=Welcome to the IT Service Request.", "I1=Welcome to IT Requests, now with shorter pages.");

// A prefix with the shipped files, a user's home and an administrator's folder,
// all in one temporary folder; each Start() is one run of the program by that user.
class Installation {
 public:
  TempFolder root;
  std::string user = root.File("home/.config/quorvane/QUORVANE.INI");
  std::string shipped = root.File("usr/share/quorvane/QUORVANE.INI");
  std::string admin = root.File("etc/xdg/quorvane/QUORVANE.INI");

  Installation() {
    fs::create_directories(root.File("usr/bin"));
    root.Write("usr/share/quorvane/QUORVANE.INI", kOldEdition);
    for (const char* picture : {"page.png", "title.png"})
      root.Write(std::string("usr/share/quorvane/") + picture, ExampleFile(picture));
    env_ = {{"HOME", root.File("home")}, {"XDG_CONFIG_DIRS", root.File("etc/xdg")}};
    folders_ = ChooseProgramFolders(root.File("usr/bin"), [this](const char* name) -> const char* {
      auto it = env_.find(name);
      return it == env_.end() ? nullptr : it->second.c_str();
    });
  }

  std::unique_ptr<TestProgram> Start() {
    auto t = std::make_unique<TestProgram>();
    t->program.programFolder = root.File("usr/bin");
    t->program.folders = folders_;
    EXPECT_TRUE(PrepareProgramFolders(folders_));
    StartUp(t->program);
    EXPECT_FALSE(t->program.ended) << ::testing::PrintToString(t->ui.messages);
    return t;
  }
  void Write(const std::string& path, std::string_view text) {
    root.Write(path.substr(root.path().size() + 1), text);
  }
  std::string Read(const std::string& path) { return root.Read(path.substr(root.path().size() + 1)); }
  // What quorvane --check says of these files.
  std::string Check(const std::vector<std::string>& files, int& status) {
    std::ostringstream out;
    status = check::RunCheck(files, out, root.File("usr/bin"), folders_);
    return out.str();
  }
  std::string OutboxMessage(std::string_view outbox) {
    for (const auto& entry :
         fs::directory_iterator(root.File("home/.local/share/quorvane/" + std::string(outbox))))
      if (entry.path().extension() == ".eml")
        return root.Read(fs::relative(entry.path(), root.path()).string());
    return {};
  }

 private:
  std::map<std::string, std::string> env_;
  ProgramFolders folders_;
};

std::string Instruction(TestProgram& t) { return t.program.mainWindow[MainControl::Instruction].caption; }

// How the user came to start the old edition: with this version, whose first start
// copies nothing (the user then kept preferences of their own), or with an earlier
// one, whose first start copied the whole shipped file into the user's settings.
struct StartedCase {
  const char* name;
  bool fullCopy;
};
void PrintTo(const StartedCase& c, std::ostream* os) { *os << c.name; }

class ShippedFormUpdate : public ::testing::TestWithParam<StartedCase> {};

TEST_P(ShippedFormUpdate, ReachesAUserWhoStartedTheOldOne) {
  Installation in;
  if (GetParam().fullCopy) in.Write(in.user, kOldEdition);
  {
    auto first = in.Start();
    EXPECT_EQ(first->program.mainWindow.caption, "IT Service Request");
    WriteSetting(first->program, "FontSize", "11");
  }
  const std::string userBefore = in.Read(in.user);

  in.Write(in.shipped, kNewEdition);
  auto second = in.Start();
  EXPECT_EQ(second->program.mainWindow.caption, "IT Requests");
  EXPECT_THAT(Instruction(*second), ::testing::StartsWith("Welcome to IT Requests, now with shorter pages."));
  EXPECT_DOUBLE_EQ(second->program.mainWindow[MainControl::Edit1].fontSize, 11)
      << "the user's own preference";
  // The new form is the one composed and sent.
  SubmitForm(second->program);
  EXPECT_THAT(in.OutboxMessage("Outbox"), ::testing::HasSubstr("Subject: IT Requests - "));
  // Nothing of the user's file is lost or rewritten; an old copy's form stays in it, unread.
  EXPECT_EQ(in.Read(in.user), userBefore);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShippedFormUpdate,
                         ::testing::Values(StartedCase{"started with this version", false},
                                           StartedCase{"a full copy from an earlier version", true}),
                         ByName());

// A copy the user made their own is kept and read, whatever the shipped form
// becomes; --check tells which file the form is read from and why.
TEST(ShippedFormUpdate, AChangedCopyIsKeptAndCheckSaysSo) {
  Installation in;
  const std::string mine =
      Replaced(kOldEdition, "FormTitle=IT Service Request", "FormTitle=My Service Request");
  in.Write(in.user, mine);
  in.Write(in.shipped, kNewEdition);

  auto t = in.Start();
  EXPECT_EQ(t->program.mainWindow.caption, "My Service Request");
  EXPECT_EQ(t->program.mainWindow[MainControl::PagePicture].picture,
            in.root.File("usr/share/quorvane/page.png"));
  EXPECT_EQ(in.Read(in.user), mine);

  int status = -1;
  EXPECT_EQ(in.Check({in.user}, status),
            in.user +
                ": note: the default form is read from this file: the user's [Script] section is none of the "
                "forms Quorvane has shipped\n");
  EXPECT_EQ(status, 0);
  EXPECT_THAT(
      in.Check({in.shipped}, status),
      ::testing::StartsWith(in.shipped + ": note: the default form is not read from this file but from " +
                            in.user + ": "));
}

// A user's file of values alone is no form to check: --check says where the form
// is read from instead of faulting the missing keys.
TEST(ShippedFormUpdate, CheckOfAUsersValuesSaysWhereTheFormIsRead) {
  Installation in;
  in.Write(in.user, "[Settings]\r\nFontSize=11\r\n");
  int status = -1;
  EXPECT_EQ(
      in.Check({in.user}, status),
      in.user + ": note: the default form is not read from this file but from " + in.shipped +
          ": the user's settings file holds no [Script] section of its own, so the shipped form is read "
          "as it is now\n");
  EXPECT_EQ(status, 0);
  // Another file called so is checked as ever.
  const std::string other = in.root.Write("elsewhere/QUORVANE.INI", "[Settings]\r\n");
  EXPECT_EQ(in.Check({other}, status).find("note:"), std::string::npos);
  EXPECT_EQ(status, 1);
}

// The administrator's file sets the form and the mail defaults for every user; a
// user's own value wins where there is one.
TEST(AdministratorsSettings, GiveTheFormAndMailDefaultsWhereTheUserHasNoValue) {
  Installation in;
  in.Write(in.admin, Replaced(kOldEdition, "FormTitle=IT Service Request", "FormTitle=Site Requests") +
                         "[Mail]\r\nOutbox=Site Outbox\r\nTimeout=30\r\n");
  in.Write(in.user, "[Mail]\r\nTimeout=15\r\n");
  {
    auto t = in.Start();
    EXPECT_EQ(t->program.mainWindow.caption, "Site Requests");
    EXPECT_EQ(t->program.mainWindow[MainControl::PagePicture].picture,
              in.root.File("usr/share/quorvane/page.png"))
        << "pictures not beside the administrator's file are the shipped ones";
    EXPECT_EQ(ReadSetting(t->program, setting::kMailTimeout), "15");
    SubmitForm(t->program);
    EXPECT_THAT(in.OutboxMessage("Site Outbox"), ::testing::HasSubstr("Subject: Site Requests - "));
  }
  // A user who names an Outbox of their own keeps to it.
  in.Write(in.user, "[Mail]\r\nOutbox=Mine\r\n");
  auto t = in.Start();
  SubmitForm(t->program);
  EXPECT_THAT(in.OutboxMessage("Mine"), ::testing::HasSubstr("Subject: Site Requests - "));
}

}  // namespace
}  // namespace qv::test
