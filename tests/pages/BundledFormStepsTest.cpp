// The bundled form walked forward and back for each of its request types, with
// entries typed, chosen and changed on the way, then composed: every page shown
// and the form text must stay exactly what the page engine has always made of it
// (the expected record was taken from the engine before the store and the script
// were read by section and kept between steps).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "output/Output.h"
#include "pages/Pages.h"
#include "support/Commands.h"
#include "support/TestProgram.h"

namespace qv::test {
namespace {

constexpr int kPages = 7;

class BundledFormSteps : public ::testing::Test {
 protected:
  TestProgram t;
  Program& program = t.program;
  std::ostringstream record;

  void SetUp() override {
    std::filesystem::copy_file(std::string(QUORVANE_SOURCE_DIR) + "/examples/QUORVANE.INI",
                               t.folder.File("QUORVANE.INI"));
  }

  void Fresh() {
    t.folder.Write("SCRATCH1.TXT", "");
    program.pageCount = kPages;
    program.recordedChoice = 0;
    program.currentPage = 1;
    ResetFieldGroups(program);
    program.mainWindow[MainControl::BackButton].enabled = false;
    program.mainWindow[MainControl::NextButton].caption = "Next >";
    ShowPageOfForm(program, 1);
  }

  // What the page shown holds, one line per visible field.
  void Note(const std::string& step) {
    const Window& w = program.mainWindow;
    record << step << " -> page " << program.currentPage << " [" << w[MainControl::NextButton].caption << "] "
           << w[MainControl::Instruction].caption << "\n";
    for (const Control& c : w.controls) {
      if (c.parent < 0 || c.kind == ControlKind::Menu || !c.visible) continue;
      record << "  " << c.name << " caption=" << c.caption << " text=" << c.text << " value=" << c.value
             << " index=" << c.listIndex << "\n";
    }
  }

  // Fills every visible field of the page; `pass` tells the visits apart.
  void Fill(int pass, int choice) {
    Window& w = program.mainWindow;
    for (Control& c : w.controls) {
      if (c.parent < 0 || c.kind == ControlKind::Menu || !c.visible) continue;
      const std::string typed = c.name + " entry " + std::to_string(pass);
      switch (c.kind) {
        case ControlKind::TextBox:
          c.text = typed;
          break;
        case ControlKind::OptionButton:
          c.value = c.name == "Option" + std::to_string(choice) ? -1 : 0;
          break;
        case ControlKind::CheckBox:
          c.value = (c.index + pass) % 2;
          break;
        case ControlKind::ComboBox:
          if (c.editable && pass == 1) {
            c.listIndex = -1;
            c.text = typed;
          } else if (!c.items.empty()) {
            c.listIndex = (c.index + pass) % static_cast<int>(c.items.size());
            c.text = c.items[c.listIndex];
          }
          break;
        default:
          break;
      }
    }
  }
};

TEST_F(BundledFormSteps, PagesAndFormTextStayAsTheEngineAlwaysMadeThem) {
  for (int choice = 1; choice <= 5; ++choice) {
    record << "== request type " << choice << "\n";
    Fresh();
    Note("start");
    // Forward to the last page, every page filled.
    while (program.currentPage < kPages) {
      Fill(1, choice);
      NextPage(program);
      Note("next");
    }
    Fill(1, choice);
    // Back to the start, changing every page on the way.
    while (program.currentPage > 1) {
      PreviousPage(program);
      Note("back");
      Fill(2, choice == 5 ? 1 : choice + 1);
    }
    // Forward again, keeping what the pages show.
    while (program.currentPage < kPages) {
      NextPage(program);
      Note("next");
    }
    ASSERT_TRUE(SavePage(program));
    RecordChoice(program);
    record << "-- form text\n" << ComposeFormText(program) << "\n-- store\n" << t.folder.Read("SCRATCH1.TXT");
  }
  const std::string expectedPath =
      std::string(QUORVANE_SOURCE_DIR) + "/tests/pages/data/BundledFormSteps.txt";
  std::ifstream in(expectedPath, std::ios::binary);
  ASSERT_TRUE(in) << expectedPath;
  const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(record.str(), expected);
}

}  // namespace
}  // namespace qv::test
