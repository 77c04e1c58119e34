// A form that gives its texts in German as well: shown in German to a German
// user, falling back to the plain words where it has no German, and mailed with
// the plain words alone, so the desk reads one language whoever filled it in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "pages/Pages.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

using Json = nlohmann::json;

std::string Source(const std::string& path) { return std::string(QUORVANE_SOURCE_DIR) + "/" + path; }

// German twins of the bundled form's texts. Page 3 has no German labels, page
// 4's urgency list none either, and the second device list ends early: those
// show the plain words.
constexpr std::string_view kGerman =
    "FormTitle[de]=IT-Serviceanfrage\r\n"
    "I2[de]=Wer fragt an?\r\n"
    "F2FIELD[de]=EDITS, Kontakt\r\n"
    "F2LABELS[de]=*Name,Telefon,E-Mail,Abteilung,B\xC3\xBCro / Raum,Vorgesetzte\r\n"
    "F2HINT1[de]=Vor- und Nachname\r\n"
    "I4[de]=Welches Ger\xC3\xA4t brauchen Sie, und wie bald?\r\n"
    "F4FIELD[de]=LISTS, Ausstattung\r\n"
    "F4LABEL1[de]=Ger\xC3\xA4t\r\n"
    "F4LIST1[de]=Laptop,Desktop-PC,Bildschirm,Tastatur und Maus\r\n"
    "F7FIELD[de]=SCROLL, Einzelheiten\r\n";

// One run of the form in a program folder of its own.
class FormRun {
 public:
  TestProgram t;
  std::shared_ptr<FakeMail> mail = std::make_shared<FakeMail>();

  // The bundled form with a data part, and the German keys when asked for.
  // False, with the failure recorded, when the form does not start.
  bool Start(bool german, std::vector<std::string> languages) {
    for (const char* file : {"QUORVANE.INI", "page.png", "title.png"})
      std::filesystem::copy_file(Source("examples/") + file, t.folder.File(file),
                                 std::filesystem::copy_options::overwrite_existing);
    std::string settings = t.folder.Read("QUORVANE.INI");
    settings.insert(settings.find("TotalPages="), "DataPart=json\r\n" + (german ? std::string(kGerman) : ""));
    std::ofstream(t.folder.File("QUORVANE.INI"), std::ios::binary) << settings;
    t.program.languages = std::move(languages);
    StartUp(t.program);
    EXPECT_FALSE(t.program.ended);
    t.program.mail = mail;
    return !t.program.ended;
  }
  Control& M(MainControl c) { return t.program.mainWindow[c]; }

  // The equipment path, the same entries whatever the language; `look` sees
  // each page as it is shown.
  template <class Look>
  void WalkAndSubmit(Look look) {
    look(1);
    NextPage(t.program);
    look(2);
    M(MainControl::Edit1).text = "Ada Lovelace";
    M(MainControl::Edit5).text = "B 2.14";
    NextPage(t.program);
    look(3);
    M(MainControl::Option1).value = -1;
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 4);
    look(4);
    M(MainControl::List1).listIndex = 3;  // the third device
    M(MainControl::List2).listIndex = 2;
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 7);
    look(7);
    M(MainControl::Notes).text = "Since Monday.";
    NextPage(t.program);  // Submit
  }
  void WalkAndSubmit() {
    WalkAndSubmit([](int) {});
  }
};

// The document without what differs from one submission to the next, and the
// version of the script, which the German keys change.
Json Data(const OutgoingMessage& sent) {
  Json d = Json::parse(sent.dataPart);
  d.erase("submission");
  d["form"].erase("version");
  return d;
}

TEST(MultilingualForm, ShowsGermanUnderAGermanLocaleAndMailsThePlainWords) {
  FormRun plainRun;
  ASSERT_TRUE(plainRun.Start(false, {}));
  plainRun.WalkAndSubmit();
  ASSERT_EQ(plainRun.mail->sent.size(), 1u);
  const OutgoingMessage& plain = plainRun.mail->sent[0];

  FormRun run;
  ASSERT_TRUE(run.Start(true, {"de-CH", "de"}));
  EXPECT_EQ(run.t.program.mainWindow.caption, "IT-Serviceanfrage");
  auto M = [&](MainControl c) -> Control& { return run.M(c); };
  run.WalkAndSubmit([&](int page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const std::string instruction = M(MainControl::Instruction).caption;
    switch (page) {
      case 1:
        EXPECT_EQ(instruction.rfind("Welcome", 0), 0u) << "no German: the plain words";
        break;
      case 2:
        EXPECT_EQ(instruction, "Wer fragt an?");
        EXPECT_EQ(M(MainControl::EditGroup).caption, "Kontakt");
        EXPECT_EQ(M(LabelOf(EditField(1))).caption, "Name");
        EXPECT_TRUE(M(EditField(1)).required) << "the plain label's star";
        EXPECT_EQ(M(LabelOf(EditField(2))).caption, "Telefon");
        EXPECT_EQ(M(LabelOf(EditField(5))).caption, "B\xC3\xBCro / Raum");
        EXPECT_EQ(M(EditField(1)).hint, "Vor- und Nachname");
        break;
      case 3:
        EXPECT_EQ(M(MainControl::Option1).caption, "New or replacement equipment");
        break;
      case 4:
        EXPECT_EQ(M(MainControl::ListGroup).caption, "Ausstattung");
        EXPECT_EQ(M(LabelOf(ListField(1))).caption, "Ger\xC3\xA4t") << "its own label key's German";
        EXPECT_EQ(M(LabelOf(ListField(2))).caption, "Urgency");
        EXPECT_EQ(M(MainControl::List1).items,
                  (std::vector<std::string>{"N/A", "Laptop", "Desktop-PC", "Bildschirm", "Tastatur und Maus",
                                            "Headset", "Docking station", "Mobile phone", "Printer"}))
            << "the plain list gives the entries the German one lacks";
        EXPECT_EQ(M(MainControl::List2).items.at(2), "Normal - within a week");
        break;
      case 7:
        EXPECT_EQ(M(MainControl::NotesGroup).caption, "Einzelheiten");
        break;
    }
  });
  ASSERT_EQ(run.mail->sent.size(), 1u);
  const OutgoingMessage& sent = run.mail->sent[0];
  EXPECT_EQ(sent.subject, plain.subject);
  EXPECT_EQ(sent.body, plain.body) << "the composed text is the plain form's, byte for byte";
  EXPECT_NE(sent.body.find("[ CONTACT ]"), std::string::npos) << sent.body;
  EXPECT_NE(sent.body.find("Monitor"), std::string::npos) << "the list's entry in plain words";
  EXPECT_EQ(Data(sent), Data(plain)) << "the data part carries the plain words";
}

// The same form to a user without German, and to one whose C library speaks no
// language at all, is the plain form.
TEST(MultilingualForm, OtherLanguagesSeeThePlainWords) {
  for (const std::vector<std::string>& languages :
       {std::vector<std::string>{"fr-CH", "fr"}, std::vector<std::string>{}}) {
    FormRun run;
    ASSERT_TRUE(run.Start(true, languages));
    EXPECT_EQ(run.t.program.mainWindow.caption, "IT Service Request");
    NextPage(run.t.program);
    EXPECT_EQ(run.M(MainControl::EditGroup).caption, "Contact");
    EXPECT_EQ(run.M(LabelOf(EditField(2))).caption, "Phone");
  }
}

}  // namespace
}  // namespace qv::test
