// The bundled form mails what it always mailed: each walk below gives, byte for
// byte, the message that the program gave for it before forms could say more
// than their labels (tests/output/data/bundled/).
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "platform/Translate.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

struct Walk {
  std::string name;
  int request;          // the option chosen on page 3, which decides the pages that follow
  bool german = false;  // filled in by a German user: the same bytes go
};
void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

std::string MailAsText(const OutgoingMessage& m) {
  return "To: " + m.recipientName + "\nType: " + std::to_string(m.recipientType) + "\nSubject: " + m.subject +
         "\nReceipt: " + (m.requestReceipt ? "yes" : "no") + "\n\n" + m.body;
}

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(QUORVANE_SOURCE_DIR) + "/tests/output/data/bundled/" + name + ".txt",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every shown text translated (marked, so that one in the mail would show) and the
// C library in German, from before the windows are made until the test ends.
std::string MarkedGerman(const char*, const char* source) { return std::string("[de] ") + source; }
class GermanUser {
 public:
  explicit GermanUser(bool on) : on_(on) {
    if (!on_) return;
    InstallTranslator(&MarkedGerman, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // where it is installed
  }
  ~GermanUser() {
    if (!on_) return;
    InstallTranslator(nullptr, nullptr);
    std::setlocale(LC_ALL, "C");
  }

 private:
  bool on_;
};

class BundledFormMail : public ::testing::TestWithParam<Walk> {
 protected:
  GermanUser user{GetParam().german};
  TestProgram t;
  std::shared_ptr<FakeMail> mail = std::make_shared<FakeMail>();

  void SetUp() override {
    for (const char* file : {"QUORVANE.INI", "page.png", "title.png"})
      std::filesystem::copy_file(std::string(QUORVANE_SOURCE_DIR) + "/examples/" + file, t.folder.File(file));
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    t.program.mail = mail;
  }
  Window& w() { return t.program.mainWindow; }
};

TEST_P(BundledFormMail, MailsTheBytesItAlwaysMailed) {
  NextPage(t.program);  // page 2: every text field
  const char* texts[] = {"Ada Lovelace", "+44 20 7946 0018", "ada@example.org", "Analytics, 2nd floor",
                         "B2.14",        "Charles Babbage"};
  for (int k = 1; k <= 6; ++k) w()[EditField(k)].text = texts[k - 1];
  NextPage(t.program);  // page 3
  ASSERT_EQ(t.program.currentPage, 3);
  w()[RadioField(GetParam().request)].value = -1;
  NextPage(t.program);
  while (t.program.currentPage < t.program.pageCount) {
    if (w()[MainControl::ListGroup].visible) {
      w()[MainControl::List1].listIndex = 3;
      w()[MainControl::List2].listIndex = 2;
    }
    if (w()[MainControl::EditListGroup].visible) {
      w()[MainControl::EditList1].text = "Statistics package, version 9";
      w()[MainControl::EditList1].listIndex = -1;
      w()[MainControl::EditList2].listIndex = 1;
    }
    if (w()[MainControl::CheckGroup].visible) {
      w()[MainControl::Check2].value = 1;
      w()[MainControl::Check5].value = 1;
    }
    NextPage(t.program);
  }
  w()[MainControl::Notes].text = "Since Monday.\r\nRestarting did not help; the fan is loud.";
  NextPage(t.program);  // Submit
  ASSERT_EQ(mail->sent.size(), 1u) << (t.ui.messages.empty() ? "" : t.ui.messages.back());
  EXPECT_EQ(MailAsText(mail->sent[0]),
            Golden(GetParam().name.substr(0, GetParam().name.find("ForAGermanUser"))));
}

INSTANTIATE_TEST_SUITE_P(Walks, BundledFormMail,
                         ::testing::Values(Walk{"Equipment", 1}, Walk{"Software", 2}, Walk{"Access", 3},
                                           Walk{"SomethingElse", 5}, Walk{"EquipmentForAGermanUser", 1, true},
                                           Walk{"AccessForAGermanUser", 3, true}),
                         ByName());

}  // namespace
}  // namespace qv::test
