// The data part of a form that asks for one: the mailed text stays byte for byte
// what the form mails without it, the document beside it is read back by Python's
// strict e-mail parser and checked against docs/form-data.schema.json by a real
// validator, and it holds the values of the pages on the user's path, typed.
#include "output/FormData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "DataPartReading.h"
#include "SmtpServer.h"
#include "lifecycle/Lifecycle.h"
#include "output/Output.h"
#include "output/mail/MailMessage.h"
#include "support/Commands.h"
#include "support/FakeMail.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

using Json = nlohmann::json;

std::string Source(const std::string& path) { return std::string(QUORVANE_SOURCE_DIR) + "/" + path; }

// A carriage return is dropped only when a line feed follows it, so "a\r\nb\rc" gives "a\nb\rc".
// The i + 1 test keeps a carriage return at the very end from reading past the text.
std::string Lf(std::string text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

// The bundled form with the data part asked for, walked down the equipment path:
// pages 5 and 6 are skipped, page 4's lists are on it.
class DataPart : public ::testing::Test {
 protected:
  TestProgram t;
  // The fixture keeps its own share of the mailer, so a test can read what was sent whatever the
  // program does with its pointer.
  std::shared_ptr<FakeMail> mail = std::make_shared<FakeMail>();

  // The files have to be in the folder before StartUp, and the fake mailer is put in only after
  // it. A failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override {
    for (const char* file : {"QUORVANE.INI", "page.png", "title.png"})
      std::filesystem::copy_file(Source("examples/") + file, t.folder.File(file));
    std::string settings = t.folder.Read("QUORVANE.INI");
    const std::string keys = "DataPart=json\r\nFormId=it-request\r\nF2NAME1=requester\r\nF2TYPE2=phone\r\n";
    // The keys go in just before TotalPages=, so they belong to the section that holds it. Should
    // that key vanish from the bundled form, find gives npos and insert throws, so the test cannot
    // pass by accident.
    settings.insert(settings.find("TotalPages="), keys);
    // The stream is a temporary: it is closed at the end of this statement, so the file is
    // complete before StartUp. Binary mode keeps each CRLF as written.
    std::ofstream(t.folder.File("QUORVANE.INI"), std::ios::binary) << settings;
    StartUp(t.program);
    ASSERT_FALSE(t.program.ended);
    t.program.mail = mail;
  }
  Window& w() { return t.program.mainWindow; }
  // Stops on page 7 with the notes filled in, so the caller's next NextPage submits. The ASSERTs
  // return from Walk alone: after a wrong page the calling test still goes on.
  void Walk() {
    NextPage(t.program);
    w()[MainControl::Edit1].text = "Ada Lovelace";
    // Edit3 between these two stays empty on purpose; the document has to give that field as null.
    w()[MainControl::Edit2].text = "+44 20 7946 0018";
    w()[MainControl::Edit4].text = "Analytics, 2nd floor";
    NextPage(t.program);
    w()[MainControl::Option1].value = -1;
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 4);
    // Entry 0 is "N/A", so index 3 is the third real device, "Monitor". The second list is not
    // touched and has to come out as null.
    w()[MainControl::List1].listIndex = 3;  // the third device
    NextPage(t.program);
    ASSERT_EQ(t.program.currentPage, 7);
    w()[MainControl::Notes].text = "Since Monday.\r\nThe fan is loud.";
  }
};

