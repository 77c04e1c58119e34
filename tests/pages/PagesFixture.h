#pragma once
// A program on a small form script, started the way a fresh form leaves it:
// page 1's instruction only, no field group, "< Back" disabled.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "output/Output.h"
#include "pages/Pages.h"
#include "store/Scratch.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {

// Script lines of a form with the given page count, followed by the page keys.
inline std::string TestForm(int pages, std::string_view pageKeys) {
  return FormScript().Title("Test Form").Pictures("page.bmp", "title.bmp").Pages(pages).Alias("Desk").Text() +
         std::string(pageKeys);
}

class PagesFixture : public ::testing::Test {
 protected:
  TestProgram t;
  Program& program = t.program;

  // Writes the form and empties the scratch store; page 1, nothing shown.
  void Start(int pages, std::string_view pageKeys) {
    t.WriteSettings(TestForm(pages, pageKeys));
    t.folder.Write("SCRATCH1.TXT", "");
    program.pageCount = static_cast<int16_t>(pages);
    program.currentPage = 1;
    ResetFieldGroups(program);
    M(MainControl::BackButton).enabled = false;
    M(MainControl::NextButton).caption = "Next >";
  }

  // Sets up page `page` the way navigation does, without moving through others.
  void ShowPage(int page) {
    ResetFieldGroups(program);
    program.currentPage = static_cast<int16_t>(page);
    FillPageLists(program);
    ShowInstructionAndFrame(program);
    ShowPageFields(program);
    RestorePage(program);
    AutoFillFields(program);
    FillFieldDefaults(program, program.clock);
    ShowPageFrame(program);
  }

  Control& M(MainControl control) { return program.mainWindow[control]; }
  // For tables of cases that list controls by the names the window shows.
  Control& M(std::string_view name) { return test::Named(program.mainWindow, name); }
  std::string Scratch(std::string_view section, std::string_view key) {
    return ReadScratch(program, section, key);
  }
  std::string ScratchText() { return t.folder.Read("SCRATCH1.TXT"); }

  // Names of the field controls and field labels that are visible.
  std::vector<std::string> VisibleFields() {
    std::vector<std::string> names;
    for (const Control& c : program.mainWindow.controls) {
      if (c.parent < 0 || c.kind == ControlKind::Menu) continue;
      if (c.visible) names.push_back(c.name);
    }
    return names;
  }
};

}  // namespace qv::test
