// Form-text composition on any scratch store and caption: it must finish and the
// form text file must be written.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "model/Program.h"
#include "output/Output.h"
#include "platform/FileOps.h"
#include "platform/Text.h"
#include "store/Scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  // Made on the first input and reused by later ones in the process; /tmp itself serves when
  // mkdtemp fails.
  static const std::string folder = [] {
    char name[] = "/tmp/qv-fuzz-form-XXXXXX";
    return std::string(mkdtemp(name) ? name : "/tmp");
  }();
  auto parts = fuzz::SplitInput(data, size, 3);
  Program program;
  program.programFolder = folder;
  program.mainWindow.caption = std::string(parts[0].substr(0, 256));
  // Only the length of the second part counts: 45 bytes give 5 pages, and the count stays within 0
  // to 39.
  program.pageCount = static_cast<int16_t>(parts[1].size() % 40);
  // A failed write says nothing about composition, so the input is dropped.
  if (!WriteFileAtomic(ProgramFile(program, kScratchFile), parts[2])) return 0;
  std::string body = ComposeFormText(program);
  std::string written;
  if (!ReadWholeFile(ProgramFile(program, kFormTextFile), written)) std::abort();
  (void)body;
  return 0;
}
