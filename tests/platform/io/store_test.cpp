/*
 * Runs rt::Store against real files in a temporary folder made for each test. Values set on a
 * store stay in memory until Flush writes store.dat.tmp and puts it in the place of store.dat;
 * Open reads that file back, or moves it aside under a numbered name when it cannot be read. Most
 * tests follow that circle and break it at one point: a crash, damaged bytes, a full-size file, a
 * folder that cannot be written. Log lines collect in the fixture over every Open of a test, so a
 * count of one also shows that later opens were silent.
 */
#include "platform/io/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using rt::Store;

namespace {

// Thrown from the replace hook: the process "dies" with the new store written to the
// temporary file but not yet in place.
struct SimulatedCrash {};

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so an empty result does not prove that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A complete store file around `body`, built from the documented format, with a valid checksum.
std::string Framed(std::string_view body) {
    // Eight hex digits and the closing NUL. The body "i 1:a 1:1\n" has 10 bytes, so its second
    // header line is "10 ", the checksum padded to eight digits, and a line break.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", rt::Crc32(body));
    return "foodtruck-store 1\n" + std::to_string(body.size()) + " " + crc + "\n" +
           std::string(body);
}

std::string Describe(const std::vector<Store::Entry>& entries) {
    std::ostringstream out;
    for (const Store::Entry& e : entries) {
        // Strings are quoted and ints are not, so the int 5 and the string "5" give different text
        // and a changed type shows in a comparison.
        out << '[' << e.key
            << "]=" << (e.isInt ? std::to_string(e.intValue) : '"' + e.stringValue + '"') << '\n';
    }
    return out.str();
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the path, so tests running at the same time
        // do not share a folder.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() /
              ("foodtruck-store-" + std::to_string(::getpid()) + "-" + name);
        ResetDir();
    }
    void TearDown() override { fs::remove_all(dir); }

    void ResetDir() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Tests that loop over cases count log lines for each case, so the lines go together with
        // the files.
        logs.clear();
    }

    std::unique_ptr<Store> Open() { return Open(dir); }
    std::unique_ptr<Store> Open(const fs::path& dataDir) {
        // The log function holds a pointer to the fixture, so a store must not outlive the test
        // that opened it.
        return Store::Open(dataDir, [this](std::string_view line) { logs.emplace_back(line); });
    }

    fs::path StoreFile() const { return dir / "store.dat"; }
    fs::path TempFile() const { return dir / "store.dat.tmp"; }
    fs::path AsideFile(int n) const { return dir / ("store.dat.corrupt-" + std::to_string(n)); }

    // Checks that Open moved an unreadable file aside intact, said so once, and started empty.
    void ExpectMovedAside(const Store& store, const std::string& original, int asideNumber = 1) {
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_FALSE(store.InMemoryOnly());
        EXPECT_FALSE(fs::exists(StoreFile()));
        EXPECT_EQ(ReadFile(AsideFile(asideNumber)), original);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find(StoreFile().string()), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find(AsideFile(asideNumber).string()), std::string::npos) << logs[0];
    }

    fs::path dir;
    std::vector<std::string> logs;
};

