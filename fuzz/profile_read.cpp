// The profile reader on any bytes: the one-key read and the snapshot must agree,
// a value never exceeds the read limit, and the one-pass scan reads the sections
// and keys the section reader reads.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/Profile.h"
#include "platform/ProfileScan.h"
#include "platform/Text.h"

namespace {

// Headers as "[name]" and their key lines as "name=value", in file order.
std::vector<std::string> BySections(const std::string& text) {
  std::vector<std::string> lines;
  qv::ProfileSections(text).ForEachSection([&](std::string_view name, std::string_view body) {
    lines.push_back("[" + std::string(name) + "]");
    for (std::string_view key, value; qv::ProfileSections::NextKey(body, key, value);)
      lines.push_back(std::string(key) + "=" + std::string(value));
  });
  return lines;
}

std::vector<std::string> ByScan(std::string_view text, bool checkUtf8, bool& notUtf8) {
  std::vector<std::string> lines;
  qv::ProfileScan scan(text, checkUtf8);
  std::string_view name, value;
  bool inSection = false;
  qv::ProfileScan::Line line;
  while ((line = scan.Next(name, value)) == qv::ProfileScan::Line::Header ||
         line == qv::ProfileScan::Line::Key) {
    const bool header = line == qv::ProfileScan::Line::Header;
    inSection = inSection || header;
    if (header)
      lines.push_back("[" + std::string(name) + "]");
    else if (inSection)
      lines.push_back(std::string(name) + "=" + std::string(value));
  }
  notUtf8 = line == qv::ProfileScan::Line::NotUtf8;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  auto parts = fuzz::SplitInput(data, size, 3);
  std::string_view section = parts[0].substr(0, 64), key = parts[1].substr(0, 64);
  std::string_view bytes = parts[2];

  std::string text = DecodeFileText(bytes);
  const std::vector<std::string> sections = BySections(text);
  bool notUtf8 = false;
  if (ByScan(text, false, notUtf8) != sections || notUtf8) std::abort();
  if (!bytes.starts_with(kUtf8Bom)) {
    const std::vector<std::string> raw = ByScan(bytes, true, notUtf8);
    if (notUtf8 != !IsValidUtf8(bytes) || (!notUtf8 && raw != sections)) std::abort();
  }
  ProfileSnapshot snapshot = ProfileSnapshot::Parse(text);
  std::optional<std::string> viaSnapshot = snapshot.Lookup(section, key);
  for (const char* probe : {"Script", "Settings", "FormTitle"}) snapshot.Lookup(probe, "Alias");

  // The same bytes through a real file and the single-key read.
  static const std::string path = [] {
    char name[] = "/tmp/qv-fuzz-read-XXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return std::string(name);
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  std::optional<std::string> viaFile = ProfileLookup(path, section, key);
  if (viaFile != viaSnapshot) std::abort();
  std::string value = ProfileReadValue(viaFile);
  if (CharCount(value) > kProfileValueLimit) std::abort();
  return 0;
}