// One submission is checked from three sides: the built message as read back by Python, its text
// against a message built without the data part, and the values in the document.
TEST_F(DataPart, TheTextGoesAsItAlwaysWentAndTheDocumentBesideItKeepsTheSchema) {
  Walk();
  NextPage(t.program);  // Submit
  ASSERT_EQ(mail->sent.size(), 1u);
  const OutgoingMessage& sent = mail->sent[0];
  const BuiltMessage built = BuildMailMessage(sent, "servicedesk@example.com", "forms@example.com",
                                              std::chrono::system_clock::now());
  const std::string file = t.folder.Write("sent.eml", built.text);
  const DataPartReading r = ReadDataPart("message", file);
  EXPECT_NE(r.report.find("Type: multipart/mixed\n"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("Part: text/plain - 7bit\nPart: application/json form.json base64\n"),
            std::string::npos)
      << r.report;
  EXPECT_NE(r.report.find("Defects: 0\n"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("Schema: ok\n"), std::string::npos) << r.report;
  // Both texts go through the same steps, so only their lines are compared: "\n\rA\n\r" becomes
  // "\r\nA\r\n", then "\nA\n", and ends as "\nA". Closing line breaks are cut since the built
  // message may end the text with one the form did not write.
  auto lines = [](const std::string& text) {
    std::string plain = Lf(NormaliseBody(text));
    while (!plain.empty() && plain.back() == '\n') plain.pop_back();
    return plain;
  };
  EXPECT_EQ(lines(r.text), lines(sent.body));

  // The text part is what the same form mails without a data part, header and all.
  OutgoingMessage alone = sent;
  // Only this field differs between the two messages, so any change in the text comes from the
  // data part.
  alone.dataPart.clear();
  const std::string plain = BuildMailMessage(alone, "servicedesk@example.com", "forms@example.com",
                                             std::chrono::system_clock::now())
                                .text;
  // Starts at the text's own Content-Type header, because the headers above it belong to the whole
  // message and differ once it is multipart.
  const std::string body = plain.substr(plain.find("Content-Type: text/plain"));
  // The last two bytes, the closing line break, are left out: in a multipart message the break
  // before a boundary belongs to the boundary.
  EXPECT_NE(built.text.find(body.substr(0, body.size() - 2)), std::string::npos)
      << "the text part is not the lone message's body";

  const Json& d = r.document;
  EXPECT_EQ(d["form"]["id"], "it-request");
  EXPECT_EQ(d["form"]["title"], "IT Service Request");
  std::vector<int> pages;
  for (const Json& page : d["pages"]) pages.push_back(page["page"]);
  EXPECT_EQ(pages, (std::vector<int>{2, 3, 4, 7})) << "skipped pages are left out";
  const Json& contact = d["pages"][0]["fields"];
  // The whole object is compared, so an extra or missing key fails as well. The name comes from
  // F2NAME1, while the label stays the form's own.
  EXPECT_EQ(contact[0],
            (Json{{"name", "requester"}, {"label", "Name"}, {"type", "text"}, {"value", "Ada Lovelace"}}));
  EXPECT_EQ(contact[1]["type"], "phone");
  EXPECT_EQ(contact[2]["name"], "e_mail");
  EXPECT_EQ(contact[2]["value"], nullptr) << "a field left empty";
  EXPECT_EQ(contact[3]["name"], "department");
  EXPECT_EQ(d["pages"][1]["fields"][0]["value"], "New or replacement equipment");
  EXPECT_EQ(d["pages"][2]["fields"][0]["value"], "Monitor");
  EXPECT_EQ(d["pages"][2]["fields"][1]["value"], nullptr) << "N/A is no choice";
  // The notes were typed with CRLF, but the document holds a plain line feed.
  EXPECT_EQ(d["pages"][3]["fields"][0]["value"], "Since Monday.\nThe fan is loud.");
  // The id is worked out from the Message-ID, which ties the document to the mail that carries it.
  EXPECT_EQ(d["submission"]["id"], SubmissionId(sent.messageId));
}

// SetUp has already started the form with the key in place, so this passes only if the settings
// file is read again after StartUp.
TEST_F(DataPart, AFormWithoutTheKeyMailsNoDataPart) {
  std::string settings = t.folder.Read("QUORVANE.INI");
  // "DataPart=json\r\n" is 8 + 1 + 4 + 2 = 15 characters, so exactly that line goes. If it were
  // missing, erase would throw.
  settings.erase(settings.find("DataPart=json\r\n"), 15);
  std::ofstream(t.folder.File("QUORVANE.INI"), std::ios::binary) << settings;
  Walk();
  NextPage(t.program);
  ASSERT_EQ(mail->sent.size(), 1u);
  EXPECT_EQ(mail->sent[0].dataPart, "");
}

// Typed values go as their types: numbers as numbers, dates as ISO text, boxes as
// true and false, and every document the schema takes.
TEST(FormDataValues, NumbersDatesAndBoxesGoAsTheirTypes) {
  TestProgram t;
  for (const char* file : {"page.png", "title.png"})
    std::filesystem::copy_file(Source("examples/") + file, t.folder.File(file));
  // Page 2 has four fields, three with a type and the last with only a name; page 3 has two boxes
  // with the same label. Both exist to force the name rules checked below.
  t.WriteSettings(
      "FormTitle=Leave\r\nPageBitmap=page.png\r\nTitleBitmap=title.png\r\nTotalPages=3\r\nAlias=hr@example.com\r\nDataPart=JSON\r\nI1=Hi.\r\n"
      "F2FIELD=EDITS, Leave\r\nF2SWITCH=1,2,3,4\r\nF2LABELS=Days,Rate,First day,Weird label 2!\r\n"
      "F2TYPE1=integer\r\nF2TYPE2=number\r\nF2TYPE3=date\r\nF2NAME4=2nd\r\n"
      "F3FIELD=CHECKS, Extras\r\nF3SWITCH=1,2,3\r\nF3LABELS=Laptop,Bag,Laptop\r\n");
  StartUp(t.program);
  ASSERT_FALSE(t.program.ended) << (t.ui.messages.empty() ? "" : t.ui.messages.back());
  Window& w = t.program.mainWindow;
  NextPage(t.program);
  w[MainControl::Edit1].text = "12";
  w[MainControl::Edit2].text = "-3.25";
  // 2028 is a leap year, so this is a real date and has to pass as one.
  w[MainControl::Edit3].text = "2028-02-29";
  NextPage(t.program);
  w[MainControl::Check3].value = 1;
  // Page 3 is the last by TotalPages=3, so this step is the submit.
  NextPage(t.program);
  const Json d =
      Json::parse(FormDataDocument(t.program, {NewSubmissionId(), t.clock.Now(), "ada", "Ada", "pc"}));
  const Json& leave = d["pages"][0]["fields"];
  EXPECT_EQ(leave[0]["value"], 12);
  // The library finds 12 and 12.0 equal, so the comparison above would not notice a floating-point
  // value.
  EXPECT_TRUE(leave[0]["value"].is_number_integer());
  EXPECT_EQ(leave[1]["value"], -3.25);
  EXPECT_EQ(leave[2]["value"], "2028-02-29");
  // F2NAME4 is "2nd"; a name that starts with a digit gets an "f" in front.
  EXPECT_EQ(leave[3]["name"], "f2nd");
  const Json& boxes = d["pages"][1]["fields"];
  EXPECT_EQ(boxes[0], (Json{{"name", "laptop"}, {"label", "Laptop"}, {"type", "check"}, {"value", false}}));
  // The first "Laptop" box takes "laptop", so the third box, with the same label, becomes
  // "laptop_2". It is also the one ticked, which shows that the two are not mixed up.
  EXPECT_EQ(boxes[2]["name"], "laptop_2") << "names are unique within their page";
  EXPECT_EQ(boxes[2]["value"], true);
  // Without a FormId key the id is null.
  EXPECT_EQ(d["form"]["id"], nullptr);
  EXPECT_EQ(ReadDataPart("document", t.folder.Write("d.json", d.dump())).report, "Schema: ok\n");
}

// The same Message-ID has to give the same id each time, so a message handled twice still counts
// as one submission.
TEST(SubmissionIds, OneMessageIsOneSubmission) {
  const std::string a = SubmissionId("<1.quorvane@example.com>");
  EXPECT_EQ(a, SubmissionId("<1.quorvane@example.com>"));
  EXPECT_NE(a, SubmissionId("<2.quorvane@example.com>"));
  EXPECT_EQ(a.size(), 36u);
  // A UUID is written 8-4-4-4-12, 36 characters with its hyphens, so index 14 (8 + 1 + 4 + 1)
  // holds the version digit: 8 for an id derived from the Message-ID, 4 for a random one.
  EXPECT_EQ(a[14], '8') << a;
  EXPECT_EQ(NewSubmissionId()[14], '4');
  EXPECT_NE(NewSubmissionId(), NewSubmissionId());
}

// Through a real mail server: what arrives is a multipart message Python reads
// without a defect, with the same text and a schema-valid document.
TEST_F(DataPart, ArrivesThroughTheMailServerWhole) {
  SmtpServer server;
  // Checked before port() is used, since the settings below need the port of a running server.
  ASSERT_TRUE(server.running()) << server.error();
  std::string settings = t.folder.Read("QUORVANE.INI");
  // The text opens its own [Mail] section at the end of the file, so these keys do not fall into
  // the form's section.
  settings += "[Mail]\r\nTransport=SMTP\r\nServer=smtp://127.0.0.1:" + std::to_string(server.port()) +
              "\r\nSecurity=None\r\nFrom=forms@example.com\r\n";
  std::ofstream(t.folder.File("QUORVANE.INI"), std::ios::binary) << settings;
  // Takes away the fake mailer from SetUp, so the submission has to go by the transport named in
  // the settings. They were changed after StartUp and must therefore be read later than that.
  t.program.mail = nullptr;
  Walk();
  NextPage(t.program);
  const auto delivered = server.Delivered();
  ASSERT_EQ(delivered.size(), 1u) << (t.ui.messages.empty() ? "" : t.ui.messages.back());
  const DataPartReading r = ReadDataPart("message", t.folder.Write("arrived.eml", delivered[0].raw));
  EXPECT_NE(r.report.find("Defects: 0\n"), std::string::npos) << r.report;
  EXPECT_NE(r.report.find("Schema: ok\n"), std::string::npos) << r.report;
  EXPECT_NE(r.text.find("Name: Ada Lovelace"), std::string::npos);
  EXPECT_EQ(r.document["pages"][2]["fields"][0]["value"], "Monitor");
}

}  // namespace
}  // namespace qv::test
