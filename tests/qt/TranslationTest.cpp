// The windows in the user's language: the menus, buttons and messages of the
// running window under LANG=de_DE.UTF-8 are German, under LANG=C the written
// English; a stored date is shown in the locale's formats.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/FileOps.h"
#include "platform/Translate.h"
#include "store/Attachments.h"
#include "qt/QtTestSupport.h"
#include "qt/Translations.h"
#include "support/RowName.h"

namespace qv::test {
namespace {

struct LanguageRow {
  std::string name;
  const char* lang;
  const char* freshFormMenu;
  const char* nextButton;
  const char* addFileButton;  // beneath the list of attached files
  const char* mailPageTab;    // of Preferences
  const char* noEntriesMessage;
  const char* discardQuestion;
  const char* noButton;     // Qt's own word, from Qt's translation
  const char* shownDate;    // of the general date 12/17/26 13:45:00
  const char* shownFile;    // plan.pdf of 12,800 bytes in the list of attached files
  const char* linkRefusal;  // why a working file is not written through a link, as it begins
  const char* mailFailure;  // a Submit to a closed port, up to libcurl's own words
};

// The variables the C library reads the locale from, as they were, put back afterwards.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const char* lang) {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
    ::setenv("LANG", lang, 1);
    // The build's translations folder, as beside the program.
    qt::UseUserLanguage(QFileInfo(QStringLiteral(QUORVANE_TRANSLATIONS_DIR)).path());
  }
  ~LocaleEnvironment() {
    for (size_t i = 0; i < std::size(kNames); ++i)
      saved_[i] ? (void)::setenv(kNames[i], saved_[i]->c_str(), 1) : (void)::unsetenv(kNames[i]);
    qt::UseUserLanguage(QString());  // the other tests' windows stay English
    InstallTranslator(nullptr, nullptr);
    InstallNumberFormat(nullptr);
  }

 private:
  static constexpr const char* kNames[] = {"LANG",        "LANGUAGE", "LC_ALL",
                                           "LC_MESSAGES", "LC_TIME",  "LC_NUMERIC"};
  std::vector<std::optional<std::string>> saved_;
};

// The environment is set before the fixture's program makes its windows.
class InTheUsersLanguage : public ::testing::WithParamInterface<LanguageRow>,
                           public LocaleEnvironment,
                           public RunningForm {
 protected:
  InTheUsersLanguage() : LocaleEnvironment(GetParam().lang) {}
};

const std::string kForm =
    "[Script]\r\nFormTitle=Desk Move\r\nPageBitmap=page.png\r\nTitleBitmap=title.png\r\n"
    "TotalPages=2\r\nAlias=desk@localhost\r\nI1=Welcome.\r\nI2=Who?\r\nF2FIELD=EDITS, Contact\r\n"
    "F2SWITCH=1\r\nF2LABELS=Name\r\n[Settings]\r\n"
    "[Mail]\r\nTransport=SMTP\r\nServer=localhost:1\r\nSecurity=None\r\nFrom=forms@localhost\r\n";

