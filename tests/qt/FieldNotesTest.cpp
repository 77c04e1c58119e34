// What a field says beneath itself: the form's hint, or after "Next >" what is wrong
// with it, framed in the error colour and told to screen readers, in a colour that
// reads on light and dark palettes alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <cstdlib>

#include "events/Events.h"
#include "qt/FieldNotes.h"
#include "qt/QtTestSupport.h"
#include "support/RowName.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

const std::string kForm =
    "[Script]\r\n"
    "FormTitle=Leave\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=3\r\n"
    "Alias=Outbox Test\r\n"
    "I1=Welcome.\r\n"
    "I2=Who and when?\r\n"
    "F2FIELD=EDITS, Leave\r\n"
    "F2SWITCH=1,2,3\r\n"
    "F2LABELS=E-mail,First day,Manager\r\n"
    "F2TYPE1=email\r\n"
    "F2TYPE2=date\r\n"
    "F2MESSAGE2=Give the first day as 2027-02-01.\r\n"
    "F2HINT3=Who signs your leave off\r\n"
    "I3=Done.\r\n"
    "[Settings]\r\n";

class FieldNotes : public RunningForm {
 protected:
  void SetUp() override {
    StartOn(kForm);
    Next();
  }

  QLabel* Note(const char* field) { return W("EditGroup")->findChild<QLabel*>(QString(field) + "Note"); }
  QWidget* ProblemFrame(const char* field) {
    return W("EditGroup")->findChild<QWidget*>(QString(field) + "ProblemFrame");
  }
  QString StatusText() {
    return ui.MainWindowWidget()->statusBar()->findChild<QLabel*>("StatusBarText")->text();
  }
};

TEST_F(FieldNotes, ValuesOfTheWrongTypeAreMarkedAtTheirFieldsAndNamedThere) {
  ASSERT_EQ(program.currentPage, 2);
  ASSERT_NE(Note("Edit3"), nullptr);
  EXPECT_TRUE(Note("Edit3")->isVisible());
  EXPECT_EQ(Note("Edit3")->text(), "Who signs your leave off");
  EXPECT_EQ(W("Edit3")->accessibleDescription(), "Who signs your leave off");
  EXPECT_EQ(Note("Edit1"), nullptr) << "a field with nothing to say has no note";

  qobject_cast<QLineEdit*>(W("Edit1"))->setText("not-an-email");
  qobject_cast<QLineEdit*>(W("Edit2"))->setText("sometime in spring");
  Next();
  EXPECT_EQ(program.currentPage, 2);
  EXPECT_TRUE(ui.messages.empty()) << "no message box stands between the user and the fields";
  for (auto [field, said] : {std::pair{"Edit1", "Enter an e-mail address such as name@example.com."},
                             std::pair{"Edit2", "Give the first day as 2027-02-01."}}) {
    ASSERT_NE(Note(field), nullptr) << field;
    EXPECT_TRUE(Note(field)->isVisible()) << field;
    // The whole message is in the description, and in the tooltip where the note is cut.
    const QString shown = Note(field)->toolTip().isEmpty() ? Note(field)->text() : Note(field)->toolTip();
    EXPECT_EQ(shown, said) << field;
    EXPECT_EQ(W(field)->accessibleDescription(), said) << field;
    ASSERT_NE(ProblemFrame(field), nullptr) << field;
    EXPECT_TRUE(ProblemFrame(field)->isVisible()) << field;
    EXPECT_TRUE(ProblemFrame(field)->geometry().contains(W(field)->geometry())) << field;
    // The note stands beneath its field, clear of the next field's label.
    EXPECT_GT(Note(field)->geometry().top(), W(field)->geometry().bottom()) << field;
  }
  EXPECT_FALSE(Note("Edit2")->geometry().intersects(W("Edit2Label")->geometry()));
  EXPECT_EQ(QApplication::focusWidget(), W("Edit1")) << "the keyboard is on the first problem";
  EXPECT_EQ(StatusText(), "Page 2 of 3 · 2 fields need attention");

  // Mending one field takes its mark away at once; the other stays.
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("ada@example.org");
  Pump();
  EXPECT_FALSE(ProblemFrame("Edit1")->isVisible());
  EXPECT_FALSE(Note("Edit1")->isVisible());
  EXPECT_EQ(W("Edit1")->accessibleDescription(), "");
  EXPECT_TRUE(ProblemFrame("Edit2")->isVisible());
  EXPECT_EQ(StatusText(), "Page 2 of 3 · 1 field needs attention");
}

// A frame that fills the page down to its bottom edge still shows its problem frame
// whole: the frame is kept inside the page rather than half cut off beneath it.
TEST_F(FieldNotes, AFramesProblemFrameIsDrawnWholeInsideThePage) {
  StartOn(
      "[Script]\r\nFormTitle=Choice\r\nPageBitmap=page.png\r\nTitleBitmap=title.png\r\nTotalPages=3\r\n"
      "Alias=Desk\r\nI1=Welcome.\r\n"
      "I2=What do you need?\r\nF2FIELD=RADIOS, Request type\r\nF2SWITCH=1,2,3\r\n"
      "F2LABELS=Equipment,Software,Access\r\nF2SMARTRADIO=RECORD\r\nI3=Done.\r\n[Settings]\r\n");
  Next();
  Next();
  ASSERT_EQ(program.currentPage, 2);
  QWidget* frame = W("OptionGroup")->parentWidget()->findChild<QWidget*>("OptionGroupProblemFrame");
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(frame->isVisible());
  EXPECT_TRUE(frame->parentWidget()->rect().contains(frame->geometry()))
      << "frame " << frame->geometry().bottom() << " below the page's "
      << frame->parentWidget()->rect().bottom();
}

