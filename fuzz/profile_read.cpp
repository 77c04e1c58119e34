// The profile reader on any bytes: the one-key read and the snapshot must agree,
// and a value never exceeds the read limit.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/Profile.h"
#include "platform/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  auto parts = fuzz::SplitInput(data, size, 3);
  std::string_view section = parts[0].substr(0, 64), key = parts[1].substr(0, 64);
  std::string_view bytes = parts[2];

  std::string text = DecodeFileText(bytes);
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