TEST(Crc32, MatchesTheStandardCheckValue) {
    EXPECT_EQ(rt::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(rt::Crc32(""), 0u);
}

TEST_F(StoreTest, ValuesOfBothTypesSurviveFlushAndReopen) {
    // The lengths are given because a string built from a bare literal would stop at the first
    // NUL.
    const std::string nul("a\0b\0", 4);
    const std::string binary("\xff\xfe\x80\x00\x01", 5);
    // A value made of text shaped like records, line breaks included. It survives only if the
    // reader goes by the length prefix and does not split the body at line breaks.
    const std::string looksLikeARecord = "i 3:abc 1:5\ns 1:x 0:\n";
    const std::string big(200000, 'z');
    {
        auto store = Open();
        store->SetInt("DayNum", 12);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetInt("zero", 0);
        store->SetInt("daynum", -7);  // keys are case-sensitive
        store->SetString("", "empty key");
        store->SetString("empty", "");
        store->SetString("line\nbreak key: yes", "two\nlines");
        store->SetString(nul, binary);
        store->SetString("record", looksLikeARecord);
        store->SetString("big", big);
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    EXPECT_TRUE(logs.empty());
    // Each default differs from the stored value, so a key that was lost cannot pass as one that
    // was read.
    EXPECT_EQ(store->GetInt("DayNum", -1), 12);
    EXPECT_EQ(store->GetInt("min", 1), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 1), INT_MAX);
    EXPECT_EQ(store->GetInt("zero", 1), 0);
    EXPECT_EQ(store->GetInt("daynum", 1), -7);
    EXPECT_EQ(store->GetString(""), "empty key");
    EXPECT_TRUE(store->HasKey("empty"));
    // A stored empty string is a value of its own and must not be taken for an absent key.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("line\nbreak key: yes"), "two\nlines");
    EXPECT_EQ(store->GetString(nul), binary);
    EXPECT_EQ(store->GetString("record"), looksLikeARecord);
    EXPECT_EQ(store->GetString("big"), big);
    EXPECT_FALSE(fs::exists(TempFile()));
}

TEST_F(StoreTest, FileHoldsTheDocumentedFormat) {
    auto store = Open();
    store->SetString("k", "v");
    store->SetInt("DayNum", -12);
    ASSERT_TRUE(store->Flush());
    // DayNum comes first although it was set last: entries are written in byte order and 'D' sorts
    // before 'k'. The length prefix counts the minus sign, so -12 has length 3.
    EXPECT_EQ(ReadFile(StoreFile()), Framed("i 6:DayNum 3:-12\ns 1:k 1:v\n"));
}

TEST_F(StoreTest, EntriesListEveryKeyInByteOrderWithItsType) {
    auto store = Open();
    store->SetInt("b", 2);
    store->SetString("a", "x");
    store->SetInt("A", 1);
    const std::vector<Store::Entry> entries = store->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(Describe(entries), "[A]=1\n[a]=\"x\"\n[b]=2\n");
    EXPECT_FALSE(entries[1].isInt);
    EXPECT_TRUE(entries[2].isInt);
}

TEST_F(StoreTest, AbsentKeysAndTypeMismatchesReadAsTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("FBDayNum", 1), 1);
    EXPECT_EQ(store->GetInt("FBDayNum"), 0);
    EXPECT_EQ(store->GetString("PREF_LAST_ACCESS_DATE", "new"), "new");
    EXPECT_EQ(store->GetString("PREF_LAST_ACCESS_DATE"), "");
    EXPECT_FALSE(store->HasKey("FBDayNum"));

    store->SetString("text", "5");
    store->SetInt("number", 3);
    // The text "5" is not converted to a number: a value of the other type reads as the default,
    // while HasKey below still finds the key.
    EXPECT_EQ(store->GetInt("text", 7), 7);
    EXPECT_EQ(store->GetInt("text"), 0);
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_EQ(store->GetString("number"), "");
    EXPECT_TRUE(store->HasKey("text"));
    EXPECT_TRUE(store->HasKey("number"));
    EXPECT_FALSE(store->HasKey("Text"));
}

TEST_F(StoreTest, WritingTheOtherTypeReplacesTheValue) {
    auto store = Open();
    store->SetInt("key", 4);
    store->SetString("key", "four");
    EXPECT_EQ(store->GetString("key"), "four");
    EXPECT_EQ(store->GetInt("key", -1), -1);
    store->SetInt("key", 5);
    EXPECT_EQ(store->GetInt("key"), 5);
    EXPECT_EQ(store->GetString("key", "none"), "none");
    EXPECT_EQ(store->Entries().size(), 1u);
}

TEST_F(StoreTest, WritesReachTheDiskOnlyThroughFlush) {
    {
        auto store = Open();
        store->SetInt("Money", 100);
        ASSERT_TRUE(store->Flush());
        store->SetInt("Money", 250);  // dropped: the destructor does not flush
    }
    EXPECT_EQ(Open()->GetInt("Money"), 100);
}