struct PaletteCase {
  std::string name;
  QPalette (*palette)();  // made once the application is there
};
void PrintTo(const PaletteCase& row, std::ostream* os) { *os << row.name; }

QPalette LightPalette() { return QApplication::style()->standardPalette(); }

QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x20, 0x21, 0x24));
  p.setColor(QPalette::WindowText, QColor(0xe8, 0xea, 0xed));
  p.setColor(QPalette::Base, QColor(0x2b, 0x2c, 0x30));
  p.setColor(QPalette::Text, QColor(0xe8, 0xea, 0xed));
  p.setColor(QPalette::Button, QColor(0x30, 0x31, 0x34));
  p.setColor(QPalette::ButtonText, QColor(0xe8, 0xea, 0xed));
  return p;
}

class FieldNoteColours : public FieldNotes, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(FieldNoteColours, ProblemsAndHintsReadAgainstTheWindowBackground) {
  const QPalette before = QApplication::palette();
  QApplication::setPalette(GetParam().palette());
  Pump();
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("not-an-email");
  Next();
  ASSERT_NE(Note("Edit1"), nullptr);
  const QColor background = W("EditGroup")->palette().color(QPalette::Window);
  const QColor ink = Note("Edit1")->palette().color(QPalette::WindowText);
  EXPECT_EQ(ink, qt::ErrorColour(W("EditGroup")->palette()));
  EXPECT_GE(qt::ContrastRatio(ink, background), 4.5) << ink.name().toStdString();
  const QColor hint = Note("Edit3")->palette().color(QPalette::WindowText);
  EXPECT_GE(qt::ContrastRatio(hint, background), 4.5) << hint.name().toStdString();
  EXPECT_NE(hint, ink) << "a hint does not look like a problem";
  // The painted note carries that colour: some of its pixels are the ink itself.
  const QImage painted = Note("Edit1")->grab().toImage();
  bool inked = false;
  for (int y = 0; y < painted.height() && !inked; ++y)
    for (int x = 0; x < painted.width() && !inked; ++x)
      inked = qt::ContrastRatio(painted.pixelColor(x, y), ink) < 1.2;
  EXPECT_TRUE(inked);
  QApplication::setPalette(before);
}

INSTANTIATE_TEST_SUITE_P(Palettes, FieldNoteColours,
                         ::testing::Values(PaletteCase{"Light", LightPalette},
                                           PaletteCase{"Dark", DarkPalette}),
                         ByName());

// A required field's mark is drawn in the error colour wherever it stands: after a
// text field's label, and at the end of the multi-line field's frame title.
class RequiredMarkColours : public RunningForm, public ::testing::WithParamInterface<PaletteCase> {
 protected:
  // Whether some pixels of the widget are drawn in the colour itself (by hue, not
  // only by lightness: the frame's greys are as light as a deep red).
  static bool Inked(QWidget* w, const QColor& ink) {
    const QImage painted = w->grab().toImage();
    for (int y = 0; y < painted.height(); ++y)
      for (int x = 0; x < painted.width(); ++x) {
        const QColor c = painted.pixelColor(x, y);
        if (std::abs(c.red() - ink.red()) + std::abs(c.green() - ink.green()) +
                std::abs(c.blue() - ink.blue()) <
            40)
          return true;
      }
    return false;
  }
};

TEST_P(RequiredMarkColours, AreTheErrorColourOnTheLabelAndOnTheMultiLineFieldsFrame) {
  const QPalette before = QApplication::palette();
  QApplication::setPalette(GetParam().palette());
  StartOn(
      "[Script]\r\nFormTitle=Marks\r\nPageBitmap=page.png\r\nTitleBitmap=title.png\r\nTotalPages=4\r\n"
      "Alias=Desk\r\nI1=Welcome.\r\n"
      "I2=Who?\r\nF2FIELD=EDITS, Contact\r\nF2SWITCH=1\r\nF2LABELS=*Name\r\n"
      "I3=What?\r\nF3FIELD=SCROLL, Details\r\nF3SWITCH=1\r\nF3LABELS=*Details\r\n"
      "I4=More?\r\nF4FIELD=SCROLL, Remarks\r\nF4SWITCH=1\r\nF4LABELS=Remarks\r\n[Settings]\r\n");
  const QColor ink = qt::ErrorColour(ui.MainWindowWidget()->palette());
  Next();
  EXPECT_TRUE(Inked(W("Edit1Label"), ink)) << "the label's mark";
  qobject_cast<QLineEdit*>(W("Edit1"))->setText("Ada");
  Next();
  ASSERT_EQ(program.currentPage, 3);
  EXPECT_EQ(qobject_cast<QGroupBox*>(W("NotesGroup"))->title(), "Details *");
  EXPECT_TRUE(Inked(W("NotesGroup"), ink)) << "the frame's mark";
  qobject_cast<QPlainTextEdit*>(W("Notes"))->setPlainText("Broken");
  Next();
  ASSERT_EQ(program.currentPage, 4);
  EXPECT_FALSE(Inked(W("NotesGroup"), ink)) << "a frame without a required field has no mark";
  QApplication::setPalette(before);
}

INSTANTIATE_TEST_SUITE_P(Palettes, RequiredMarkColours,
                         ::testing::Values(PaletteCase{"Light", LightPalette},
                                           PaletteCase{"Dark", DarkPalette}),
                         ByName());

}  // namespace
}  // namespace qv::test
