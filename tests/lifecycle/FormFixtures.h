#pragma once
// Forms and paths shared by the lifecycle and exchange tests.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileOps.h"
#include "support/FormScript.h"
#include "support/TestProgram.h"

namespace qv::test {

// A three-page form whose pictures live beside the settings file.
inline std::string ServiceForm() {
  FormScript form;
  form.Title("Service Request").Pictures("page.png", "title.png").Pages(3).Alias("Service Desk");
  form.Page(1).Instruction("   Welcome. Press Next to begin.   ");
  form.Page(2).Instruction("Tell us who you are.");
  form.Field("EDITS, Contact").Switch("1,2,4").Labels("*Name,Phone,E-mail");
  form.Page(3).Instruction("Anything else?").Field("SCROLL, Notes").Switch("1");
  return form;
}
inline const std::string kServiceForm = ServiceForm();

// Writes the settings file with the form above and its two pictures.
inline void WriteServiceForm(TestProgram& t) {
  t.WriteSettings(kServiceForm);
  t.folder.Write("page.png", "page picture");
  t.folder.Write("title.png", "title picture");
}

// Creates the folders for a path of exactly `length` characters (ASCII) inside
// `folder`, ending in `ext`, and returns it. The file itself is not created.
inline std::string PathOfLength(const std::string& folder, size_t length, std::string_view ext) {
  std::string path = folder;
  // Folder names stay well below the 255-byte limit of one name.
  while (path.size() + 1 + 100 + ext.size() < length) {
    path += "/" + std::string(60, 'd');
    std::filesystem::create_directories(path);
  }
  size_t nameLength = length - path.size() - 1 - ext.size();
  path += "/" + std::string(nameLength, 'n') + std::string(ext);
  return path;
}

}  // namespace qv::test