TEST_F(StoreTest, DeleteAllThenFlushLeavesAnEmptyStoreOnDisk) {
    {
        auto store = Open();
        store->SetInt("DayNum", 3);
        store->SetString("PREF_IDCU", "abc");
        ASSERT_TRUE(store->Flush());
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("DayNum"));
        EXPECT_EQ(store->GetInt("DayNum", 9), 9);
        ASSERT_TRUE(store->Flush());
    }
    // An empty store is still a complete file: the header with length 0 and checksum 00000000, and
    // no records.
    EXPECT_EQ(ReadFile(StoreFile()), Framed(""));
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(StoreTest, CrashBeforeReplacingLeavesTheOldStoreReadable) {
    std::string oldBytes;
    {
        auto store = Open();
        store->SetInt("DayNum", 4);
        store->SetString("retentionStamp", "old");
        ASSERT_TRUE(store->Flush());
        oldBytes = ReadFile(StoreFile());

        store->SetInt("DayNum", 5);
        store->SetString("retentionStamp", "new");
        bool hookRan = false;
        // The hook runs after the temporary file is written and before it replaces the real one.
        // Throwing from it leaves Flush at that point, and the destructor then writes nothing
        // more, much as if the process had ended there.
        store->SetBeforeReplaceHook([&] {
            hookRan = true;
            // The new store is complete in the temporary file; the real one is untouched.
            EXPECT_EQ(ReadFile(StoreFile()), oldBytes);
            // The format line is 18 bytes long with its line break.
            EXPECT_EQ(ReadFile(TempFile()).substr(0, 18), "foodtruck-store 1\n");
            throw SimulatedCrash{};
        });
        EXPECT_THROW(store->Flush(), SimulatedCrash);
        EXPECT_TRUE(hookRan);
    }
    ASSERT_TRUE(fs::exists(TempFile()));

    auto store = Open();
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(store->GetInt("DayNum"), 4);
    EXPECT_EQ(store->GetString("retentionStamp"), "old");
    // Open clears away the temporary file that the crash left behind.
    EXPECT_FALSE(fs::exists(TempFile()));

    store->SetInt("DayNum", 6);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Open()->GetInt("DayNum"), 6);
    EXPECT_TRUE(logs.empty());
}

TEST_F(StoreTest, HalfWrittenTemporaryFileIsIgnoredAndReplaced) {
    {
        auto store = Open();
        store->SetInt("Money", 77);
        ASSERT_TRUE(store->Flush());
    }
    // The header breaks off inside the checksum. The name alone marks this as unfinished work, so
    // Open must neither read it nor report it.
    WriteFile(TempFile(), "foodtruck-store 1\n999 0000");  // a crash in the middle of writing it
    auto store = Open();
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(store->GetInt("Money"), 77);
    store->SetInt("Money", 78);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Open()->GetInt("Money"), 78);
    EXPECT_FALSE(fs::exists(TempFile()));
}

TEST_F(StoreTest, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    const std::string valid = Framed("i 6:DayNum 2:12\ns 1:k 1:v\n");
    std::string flipped = valid;
    // The last byte is the record's line break, so size - 2 is the value "v". The records still
    // parse, and only the checksum can catch the change.
    flipped[flipped.size() - 2] ^= 0x01;  // "v" becomes "w": still well formed
    // The rows fail at different depths. Those built from raw or cut bytes stop at the header, the
    // length or the checksum; those built with Framed carry a matching checksum and so reach the
    // record parser. 2147483648 is one more than the largest 32-bit int, and the last row repeats
    // a key with another type.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty file", ""},
        {"random bytes", std::string("\x13\x9a\x00\xfe garbage \n\n\x01", 15)},
        {"truncated", valid.substr(0, valid.size() - 1)},
        {"cut inside the header", valid.substr(0, 20)},
        {"extra bytes at the end", valid + "x"},
        {"other format version", "foodtruck-store 2\n" + valid.substr(18)},
        {"length not a number", "foodtruck-store 1\nabc 00000000\n"},
        {"bad checksum", flipped},
        {"int record holding text", Framed("i 3:abc 3:xyz\n")},
        {"int out of 32-bit range", Framed("i 1:a 10:2147483648\n")},
        {"empty int", Framed("i 1:a 0:\n")},
        {"unknown type letter", Framed("f 1:a 1:1\n")},
        {"value longer than the file", Framed("s 1:a 99:x\n")},
        {"key length absurdly large", Framed("s 99999999999:a 1:x\n")},
        {"missing record end", Framed("s 1:a 1:x")},
        {"duplicate key", Framed("i 1:a 1:1\ns 1:a 1:x\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDir();
        WriteFile(StoreFile(), c.bytes);
        auto store = Open();
        ExpectMovedAside(*store, c.bytes);
        // The store goes on working and writes a fresh file.
        store->SetInt("DayNum", 1);
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(Open()->GetInt("DayNum"), 1);
        // Still the one line from the first open: the fresh file was read without complaint.
        EXPECT_EQ(logs.size(), 1u);
    }
}

TEST_F(StoreTest, FileOverTheSizeCapIsRefused) {
    WriteFile(StoreFile(), "");
    // Growing an empty file fills it with zero bytes, which would be refused as garbage in any
    // case. The check for "larger than" in the log shows that the size was the reason.
    fs::resize_file(StoreFile(), Store::kMaxFileBytes + 1);
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("larger than"), std::string::npos) << logs[0];
    EXPECT_EQ(fs::file_size(AsideFile(1)), Store::kMaxFileBytes + 1);
}

