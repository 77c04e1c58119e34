// Setting a slot's entries aside for recovery: each copy gets a name of its own,
// and a name that is already taken belongs to someone else's entries.
#include "store/Session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "support/TestProgram.h"

namespace qv::test {
namespace {

long long NowMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SlotFiles Slot(const TempFolder& folder, const std::string& stem, const std::string& entries) {
  const SlotFiles slot{folder.File(stem + ".TXT"), folder.File(stem + ".SES"), ""};
  folder.Write(stem + ".TXT", entries);
  EXPECT_TRUE(WriteSession(slot.session, {true, "/forms/" + stem + ".qvm", stem, 2, 0, "now"}));
  return slot;
}

TEST(RecoveryCopyNames, SlotsSetAsideInOneMillisecondKeepEveryCopyAndNeverTouchATakenName) {
  TempFolder folder;
  // Names this process would take over the next seconds, already in use: a copy
  // being made by another start, whose data must survive.
  const std::string pid = "-" + std::to_string(::getpid());
  const long long from = NowMilliseconds();
  for (long long stamp = from; stamp < from + 3000; ++stamp)
    folder.Write("RECOVER-" + std::to_string(stamp) + pid + ".QVD", "someone else's entries");

  const SlotFiles first = Slot(folder, "SCRATCH1", "Ada Lovelace");
  const SlotFiles second = Slot(folder, "SCRATCH1-2", "Grace Hopper");
  RecoveryCopy a, b;
  ASSERT_TRUE(MoveAsideForRecovery(folder.path(), first, ReadSession(first.session), a));
  ASSERT_TRUE(MoveAsideForRecovery(folder.path(), second, ReadSession(second.session), b));

  EXPECT_NE(a.dataPath, b.dataPath);
  EXPECT_LT(a.stamp, b.stamp) << "the later copy is the newer one";
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(a.dataPath, bytes));
  EXPECT_EQ(bytes, "Ada Lovelace");
  ASSERT_TRUE(ReadWholeFile(b.dataPath, bytes));
  EXPECT_EQ(bytes, "Grace Hopper");
  EXPECT_EQ(ListRecoveryCopies(folder.path()).size(), 2u);
  for (long long stamp = from; stamp < from + 3000; ++stamp) {
    const std::string name = "RECOVER-" + std::to_string(stamp) + pid + ".QVD";
    ASSERT_EQ(folder.Read(name), "someone else's entries") << name;
  }
}

}  // namespace
}  // namespace qv::test
