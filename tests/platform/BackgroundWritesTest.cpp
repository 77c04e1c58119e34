// Files written on a thread of their own: the newest request for a path is the one
// carried out, Flush waits for all of them, and a failure is kept until a later
// write of the same path succeeds.
#include "platform/BackgroundWrites.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestProgram.h"

namespace qv::test {
namespace {

class BackgroundWritesTest : public testing::Test {
 protected:
  TempFolder folder;
  std::string File() const { return folder.File("SCRATCH1.SVP"); }
  bool Exists() const { return std::filesystem::exists(File()); }
};

TEST_F(BackgroundWritesTest, TheNewestRequestForAPathWins) {
  BackgroundWrites writes;
  for (int i = 0; i < 200; ++i) writes.Write(File(), "version " + std::to_string(i));
  writes.Flush();
  EXPECT_EQ(folder.Read("SCRATCH1.SVP"), "version 199");

  writes.Write(File(), "written");
  writes.Remove(File());
  writes.Flush();
  EXPECT_FALSE(Exists()) << "a removal after a write wins";

  writes.Remove(File());
  writes.Write(File(), "again");
  writes.Flush();
  EXPECT_EQ(folder.Read("SCRATCH1.SVP"), "again");
}

TEST_F(BackgroundWritesTest, AFailureIsKeptUntilTheNextWriteOfThatPathSucceeds) {
  BackgroundWrites writes;
  const std::string nowhere = folder.File("missing/SCRATCH1.SVP");
  writes.Write(nowhere, "lost");
  writes.Write(File(), "kept");
  writes.Flush();
  const std::optional<FileResult> failure = writes.LastFailure(nowhere);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->kind, FileError::Missing);
  EXPECT_FALSE(writes.LastFailure(File()));

  std::filesystem::create_directory(folder.File("missing"));
  writes.Write(nowhere, "stored");
  writes.Flush();
  EXPECT_FALSE(writes.LastFailure(nowhere));
  EXPECT_EQ(folder.Read("missing/SCRATCH1.SVP"), "stored");
}

TEST_F(BackgroundWritesTest, WhatWasHandedOverIsWrittenBeforeTheWriterGoes) {
  {
    BackgroundWrites writes;
    writes.Write(File(), "last words");
  }
  EXPECT_EQ(folder.Read("SCRATCH1.SVP"), "last words");
}

}  // namespace
}  // namespace qv::test