// A FIFO would block a plain open for reading forever; a directory cannot be read at all.
TEST_F(StoreTest, SpecialFilesInPlaceOfTheFileAreMovedAside) {
    // The directory is not empty, so it has to be moved as a whole. If Open waited for a writer on
    // the FIFO, the test would hang here.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directories(p / "inner"); }},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDir();
        c.make(StoreFile());
        auto store = Open();
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(logs.size(), 1u);
        EXPECT_FALSE(fs::exists(fs::symlink_status(StoreFile())));
        EXPECT_TRUE(fs::exists(fs::symlink_status(AsideFile(1))));
        store->SetInt("DayNum", 2);
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(Open()->GetInt("DayNum"), 2);
    }
}

TEST_F(StoreTest, EarlierCorruptFilesAreNeverOverwritten) {
    WriteFile(AsideFile(1), "first");
    WriteFile(StoreFile(), "second");
    auto store = Open();
    // Number 1 is taken, so the file goes to number 2.
    ExpectMovedAside(*store, "second", 2);
    EXPECT_EQ(ReadFile(AsideFile(1)), "first");
}

// Seeded, so a failure replays exactly. Every file either loads as a store that writes itself
// back identically, or is moved aside intact with one log line; none crashes or hangs.
TEST_F(StoreTest, RandomAndMutatedFilesNeverBreakOpen) {
    std::string base;
    {
        auto store = Open();
        store->SetInt("DayNum", 31);
        store->SetInt("Money", -2000000);
        store->SetString("PREF_IDCU", "0123456789abcdef0123456789abcdef");
        store->SetString("odd", std::string("\n\0:", 3));
        ASSERT_TRUE(store->Flush());
        base = ReadFile(StoreFile());
    }
    // Skips the 18 bytes of the format line, then finds the break that ends the length and
    // checksum line. The body starts right after it.
    const std::string baseBody = base.substr(base.find('\n', 18) + 1);
    // Characters that occur in records, plus a few letters, a NUL and a high byte, so random text
    // sometimes comes close to a record. The length 21 keeps the NUL inside.
    const std::string alphabet("is :-0123456789\nabc\0\xff", 21);

    // The generator gives the same numbers everywhere, but the distribution below may map them
    // differently in another standard library, so case numbers match only within one.
    std::mt19937 rng(20240611u);
    // Picks from 0 to n - 1. n must not be 0, as n - 1 would wrap round; mutate therefore stops
    // once its string is empty.
    auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    auto randomBytes = [&](std::size_t n, std::string_view from) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            s += from.empty() ? static_cast<char>(pick(256)) : from[pick(from.size())];
        }
        return s;
    };
    auto mutate = [&](std::string s) {
        for (std::size_t edits = 1 + pick(3); edits > 0 && !s.empty(); --edits) {
            const std::size_t at = pick(s.size());
            switch (pick(4)) {
                case 0:
                    s[at] = static_cast<char>(pick(256));
                    break;
                case 1:
                    s.erase(at, 1 + pick(4));
                    break;
                case 2:
                    s.insert(at, randomBytes(1 + pick(3), alphabet));
                    break;
                default:
                    s.resize(at);
                    break;
            }
        }
        return s;
    };

    int loaded = 0;
    int movedAside = 0;
    for (int i = 0; i < 400; ++i) {
        std::string file;
        // Each kind of file gets 100 of the 400 rounds: plain random bytes, a damaged real file, a
        // damaged body with a fresh checksum, and a body of record-like characters. The first two
        // mostly test the header and the checksum, the last two get past them.
        switch (i % 4) {
            case 0:
                file = randomBytes(pick(80), "");
                break;
            case 1:
                file = mutate(base);
                break;
            case 2:
                file = Framed(mutate(baseBody));
                break;  // valid checksum: the records get parsed
            default:
                file = Framed(randomBytes(pick(60), alphabet));
                break;
        }
        SCOPED_TRACE("case " + std::to_string(i));
        ResetDir();
        WriteFile(StoreFile(), file);
        auto store = Open();
        // A silent Open means the file was accepted. Its entries must then come through a Flush
        // and a second Open unchanged.
        if (logs.empty()) {
            ++loaded;
            const std::string entries = Describe(store->Entries());
            ASSERT_TRUE(store->Flush());
            EXPECT_EQ(Describe(Open()->Entries()), entries);
        } else {
            ++movedAside;
            ExpectMovedAside(*store, file);
        }
        if (HasFailure()) break;
    }
    // Both outcomes must occur, or the generator is not reaching the parser.
    EXPECT_GT(loaded, 0);
    EXPECT_GT(movedAside, 0);
}

