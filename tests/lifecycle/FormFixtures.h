#pragma once
// Forms and paths shared by the lifecycle and exchange tests.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileOps.h"
#include "support/TestProgram.h"

namespace qv::test {

// A three-page form whose pictures live beside the settings file.
inline constexpr std::string_view kServiceForm =
    "FormTitle=Service Request\r\n"
    "PageBitmap=page.png\r\n"
    "TitleBitmap=title.png\r\n"
    "TotalPages=3\r\n"
    "Alias=Service Desk\r\n"
    "I1=   Welcome. Press Next to begin.   \r\n"
    "I2=Tell us who you are.\r\n"
    "F2FIELD=EDITS, Contact\r\n"
    "F2SWITCH=1,2,4\r\n"
    "F2LABELS=*Name,Phone,E-mail\r\n"
    "I3=Anything else?\r\n"
    "F3FIELD=SCROLL, Notes\r\n"
    "F3SWITCH=1\r\n";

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
