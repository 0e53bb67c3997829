/*
 * Checks how bytes become entries of the global message store and how LoadMessages fills that
 * store from a file in the current folder. The split tests feed bytes to a TMessageSplitter in
 * chunks, call Finish, and compare Messages, MessageCount and MessageCuts with the expected
 * result. The load tests first put a file, folder, link or pipe into a fresh folder, then look at
 * the store or at the error text. The store outlives a test, so tests release it before they start
 * and again at the end.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "core/MessageSplitter.h"
#include "core/Messages.h"

namespace {

using namespace std::string_literals;

// MessageCount is the index of the last entry, not a number of entries, hence the <=. At -1 the
// loop does not run and the result is empty.
std::vector<std::string> StoredEntries() {
  std::vector<std::string> entries;
  for (std::int32_t slot = 0; slot <= MessageCount; ++slot) entries.push_back(Messages[slot]);
  return entries;
}

// Feeds until Feed returns false, then calls Finish in either case, because a last line without a
// line feed can only be completed there. Empty input goes straight to Finish. The chunk size must
// not be 0, or the loop would never advance.
void SplitInChunks(const std::string& bytes, std::size_t chunkSize) {
  TMessageSplitter splitter;
  for (std::size_t at = 0; at < bytes.size(); at += chunkSize)
    if (!splitter.Feed(std::string_view(bytes).substr(at, chunkSize))) break;
  splitter.Finish();
}

struct TSplitCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Entries;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes.
void PrintTo(const TSplitCase& splitCase, std::ostream* out) { *out << splitCase.Name; }

// Both strings must be defined ahead of SplitCases, whose initializer reads them.
const std::string A300(300, 'a');
const std::string B300(300, 'b');

// A piece is stored as soon as it has 300 bytes, before the next byte is known. So 300 bytes and a
// line feed give the full piece and then an empty entry, while the same 300 bytes without the line
// feed give one entry. A NUL hides the rest of its piece but still counts: 2 + 1 + 297 bytes fill
// one, stored as "ab", and "d" begins the next. A carriage return is dropped and does not count.
// Some literals are split because a hex escape would swallow a following letter such as e or b.
const TSplitCase SplitCases[] = {
    {"ThreeLines", "egy\nketto\nharom\n", {"egy", "ketto", "harom"}},
    {"CrLfLineEnds", "egy\r\nketto\r\nharom\r\n", {"egy", "ketto", "harom"}},
    {"LoneCrJoinsItsSides", "fel\rnem\n", {"felnem"}},
    {"LastLineWithoutLineFeedIsKept", "egy\nketto", {"egy", "ketto"}},
    {"EmptyFile", "", {}},
    {"OnlyCtrlZ",
     "\x1a"
     "egy\n",
     {}},
    {"OnlyLineFeed", "\n", {""}},
    {"OnlyCarriageReturns", "\r\r\r", {}},
    {"EmptyLineBetween", "egy\n\nketto\n", {"egy", "", "ketto"}},
    {"LineOf700",
     std::string(700, 'x') + "\n",
     {std::string(300, 'x'), std::string(300, 'x'), std::string(100, 'x')}},
    {"LineOfExactly300", A300 + "\n", {A300, ""}},
    {"Last300WithoutLineFeed", A300, {A300}},
    {"Last301WithoutLineFeed", A300 + "b", {A300, "b"}},
    {"CrDoesNotCountTowards300",
     std::string(150, 'a') + "\r" + std::string(150, 'a') + "\n",
     {A300, ""}},
    {"CtrlZEndsTheText", "egy\nket\x1ato\nharom\n", {"egy", "ket"}},
    {"CtrlZAfterLineFeed", "egy\n\x1aketto\n", {"egy"}},
    {"NulCutsTheEntry", "ab\0cd\nef\n"s, {"ab", "ef"}},
    {"NulCountsTowards300", "ab\0"s + std::string(297, 'c') + "d\n", {"ab", "d"}},
    {"OnlyNulsWithoutLineFeed", "\0\0"s, {""}},
    {"Byte255IsOrdinary",
     "a\xff"
     "b\n\xff\n",
     {"a\xff"
      "b",
      "\xff"}},
    {"ByteOrderMarkBeginsFirstEntry", "\xef\xbb\xbfszia\n", {"\xef\xbb\xbfszia"}},
    {"BlanksAreKept", "  elol\t \n", {"  elol\t "}},
    {"TwoPiecesThenRest", A300 + B300 + "c", {A300, B300, "c"}},
};

class SplitTest : public testing::TestWithParam<TSplitCase> {
 protected:
  void SetUp() override { ReleaseMessages(); }
  void TearDown() override { ReleaseMessages(); }
};

// Chunks of 1 put a boundary between any two bytes, 7 puts boundaries inside lines, and 65536
// takes each case in one piece.
TEST_P(SplitTest, StoresEntriesInFileOrderWhateverTheChunking) {
  for (std::size_t chunkSize : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 16}) {
    // SetUp empties the store for the first chunk size only; the later ones need it emptied here.
    ReleaseMessages();
    SplitInChunks(GetParam().Bytes, chunkSize);
    EXPECT_EQ(StoredEntries(), GetParam().Entries) << "chunks of " << chunkSize;
    EXPECT_EQ(MessageCount, static_cast<std::int32_t>(GetParam().Entries.size()) - 1);
    // Slots past the last entry must read as empty. ASSERT stops at the first one that does not,
    // so a failure does not print a line for each slot.
    for (std::int32_t slot = MessageCount + 1; slot < MessageCapacity; ++slot)
      ASSERT_TRUE(Messages[slot].empty()) << "slot " << slot;
  }
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique,
// which binds the Name of each case.
INSTANTIATE_TEST_SUITE_P(TextRules, SplitTest, testing::ValuesIn(SplitCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Feeds directly instead of through SplitInChunks, because the return value matters: Feed reports
// false once the store is full. Finish must then add nothing.
TEST(SplitLimitTest, StopsAfterTheThousandthEntry) {
  ReleaseMessages();
  std::string bytes;
  for (int line = 0; line < 1500; ++line) bytes += "sor " + std::to_string(line) + "\n";
  TMessageSplitter splitter;
  EXPECT_FALSE(splitter.Feed(bytes));
  splitter.Finish();
  EXPECT_EQ(MessageCount, 999);
  EXPECT_EQ(Messages[0], "sor 0");
  EXPECT_EQ(Messages[999], "sor 999");
  ReleaseMessages();
}

TEST(SplitLimitTest, ExactlyAThousandLinesAreAllStored) {
  ReleaseMessages();
  std::string bytes;
  for (int line = 0; line < 1000; ++line) bytes += std::to_string(line) + "\n";
  SplitInChunks(bytes, 4096);
  EXPECT_EQ(MessageCount, 999);
  EXPECT_EQ(Messages[999], "999");
  ReleaseMessages();
}

// The text after the thousandth line would become entry 1000, one past the last slot, so it must
// be stored neither while feeding nor by Finish.
TEST(SplitLimitTest, UnfinishedPieceAfterAFullStoreIsDropped) {
  ReleaseMessages();
  std::string bytes;
  for (int line = 0; line < 1000; ++line) bytes += "x\n";
  SplitInChunks(bytes + "tobb", 1);
  EXPECT_EQ(MessageCount, 999);
  ReleaseMessages();
}

// AtStart tells that the limit ended the piece before in the same line, AtEnd that it ended this
// one. A line of 700 gives 300, 300 and 100 bytes, so the middle piece has both marks. In the NUL
// case "ab" has no AtEnd, since the NUL and not the limit ended its text, yet "d" still has
// AtStart.
TEST(SplitCutTest, MarksTheEndsThatTheLengthLimitMade) {
  struct {
    const char* Name;
    std::string Bytes;
    std::vector<TTextCut> Cuts;
  } cases[] = {
      {"short lines", "egy\nketto\n", {{false, false}, {false, false}}},
      {"a line of 700", std::string(700, 'x') + "\n", {{false, true}, {true, true}, {true, false}}},
      {"exactly 300", A300 + "\n" + "b\n", {{false, true}, {true, false}, {false, false}}},
      {"last 301 without a line feed", A300 + "b", {{false, true}, {true, false}}},
      {"a NUL before the cut",
       "ab\0"s + std::string(297, 'c') + "d\n",
       {{false, false}, {true, false}}},
  };
  for (const auto& [name, bytes, cuts] : cases) {
    ReleaseMessages();
    SplitInChunks(bytes, 7);
    // The loop below compares slot by slot, which means nothing unless the counts agree.
    ASSERT_EQ(MessageCount + 1, static_cast<std::int32_t>(cuts.size())) << name;
    for (std::size_t slot = 0; slot < cuts.size(); ++slot) {
      EXPECT_EQ(MessageCuts[slot].AtStart, cuts[slot].AtStart) << name << ", entry " << slot;
      EXPECT_EQ(MessageCuts[slot].AtEnd, cuts[slot].AtEnd) << name << ", entry " << slot;
    }
  }
  ReleaseMessages();
  // The last case left AtStart set in slot 1, so this shows that releasing clears the marks too.
  EXPECT_EQ(MessageCuts[1], TTextCut{}) << "released with the store";
}

// Runs each test in a fresh folder of its own, which becomes the current folder.
class LoadMessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    ReleaseMessages();
    PreviousFolder = std::filesystem::current_path();
    // The process id and the test name keep test runs at the same time out of each other's folder;
    // remove_all clears what an earlier run may have left.
    Folder = std::filesystem::temp_directory_path() /
             ("tarvoni-load-" + std::to_string(getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(Folder);
    std::filesystem::create_directories(Folder);
    std::filesystem::current_path(Folder);
  }
  void TearDown() override {
    // The folder must be left before it is removed: Windows refuses to delete a current folder,
    // and elsewhere the next SetUp could not read its current path.
    std::filesystem::current_path(PreviousFolder);
    std::filesystem::remove_all(Folder);
    ReleaseMessages();
  }
  static void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the file is complete before a load.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // Gives "" when the load succeeds, so a test that searches for some text fails then. Exceptions
  // of other types go on to GoogleTest.
  static std::string ErrorOfLoad() {
    try {
      LoadMessages();
    } catch (const EFOpenError& error) {
      return error.Message;
    }
    return "";
  }

  std::filesystem::path PreviousFolder;
  std::filesystem::path Folder;
};

TEST_F(LoadMessagesTest, ReadsTheFileOfTheCurrentFolder) {
  Write("Tarvoni.txt", "Jo vagy!\r\nSikerulni fog.\r\n");
  LoadMessages();
  EXPECT_EQ(StoredEntries(), (std::vector<std::string>{"Jo vagy!", "Sikerulni fog."}));
}

TEST_F(LoadMessagesTest, FindsTheLowerCaseName) {
  Write("tarvoni.txt", "kisbetus\n");
  LoadMessages();
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"kisbetus"});
}

TEST_F(LoadMessagesTest, PrefersTheExactNameOverTheLowerCaseOne) {
#ifdef _WIN32
  GTEST_SKIP() << "file names on Windows do not tell case apart: the two names are one file";
#endif
  Write("Tarvoni.txt", "pontos\n");
  Write("tarvoni.txt", "kisbetus\n");
  LoadMessages();
  EXPECT_EQ(StoredEntries(), std::vector<std::string>{"pontos"});
}

TEST_F(LoadMessagesTest, MissingFileNamesTheFileTheFolderAndTheReason) {
  std::string message = ErrorOfLoad();
  EXPECT_NE(message.find("Tarvoni.txt"), std::string::npos) << message;
  EXPECT_NE(message.find(Folder.string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file"), std::string::npos) << message;
  // A failed open is expected to leave 0 here, unlike the -1 after an empty file.
  EXPECT_EQ(MessageCount, 0);
  // A failed load must not create the file it looked for.
  EXPECT_FALSE(std::filesystem::exists("Tarvoni.txt"));
}

TEST_F(LoadMessagesTest, MissingFileMessageStaysUtf8InAFolderWhoseNameIsNot) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows keeps names in Unicode: a folder's name is never invalid UTF-8";
#endif
  // Neither \xe1 nor \xed is followed by a continuation byte, so each is an invalid sequence of
  // one byte and appears as one U+FFFD in the expected message.
  const std::string windows1250Name = "\xe1rv\xedz";  // "árvíz"
  std::filesystem::create_directory(windows1250Name);
  std::filesystem::current_path(windows1250Name);
  EXPECT_EQ(ErrorOfLoad(), "Az üzenetfájl (Tarvoni.txt) nem nyitható meg ebben a mappában: " +
                               Folder.string() + "/\ufffdrv\ufffdz (No such file or directory)");
}

// On POSIX systems a directory can be opened for reading and only the read fails, so a successful
// open alone does not prove that there is a file.
TEST_F(LoadMessagesTest, FolderInsteadOfAFileIsAnError) {
  std::filesystem::create_directory("Tarvoni.txt");
  EXPECT_NE(ErrorOfLoad().find("directory"), std::string::npos);
}

TEST_F(LoadMessagesTest, UnreadableFileIsAnError) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no mode bits that take reading away";
#else
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
#endif
  Write("Tarvoni.txt", "titok\n");
  chmod("Tarvoni.txt", 0);
  EXPECT_NE(ErrorOfLoad().find("Permission denied"), std::string::npos);
}

TEST_F(LoadMessagesTest, EndlessFileStopsAtTheThousandthEntry) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no /dev/zero to link to";
#endif
  // The link gives NUL bytes without end and no line feed. Each 300 of them fill a piece whose
  // text is cut to nothing, so the load has to stop because the store is full, with 1000 empty
  // entries.
  std::filesystem::create_symlink("/dev/zero", "Tarvoni.txt");
  LoadMessages();
  EXPECT_EQ(MessageCount, 999);
  EXPECT_EQ(Messages[999], "");
}

TEST_F(LoadMessagesTest, NamedPipeIsRefusedWithoutWaitingForAWriter) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no named pipes among the files of a folder";
#else
  // A plain blocking open of a pipe for reading waits until someone opens it for writing. Nobody
  // does here, so such an open would hang the test.
  ASSERT_EQ(mkfifo("Tarvoni.txt", 0600), 0);
  std::string message = ErrorOfLoad();
  EXPECT_NE(message.find("named pipe"), std::string::npos) << message;
#endif
}

TEST_F(LoadMessagesTest, ReadErrorEndsTheLoad) {
#ifndef __linux__
  GTEST_SKIP() << "needs Linux's /proc/self/mem, whose first page cannot be read";
#else
  // Opening succeeds, but the read at offset 0 fails because nothing is mapped there. The load is
  // expected to end without an exception and with no entries.
  std::filesystem::create_symlink("/proc/self/mem", "Tarvoni.txt");
  LoadMessages();
  EXPECT_EQ(MessageCount, -1);
#endif
}

TEST_F(LoadMessagesTest, EmptyFileLeavesAnEmptyStore) {
  Write("Tarvoni.txt", "");
  LoadMessages();
  EXPECT_EQ(MessageCount, -1);
  EXPECT_EQ(Messages[0], "");
}

}  // namespace