TEST_F(StoreTest, FailedFlushKeepsTheOldFileAndSaysSoOnce) {
    auto store = Open();
    store->SetInt("Money", 10);
    ASSERT_TRUE(store->Flush());
    const std::string oldBytes = ReadFile(StoreFile());

    // A non-empty directory where the temporary file goes cannot be opened for writing.
    fs::create_directories(TempFile() / "blocker");
    store->SetInt("Money", 20);
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(StoreFile().string()), std::string::npos) << logs[0];
    EXPECT_EQ(ReadFile(StoreFile()), oldBytes);
    // The failed write costs nothing in memory, so the same store can flush the value once the
    // obstacle is gone.
    EXPECT_EQ(store->GetInt("Money"), 20);

    fs::remove_all(TempFile());
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(Open()->GetInt("Money"), 20);
}

// The largest value that fits: a store of one string under "k" whose file is exactly `size`.
std::string ValueForFileOf(std::uintmax_t size) {
    auto digits = [](std::size_t n) { return std::to_string(n).size(); };
    auto fileSize = [&](std::size_t n) {
        // The fixed characters of the record are 8 bytes. For n = 100 the body is 8 + 3 + 100 =
        // 111 bytes, and the file is 28 bytes of fixed header, 3 digits for the length and the
        // body: 142.
        const std::size_t body = std::string_view("s 1:k :\n").size() + digits(n) + n;
        return Framed("").size() - 1 + digits(body) + body;
    };
    // Starts too high and takes off the excess. For size 142 the first guess gives 184 bytes, 42
    // too many, so n drops to 100 and the file is exactly 142. The size must be well above the few
    // dozen bytes of framing, since n is unsigned.
    std::size_t n = size;
    while (fileSize(n) > size)  // the framing's digits shrink with n, so this settles quickly
        n -= fileSize(n) - size;
    return std::string(n, 'v');
}

// The next start refuses a file over the limit, and every value in it; so Flush never writes one.
TEST_F(StoreTest, FlushNeverWritesAFileTooLargeToReadBack) {
    const std::string fits = ValueForFileOf(Store::kMaxFileBytes);
    auto store = Open();
    store->SetString("k", fits);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(fs::file_size(StoreFile()), Store::kMaxFileBytes);
    EXPECT_EQ(Open()->GetString("k"), fits);
    ASSERT_TRUE(logs.empty());

    store->SetString("k", fits + "v");
    EXPECT_FALSE(store->Flush());
    ASSERT_EQ(logs.size(), 1u);
    // One more "v" adds one byte to the file, as neither length prefix gains a digit here.
    EXPECT_NE(logs[0].find(std::to_string(Store::kMaxFileBytes + 1) + " bytes"), std::string::npos)
        << logs[0];
    EXPECT_NE(logs[0].find("previous store on disk is kept"), std::string::npos) << logs[0];
    EXPECT_FALSE(fs::exists(TempFile()));
    EXPECT_EQ(Open()->GetString("k"), fits);
    EXPECT_EQ(store->GetString("k").size(), fits.size() + 1);  // memory keeps the change
}