TEST_P(InTheUsersLanguage, ShowsMenusButtonsMessagesAndDates) {
  const LanguageRow& row = GetParam();
  StartOn(kForm);
  EXPECT_EQ(ui.MenuAction("FreshFormMenu")->text().toStdString(), row.freshFormMenu);
  EXPECT_EQ(qobject_cast<QAbstractButton*>(W("NextButton"))->text().remove(QLatin1Char('&')).toStdString(),
            row.nextButton);
  EXPECT_EQ(qobject_cast<QAbstractButton*>(W("AddFileButton"))->text().toStdString(), row.addFileButton);
  ui.ShowWindow(WindowId::Prefs, false);
  QTabBar* pages = ui.WindowWidget(WindowId::Prefs)->findChild<QTabBar*>(QStringLiteral("PrefsPages"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->tabText(1).toStdString(), row.mailPageTab);
  ui.WindowWidget(WindowId::Prefs)->close();
  Pump();
  ui.MenuAction("RecoverMenu")->trigger();
  Pump();
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages.back(), row.noEntriesMessage);
  EXPECT_EQ(ShownDate("12/17/26 13:45:00"), row.shownDate);
  AttachedFile plan;
  plan.name = "plan.pdf";
  plan.size = 12800;
  EXPECT_EQ(ShownAttachmentLine(plan), row.shownFile);
  EXPECT_EQ(LinkRefusalText("/home/ada/SCRATCH1.TXT").rfind(row.linkRefusal, 0), 0u)
      << LinkRefusalText("/home/ada/SCRATCH1.TXT");
  EXPECT_EQ(AttachmentLine(plan), "plan.pdf (12.5 KB)") << "the form text reads the same in every language";

  // A question box as it is on the screen, with Qt's own buttons.
  Next();
  Type(W("Edit1"), QStringLiteral("Ada"));
  QString asked, noText;
  QTimer answer;  // answers the box as soon as it is up, as the user would
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->button(QMessageBox::No)) return;
    answer.stop();
    asked = box->text();
    noText = box->button(QMessageBox::No)->text();
    box->button(QMessageBox::No)->click();
  });
  answer.start();
  ui.MenuAction("FreshFormMenu")->trigger();
  Pump();
  EXPECT_EQ(asked.toStdString(), row.discardQuestion);
  EXPECT_EQ(noText.toStdString(), row.noButton);
  // A date written by an older copy in another format is shown as it was stored.
  EXPECT_EQ(ShownDate("17.12.2026 13:45:00"), "17.12.2026 13:45:00");

  // The reason a send failed, in the same language as the sentence around it.
  ui.messages.clear();
  Next();  // Submit
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_NE(ui.messages.back().find(row.mailFailure), std::string::npos) << ui.messages.back();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InTheUsersLanguage,
    ::testing::Values(
        LanguageRow{"German", "de_DE.UTF-8", "&Neues Formular", "Weiter >", "Hinzu&fügen...", "E-&Mail",
                    "Es gibt keine Eingaben zum Wiederherstellen.",
                    "Die Eingaben in diesem Formular verwerfen?", "&Nein", "17.12.2026 13:45",
                    "plan.pdf (12,5 KB)", "eine symbolische Verknüpfung unter /home/ada/SCRATCH1.TXT (",
                    "Leider ist das Senden dieses Formulars fehlgeschlagen. Grund: Der Mailserver "
                    "localhost:1 hat keine Verbindung angenommen (libcurl: "},
        LanguageRow{"English", "C", "&Fresh Form", "Next >", "&Add...", "&Mail",
                    "There are no entries to recover.", "Discard the entries of this form?", "&No",
                    "2026-12-17 13:45", "plan.pdf (12.5 KB)", "a symbolic link at /home/ada/SCRATCH1.TXT (",
                    "Sorry, but this form transfer failed due to the mail server localhost:1 did "
                    "not accept a connection (libcurl: "}),
    ByName());

// Which translation the user's languages choose, from an installed copy's layout:
// the program in bin/, its translations in share/quorvane/translations.
struct ChoiceRow {
  std::string name;
  const char* lang;
  const char* languageList;  // LANGUAGE, or none
  const char* freshFormMenu;
  bool brokenFile = false;  // the German file holds no translation but garbage
};

class TranslationChoice : public ::testing::WithParamInterface<ChoiceRow>,
                          public LocaleEnvironment,
                          public ::testing::Test {
 protected:
  TranslationChoice() : LocaleEnvironment(GetParam().lang) {}
  TempFolder installed;
};

TEST_P(TranslationChoice, FollowsTheUsersLanguagesInAnInstalledCopy) {
  const ChoiceRow& row = GetParam();
  const QString translations = QString::fromStdString(installed.File("share/quorvane/translations"));
  ASSERT_TRUE(QDir().mkpath(translations));
  if (row.brokenFile)
    installed.Write("share/quorvane/translations/quorvane_de.qm", std::string(4096, '\x7f'));
  else
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVANE_TRANSLATIONS_DIR "/quorvane_de.qm"),
                            translations + QStringLiteral("/quorvane_de.qm")));
  if (row.languageList) ::setenv("LANGUAGE", row.languageList, 1);
  qt::UseUserLanguage(QString::fromStdString(installed.File("bin")));
  EXPECT_EQ(Translated("MainWindow", "&Fresh Form"), row.freshFormMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TranslationChoice,
    ::testing::Values(ChoiceRow{"German", "de_DE.UTF-8", nullptr, "&Neues Formular"},
                      ChoiceRow{"GermanFirstInTheList", "fr_FR.UTF-8", "de:fr", "&Neues Formular"},
                      ChoiceRow{"FrenchWithoutATranslation", "fr_FR.UTF-8", nullptr, "&Fresh Form"},
                      ChoiceRow{"EnglishFirstInTheList", "de_DE.UTF-8", "en:de", "&Fresh Form"},
                      ChoiceRow{"BrokenGermanFileLeavesEnglish", "de_DE.UTF-8", nullptr, "&Fresh Form",
                                true}),
    ByName());

}  // namespace
}  // namespace qv::test