// Makes the test's folder read-only while it lives. Root may write anywhere, so a test run as
// root acts as another user meanwhile.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const fs::path& dir, const fs::path& file) : dir_(dir) {
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        // The permissions are changed first, because the other user would not be allowed to change
        // them. Only the effective id is switched; the real id stays root, which lets the
        // destructor switch back.
        if (::geteuid() == 0) {
            EXPECT_EQ(::seteuid(kNobody), 0);
        }
    }
    ~ReadOnlyFolder() {
        // Asks for the real id, since the effective one is the other user's by now. Root must be
        // regained before the permissions are restored, and the folder must be writable again
        // before the fixture can delete it.
        if (::getuid() == 0) {
            EXPECT_EQ(::seteuid(0), 0);
        }
        fs::permissions(dir_, fs::perms::owner_all);
    }
    // A copy would unlock the folder when it went away, while the first object still stood for the
    // lock.
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    fs::path dir_;
};

// The folder is there and holds progress, but the store cannot write in it: the progress is
// loaded and the changes stay in memory.
TEST_F(StoreTest, AFolderThatCannotBeWrittenStillGivesItsProgress) {
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only folder" : "a folder in the place of the scratch file");
        ResetDir();
        {
            auto store = Open();
            store->SetInt("DayNum", 9);
            store->SetString("ThemeName", "beach");
            ASSERT_TRUE(store->Flush());
        }
        const std::string saved = ReadFile(StoreFile());
        // Empty in the second round, where a blocking folder is used instead. If an ASSERT ends
        // the test early, its destructor still unlocks the folder before TearDown.
        std::optional<ReadOnlyFolder> locked;
        if (readOnly)
            locked.emplace(dir, StoreFile());
        else
            fs::create_directories(TempFile() / "blocker");

        // Here the obstacle is in place before Open, so the store learns at the start that it
        // cannot write. An obstacle that comes later makes Flush fail instead.
        auto store = Open();
        EXPECT_EQ(store->GetInt("DayNum"), 9);
        EXPECT_EQ(store->GetString("ThemeName"), "beach");
        EXPECT_TRUE(store->InMemoryOnly());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find('"' + dir.string() + '"'), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find("changes are kept in memory only"), std::string::npos) << logs[0];

        store->SetInt("DayNum", 10);
        EXPECT_EQ(store->GetInt("DayNum"), 10);
        // A memory-only store reports success though nothing is written; the file is compared with
        // its old bytes below.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(logs.size(), 1u);  // said once, at the start
        locked.reset();
        EXPECT_EQ(ReadFile(StoreFile()), saved);
    }
}

TEST_F(StoreTest, UnusableDataDirGivesAMemoryOnlyStore) {
    WriteFile(dir / "plain-file", "not a directory");
    // No path at all, a path that is a regular file, and a path beneath a regular file, where no
    // folder can be created.
    const fs::path dirs[] = {fs::path(), dir / "plain-file", dir / "plain-file" / "data"};
    for (const fs::path& dataDir : dirs) {
        SCOPED_TRACE(dataDir.string());
        logs.clear();
        auto store = Open(dataDir);
        EXPECT_TRUE(store->InMemoryOnly());
        EXPECT_TRUE(store->FilePath().empty());
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0].find("memory only"), std::string::npos) << logs[0];
        EXPECT_NE(logs[0].find('"' + dataDir.string() + '"'), std::string::npos) << logs[0];

        store->SetInt("DayNum", 8);
        store->SetString("ThemeName", "beach");
        EXPECT_EQ(store->GetInt("DayNum"), 8);
        EXPECT_EQ(store->GetString("ThemeName"), "beach");
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(logs.size(), 1u);
    }
    EXPECT_EQ(ReadFile(dir / "plain-file"), "not a directory");
}

TEST_F(StoreTest, OpenCreatesAMissingDataDir) {
    const fs::path nested = dir / "a" / "b";
    auto store = Open(nested);
    EXPECT_FALSE(store->InMemoryOnly());
    EXPECT_EQ(store->FilePath(), nested / "store.dat");
    EXPECT_TRUE(logs.empty());
    store->SetInt("FirstCheck", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(Open(nested)->GetInt("FirstCheck"), 1);
}

TEST_F(StoreTest, WorksWithoutALogFunction) {
    auto store = Store::Open(fs::path(), nullptr);
    EXPECT_TRUE(store->InMemoryOnly());
    // The garbage must still be moved aside when there is no function to report it to.
    WriteFile(StoreFile(), "garbage");
    EXPECT_TRUE(Store::Open(dir, nullptr)->Entries().empty());
    EXPECT_TRUE(fs::exists(AsideFile(1)));
}

}  // namespace
