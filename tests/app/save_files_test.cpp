// The text format of the two progress files, how hostile files are refused
// without being touched, and the replace-whole write.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "saves/cc_save_files.h"

namespace {

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qv_save_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_path = m_dir + "/savetowerdata";
    }
    void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

    void Write(const std::string& text) {
        std::ofstream out(m_path, std::ios::binary);
        out << text;
    }
    std::string Read() const {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir;
    std::string m_path;
};

const char* kExample =
    "2\n6\n1\n745\n18\n2\n1\n"
    "6\n0\n2\n"
    "25\n7\n1\n"
    "250\n612.500000\n-348.000000\n250.000000\n";

TEST_F(SaveFilesTest, ReadsTheExampleSave) {
    Write(kExample);
    CCSavedGame game;
    ASSERT_TRUE(ReadSavedGame(m_path.c_str(), game));
    EXPECT_EQ(game.map, 2);
    EXPECT_EQ(game.wave, 6);
    EXPECT_EQ(game.difficulty, 1);
    EXPECT_EQ(game.money, 745);
    EXPECT_EQ(game.lives, 18);
    ASSERT_EQ(game.towers.size(), 2u);
    EXPECT_EQ(game.towers[0].padId, 6);
    EXPECT_EQ(game.towers[0].kind, 0);
    EXPECT_EQ(game.towers[0].level, 2);
    EXPECT_EQ(game.towers[1].padId, 25);
    EXPECT_EQ(game.towers[1].kind, 7);
    ASSERT_EQ(game.stones.size(), 1u);
    EXPECT_EQ(game.stones[0].kind, 250);
    EXPECT_EQ(game.stones[0].hp, 612.0f);  // the fraction is dropped
    EXPECT_FLOAT_EQ(game.stones[0].x, -348.0f);
    EXPECT_FLOAT_EQ(game.stones[0].y, 250.0f);
}

TEST_F(SaveFilesTest, WritesTheExampleSaveByteForByte) {
    CCSavedGame game;
    game.map = 2;
    game.wave = 6;
    game.difficulty = 1;
    game.money = 745;
    game.lives = 18;
    game.towers = {{6, 0, 2}, {25, 7, 1}};
    game.stones = {{250, 612.5f, -348.0f, 250.0f}};
    ASSERT_TRUE(WriteSavedGame(m_path.c_str(), game));
    EXPECT_EQ(Read(), kExample);

    // Six decimals, whatever the value.
    game.towers.clear();
    game.stones = {{251, 350.0f, 1.5f, -2.25f}, {257, 5000.0f, -100.0f, 0.125f}};
    ASSERT_TRUE(WriteSavedGame(m_path.c_str(), game));
    EXPECT_EQ(Read(),
              "2\n6\n1\n745\n18\n0\n2\n"
              "251\n350.000000\n1.500000\n-2.250000\n"
              "257\n5000.000000\n-100.000000\n0.125000\n");

    ASSERT_TRUE(WriteUnlockedCount(m_path.c_str(), 3));
    EXPECT_EQ(Read(), "3\n");
}

TEST_F(SaveFilesTest, AcceptsCrLfTrailingTextAndExtraLines) {
    std::string crlf;
    for (const char* p = kExample; *p; ++p) {
        if (*p == '\n') crlf += '\r';
        crlf += *p;
    }
    Write(crlf);
    CCSavedGame game;
    ASSERT_TRUE(ReadSavedGame(m_path.c_str(), game));
    EXPECT_EQ(game.money, 745);
    EXPECT_EQ(game.stones[0].hp, 612.0f);

    // Leading blanks and trailing text: the leading number counts. Lines
    // after the records are not read.
    Write("  0\n2 waves\n0\n+300x\n20\n0\n0\nleft over\n");
    ASSERT_TRUE(ReadSavedGame(m_path.c_str(), game));
    EXPECT_EQ(game.map, 0);
    EXPECT_EQ(game.wave, 2);
    EXPECT_EQ(game.money, 300);
    EXPECT_TRUE(game.towers.empty());
}

// Every value of a record, floats to the last bit.
std::string Describe(const CCSavedGame& g) {
    std::ostringstream s;
    s << std::hexfloat << g.map << ' ' << g.wave << ' ' << g.difficulty << ' ' << g.money << ' '
      << g.lives;
    for (const CCSavedTower& t : g.towers) s << " | " << t.padId << ' ' << t.kind << ' ' << t.level;
    for (const CCSavedStone& st : g.stones) {
        s << " | " << st.kind << ' ' << st.hp << ' ' << st.x << ' ' << st.y;
    }
    return s.str();
}

// A save cut anywhere, a crash in the middle of a copy say, is refused or
// reads as the whole file: never as a number cut short (-90.25 as -90).
TEST_F(SaveFilesTest, EveryPrefixOfASaveIsRefusedOrTheWholeSave) {
    const std::string lf =
        "2\n6\n1\n745\n18\n2\n2\n"
        "6\n0\n2\n"
        "25\n7\n1\n"
        "250\n612.500000\n-348.000000\n250.000000\n"
        "251\n1200.000000\n-328.000000\n-90.250000\n";
    std::string crlf;
    for (char c : lf) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    for (const std::string& whole : {lf, crlf}) {
        Write(whole);
        CCSavedGame full;
        ASSERT_TRUE(ReadSavedGame(m_path.c_str(), full));
        ASSERT_EQ(full.stones.size(), 2u);
        EXPECT_FLOAT_EQ(full.stones[1].y, -90.25f);
        testing::internal::CaptureStderr();
        for (size_t size = 0; size < whole.size(); ++size) {
            const std::string prefix = whole.substr(0, size);
            Write(prefix);
            CCSavedGame game;
            if (ReadSavedGame(m_path.c_str(), game)) {
                EXPECT_EQ(Describe(game), Describe(full)) << "accepted " << size << " bytes";
            }
            EXPECT_EQ(Read(), prefix);
        }
        testing::internal::GetCapturedStderr();
    }
}

// A save the reader accepts is one the game can write back and continue
// again: every field at the edges of what the reader takes, each in a save
// of otherwise ordinary values, reads back after the game's own write with
// the same values to the last bit. The hit points that a float turns into
// 2^31 are the edge the reader refuses.
TEST_F(SaveFilesTest, EveryAcceptedSaveIsWrittenBackAsOneThatReadsTheSame) {
    // map, wave, difficulty, money, lives, 1 tower, 1 stone; then the tower
    // (pad 5, kind 3, level 4) and the stone (kind 250, 800 hit points at 10, 20).
    const std::vector<std::string> ordinary = {"0",   "2",          "0",         "300",      "20",
                                               "1",   "1",          "5",         "3",        "4",
                                               "250", "800.000000", "10.000000", "20.000000"};
    enum Line { MAP, WAVE, DIFFICULTY, MONEY, LIVES, PAD = 7, KIND, LEVEL, STONE, HP, X, Y };
    constexpr bool kRefused = true;
    const struct {
        int line;
        const char* text;
        bool refused = false;
    } edges[] = {
        {MAP, "19"},
        {MAP, "50"},
        {MAP, "59"},
        {WAVE, "1"},
        {WAVE, "2147483647"},
        {DIFFICULTY, "2"},
        {MONEY, "-2147483648"},
        {MONEY, "2147483647"},
        {LIVES, "-2147483648"},
        {LIVES, "2147483647"},
        {PAD, "-2147483648"},
        {PAD, "2147483647"},
        {KIND, "0"},
        {KIND, "11"},
        {LEVEL, "0"},
        {STONE, "257"},
        {HP, "0"},
        {HP, "0.999999"},
        {HP, "16777216"},
        {HP, "16777217"},  // a float holds every whole number only up to 2^24
        {HP, "16777219"},
        {HP, "2147483520"},  // the largest float below 2^31
        {HP, "2147483583"},  // the largest count that float rounds down to it
        {HP, "2147483584", kRefused},
        {HP, "2147483647", kRefused},
        {X, "3.4e38"},
        {X, "340282346638528859811704183484516925440"},  // the largest float
        {X, "-3.4028235e38"},
        {X, "1e-30"},
        {X, "1e-45"},  // the smallest float above 0
        {X, "1e-7"},
        {Y, "-1e-7"},
        {Y, "-0"},
        {X, "0.0000005"},
        {Y, "0.0000015"},
        {X, "0.0078125"},  // 2^-7: exactly half way between two six-decimal numbers
        {Y, "1.0000001"},  // the float above 1
        {X, "0.1"},
        {Y, "8.0000005"},
        {X, "123456.789"},
        {Y, "16777217"},
        {X, "-9.5367431640625e-7"},  // -2^-20
    };
    const auto roundTrip = [&](const std::vector<std::string>& lines, const std::string& what,
                               bool expectRefused) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        Write(text);
        CCSavedGame read;
        const bool accepted = ReadSavedGame(m_path.c_str(), read);
        EXPECT_EQ(accepted, !expectRefused) << what;
        if (!accepted) return;
        const std::string again = m_dir + "/written";
        ASSERT_TRUE(WriteSavedGame(again.c_str(), read)) << what;
        CCSavedGame reread;
        ASSERT_TRUE(ReadSavedGame(again.c_str(), reread))
            << what << " was written as a refused save";
        EXPECT_EQ(Describe(reread), Describe(read)) << what;
    };
    testing::internal::CaptureStderr();
    for (const auto& edge : edges) {
        std::vector<std::string> lines = ordinary;
        lines[edge.line] = edge.text;
        roundTrip(lines, "line " + std::to_string(edge.line + 1) + ": " + edge.text, edge.refused);
    }
    // No records at all, and as many as a save may hold.
    roundTrip({"0", "2", "0", "300", "20", "0", "0"}, "no records", false);
    std::vector<std::string> full = {"59", "2", "1", "300", "20", "600", "600"};
    for (int i = 0; i < 600; ++i) {
        full.insert(full.end(), {std::to_string(i), std::to_string(i % 12), "4"});
    }
    for (int i = 0; i < 600; ++i) {
        full.insert(full.end(), {std::to_string(250 + i % 8), "2147483583", "-1e-7", "3.4e38"});
    }
    roundTrip(full, "600 towers and 600 stones", false);
    testing::internal::GetCapturedStderr();
}

// Hit points that the kept float turns into 2^31 would be written as a number
// the reader refuses: such a stone record is refused in the first place.
TEST_F(SaveFilesTest, HitPointsWrittenBeyondIntAreRefusedAsOutOfRange) {
    for (const char* hp : {"2147483584", "2147483600", "2147483647"}) {
        const std::string text = std::string("0\n2\n0\n300\n20\n0\n1\n250\n") + hp + "\n0.0\n0.0\n";
        Write(text);
        CCSavedGame game;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game)) << hp;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, m_path +
                            ": not a saved game (stone record out of range); ignored and left "
                            "as it is\n")
            << hp;
        EXPECT_EQ(Read(), text) << hp;
    }
    Write("0\n2\n0\n300\n20\n0\n1\n250\n2147483583\n0.0\n0.0\n");
    CCSavedGame game;
    ASSERT_TRUE(ReadSavedGame(m_path.c_str(), game));
    ASSERT_EQ(game.stones.size(), 1u);
    EXPECT_EQ(game.stones[0].hp, 2147483520.0f);
    ASSERT_TRUE(WriteSavedGame(m_path.c_str(), game));
    EXPECT_NE(Read().find("\n2147483520.000000\n"), std::string::npos) << Read();
}

// A position with more than "%f" keeps (six decimals) is read as its written
// text holds it, so that the game writes back what it read.
TEST_F(SaveFilesTest, AStonePositionIsKeptAsItsWrittenTextHoldsIt) {
    const struct {
        const char* line;
        float kept;
        const char* written;
    } cases[] = {
        {"1e-7", 0.0f, "0.000000"},
        {"1e-30", 0.0f, "0.000000"},
        {"-1e-7", -0.0f, "-0.000000"},
        {"1.0000001", 1.0f, "1.000000"},
        {"0.0000015", 0.000002f, "0.000002"},
        {"-348.25", -348.25f, "-348.250000"},
        {"3.4e38", 3.4e38f, "339999995214436424907732413799364296704.000000"},
    };
    for (const auto& c : cases) {
        Write(std::string("0\n2\n0\n300\n20\n0\n1\n250\n800\n") + c.line + "\n" + c.line + "\n");
        CCSavedGame game;
        ASSERT_TRUE(ReadSavedGame(m_path.c_str(), game)) << c.line;
        ASSERT_EQ(game.stones.size(), 1u);
        EXPECT_EQ(game.stones[0].x, c.kept) << c.line;
        EXPECT_EQ(std::signbit(game.stones[0].y), std::signbit(c.kept)) << c.line;
        ASSERT_TRUE(WriteSavedGame(m_path.c_str(), game));
        EXPECT_EQ(Read(), std::string("0\n2\n0\n300\n20\n0\n1\n250\n800.000000\n") + c.written +
                              "\n" + c.written + "\n")
            << c.line;
    }
}

TEST_F(SaveFilesTest, APipeOrFolderOfThatNameIsNoSavedGame) {
    CCSavedGame game;
    ASSERT_EQ(mkfifo(m_path.c_str(), 0644), 0);
    EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game));  // and does not wait for a writer
    EXPECT_EQ(ReadUnlockedCount(m_path.c_str()), 0);
    std::remove(m_path.c_str());
    ASSERT_EQ(mkdir(m_path.c_str(), 0755), 0);
    EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game));
}

// A folder or a link to a device in place of a progress file is no file, as
// a pipe is, and it is told with one line however often it is looked at; it
// stays as it is. Once it is gone, the same problem later is told again.
TEST_F(SaveFilesTest, AFolderOrDeviceLinkIsToldOnceAndLeftAsItIs) {
    const struct {
        const char* what;
        bool folder;
        const char* line;
    } cases[] = {
        {"a folder", true,
         " is a directory, not a plain file; not read; taken as no file and "
         "left as it is\n"},
        {"a link to /dev/null", false,
         " is a device, not a plain file; not read; taken as no "
         "file and left as it is\n"},
    };
    const auto plant = [&](bool folder) {
        ASSERT_EQ(folder ? mkdir(m_path.c_str(), 0755) : symlink("/dev/null", m_path.c_str()), 0);
    };
    const auto lookOften = [&] {
        CCSavedGame game;
        for (int i = 0; i < 20; ++i) {
            EXPECT_FALSE(SaveFileExists(m_path.c_str()));
            EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game));
            EXPECT_EQ(ReadUnlockedCount(m_path.c_str()), 0);
        }
    };
    for (const auto& c : cases) {
        plant(c.folder);
        testing::internal::CaptureStderr();
        lookOften();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), m_path + c.line) << c.what;
        struct stat info;
        ASSERT_EQ(lstat(m_path.c_str(), &info), 0) << c.what;
        if (c.folder) {
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << "the folder was changed";
        } else {
            char target[64] = {};
            ASSERT_TRUE(S_ISLNK(info.st_mode)) << "the link was changed";
            ASSERT_GT(readlink(m_path.c_str(), target, sizeof target - 1), 0);
            EXPECT_STREQ(target, "/dev/null");
        }

        // Gone, it is no saved game without a word; back, it is told again.
        ASSERT_EQ(std::system(("rm -rf '" + m_path + "'").c_str()), 0);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SaveFileExists(m_path.c_str()));
        plant(c.folder);
        lookOften();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), m_path + c.line) << c.what;
        ASSERT_EQ(std::system(("rm -rf '" + m_path + "'").c_str()), 0);
    }
}

TEST_F(SaveFilesTest, NoSavedGameWithoutFileOrFirstLine) {
    CCSavedGame game;
    EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game));  // no file
    Write("");
    EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game));
    Write("\n3\n0\n300\n20\n0\n0\n");
    EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game));
    Write("\r\n");
    EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game));
}

// Files the game could not have written are no saved game, and stay as they are.
TEST_F(SaveFilesTest, RefusesHostileFilesAndLeavesThemAlone) {
    const std::string cases[] = {
        "0\n2\n0\n300\n20\n",                                           // header cut short
        "0\n2\n0\n300\n20\n0\n0",                                       // no last line end
        "0\n2\n0\n300\n20\n1\n0\n5\n0\n",                               // tower record cut short
        "0\n2\n0\n300\n20\n0\n1\n250\n800.000000\n0.000000\n",          // stone record cut short
        "20\n2\n0\n300\n20\n0\n0\n",                                    // map outside the 30
        "-1\n2\n0\n300\n20\n0\n0\n",                                    // map outside the 30
        "60\n2\n0\n300\n20\n0\n0\n",                                    // map outside the 30
        "0\n0\n0\n300\n20\n0\n0\n",                                     // wave 0
        "0\n2\n3\n300\n20\n0\n0\n",                                     // difficulty 3
        "0\n2\n0\n300\n20\n-1\n0\n",                                    // negative count
        "0\n2\n0\n300\n20\n0\n-4\n",                                    // negative count
        "0\n2\n0\n300\n20\n999999999\n0\n",                             // absurd count
        "0\n2\n0\n99999999999999999999\n20\n0\n0\n",                    // number beyond int
        "0\n2\n0\n300\n20\n1\n0\n5\n12\n0\n",                           // kind 12
        "0\n2\n0\n300\n20\n1\n0\n5\n-1\n0\n",                           // kind -1
        "0\n2\n0\n300\n20\n1\n0\n5\n3\n5\n",                            // level 5
        "0\n2\n0\n300\n20\n0\n1\n249\n800.0\n0.0\n0.0\n",               // stone kind 249
        "0\n2\n0\n300\n20\n0\n1\n258\n800.0\n0.0\n0.0\n",               // stone kind 258
        "0\n2\n0\n300\n20\n0\n1\n0\n800.0\n0.0\n0.0\n",                 // a walker as stone
        "0\n2\n0\n300\n20\n0\n1\n250\n-5.000000\n0.0\n0.0\n",           // negative hit points
        "0\n2\n0\n300\n20\n0\n1\n250\n800.0\n1e39\n0.0\n",              // x beyond float
        std::string("0\n2\n0\n300\n\0\x89PNG\n20\n0\n0\n", 20),         // binary
        "0\n2\n0\n300\n20\n0\n0\n\xff\xfe\n",                           // non-text bytes
        "0\n2\n0\n300\n20\n0\n0\n" + std::string(2 << 20, '7') + "\n",  // enormous
    };
    for (const std::string& text : cases) {
        Write(text);
        CCSavedGame game;
        game.map = 42;
        EXPECT_FALSE(ReadSavedGame(m_path.c_str(), game)) << text.substr(0, 60);
        EXPECT_EQ(game.map, 42) << "a refused file changed the result";
        EXPECT_EQ(Read(), text) << "a refused file was changed";
    }
}

TEST(SaveValueTest, IntegersAndFloatsAsTheFileHoldsThem) {
    const struct {
        const char* line;
        bool ok;
        int value;
    } ints[] = {
        {"42", true, 42},
        {"  -7", true, -7},
        {"\t+3", true, 3},
        {"12abc", true, 12},
        {"abc", true, 0},
        {"", true, 0},
        {"- 5", true, 0},
        {"612.500000", true, 612},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
    };
    for (const auto& c : ints) {
        int value = -99;
        EXPECT_EQ(ParseSaveInt(c.line, value), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.line;
        }
    }
    const struct {
        const char* line;
        bool ok;
        float value;
    } floats[] = {
        {"-348.000000", true, -348.0f},
        {"12.5px", true, 12.5f},
        {"nan", true, 0.0f},
        {"inf", true, 0.0f},
        {".5", true, 0.5f},
        {"1e2", true, 100.0f},
        {"0x10", true, 0.0f},
        {"1e40", false, 0.0f},
        {"", true, 0.0f},
    };
    for (const auto& c : floats) {
        float value = -99.0f;
        EXPECT_EQ(ParseSaveFloat(c.line, value), c.ok) << c.line;
        if (c.ok) {
            EXPECT_FLOAT_EQ(value, c.value) << c.line;
        }
    }
}

// Line 1's leading number is the count, whatever follows it on that line or
// after it: a stray byte or a long tail must not cost the player the missions
// already unlocked. What cannot count (a negative number, one beyond int, no
// number) is 0, as no file is.
TEST_F(SaveFilesTest, UnlockCountIsLineOnesLeadingNumberWhateverFollows) {
    EXPECT_EQ(ReadUnlockedCount(m_path.c_str()), 0);  // no file
    const std::string pastTheOldBound(2 << 20, 'x');  // 2 MiB
    const struct {
        const char* what;
        std::string text;
        int value;
    } cases[] = {
        {"empty", "", 0},
        {"an empty line", "\n", 0},
        {"as written", "3\n", 3},
        {"two digits", "12\n", 12},
        {"CR LF", "7\r\n", 7},
        {"trailing words", "4 missions\n2\n", 4},
        {"trailing letters, no line end", "7abc", 7},
        {"a control byte after the number", "5\x01\n", 5},
        {"bytes above 0x7E after the number", "12\xff\xfe\n", 12},
        {"a NUL and binary lines after", std::string("29\r\n\0\x89PNG\n", 10), 29},
        {"blanks, sign, escape", "  +6\t\x1b[0m\n", 6},
        {"a tail over 1 MiB", "5\n" + pastTheOldBound + "\n", 5},
        {"a first line over 1 MiB", "5" + pastTheOldBound, 5},
        {"a CR inside line 1", "8\r9\n", 8},
        {"the largest int", "2147483647\n", 2147483647},
        {"negative", "-5\n", 0},
        {"negative, no line end", "-3", 0},
        {"beyond int", "99999999999\n", 0},
        {"no number", "x\n", 0},
        {"a control byte first",
         "\x01"
         "5\n",
         0},
        {"the number on line 2", "\n5\n", 0},
    };
    for (const auto& c : cases) {
        Write(c.text);
        EXPECT_EQ(ReadUnlockedCount(m_path.c_str()), c.value) << c.what;
        EXPECT_EQ(Read(), c.text) << c.what << ": the file was changed";
    }
}

TEST_F(SaveFilesTest, WriteReplacesTheFileWholeAndLeavesNoTemporary) {
    Write("old content that is longer than the new one\n");
    ASSERT_TRUE(WriteLinesReplacing(m_path.c_str(), {"0", "2", "0", "300", "20", "0", "0"}));
    EXPECT_EQ(Read(), "0\n2\n0\n300\n20\n0\n0\n");
    EXPECT_NE(access((m_path + ".tmp").c_str(), F_OK), 0);
}

// A link planted at the temporary name must not make the save write through
// it: the target stays as it was and the save ends up a plain file.
TEST_F(SaveFilesTest, APlantedLinkAtTheTemporaryNameIsRemovedNotWrittenThrough) {
    const std::string target = m_dir + "/precious";
    { std::ofstream(target, std::ios::binary) << "keep me\n"; }
    ASSERT_EQ(symlink(target.c_str(), (m_path + ".tmp").c_str()), 0);
    ASSERT_TRUE(WriteLinesReplacing(m_path.c_str(), {"0", "2", "0", "300", "20", "0", "0"}));
    std::ifstream in(target, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "keep me\n");
    struct stat info;
    ASSERT_EQ(lstat(m_path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << "the save became a link";
    EXPECT_EQ(Read(), "0\n2\n0\n300\n20\n0\n0\n");
    EXPECT_NE(lstat((m_path + ".tmp").c_str(), &info), 0);

    // A stale temporary file left by a crash is replaced the same way.
    { std::ofstream(m_path + ".tmp", std::ios::binary) << "half a save"; }
    ASSERT_TRUE(WriteLinesReplacing(m_path.c_str(), {"7"}));
    EXPECT_EQ(Read(), "7\n");
    EXPECT_NE(lstat((m_path + ".tmp").c_str(), &info), 0);
}

// Under a file-size limit the write fails (instead of SIGXFSZ ending the
// process): the old save stays whole, the temporary file goes, one line says so.
TEST_F(SaveFilesTest, AFileSizeLimitKeepsTheOldSaveAndRemovesTheTemporary) {
    Write("0\n2\n0\n300\n20\n0\n0\n");
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // Room for the captured message, not for the save.
    small.rlim_cur = 400;
    const std::vector<std::string> lines(300, "123");
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    testing::internal::CaptureStderr();
    const bool wrote = WriteLinesReplacing(m_path.c_str(), lines);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(Read(), "0\n2\n0\n300\n20\n0\n0\n");
    EXPECT_NE(access((m_path + ".tmp").c_str(), F_OK), 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the old file is kept"), std::string::npos) << said;
}

TEST_F(SaveFilesTest, FailedWriteKeepsTheOldFile) {
    Write("5\n");
    // A folder where the temporary file would go makes the write fail, also
    // for root, which ignores permissions.
    ASSERT_EQ(mkdir((m_path + ".tmp").c_str(), 0755), 0);
    EXPECT_FALSE(WriteLinesReplacing(m_path.c_str(), {"1"}));
    EXPECT_EQ(Read(), "5\n");
}

// A folder in place of the saved game: every cleared wave tries to write it,
// and each failure is the same one, so it is told once, in words true of a
// folder (there is no old file to keep), and the folder is left empty and as
// it is. Gone and back, it is told again; so is another problem of the file.
TEST_F(SaveFilesTest, AFolderInPlaceOfTheSaveIsToldOnceAndLeftAsItIs) {
    const std::string folderLine = m_path +
                                   " is a directory, not a plain file; not written; the game is "
                                   "not saved there and the directory is left as it is\n";
    const auto writeEveryWave = [&] {
        testing::internal::CaptureStderr();
        for (int wave = 0; wave < 6; ++wave) {
            EXPECT_FALSE(WriteLinesReplacing(m_path.c_str(), {"0", "2"}));
        }
        return testing::internal::GetCapturedStderr();
    };
    ASSERT_EQ(mkdir(m_path.c_str(), 0755), 0);
    EXPECT_EQ(writeEveryWave(), folderLine);
    struct stat info;
    ASSERT_EQ(lstat(m_path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(rmdir(m_path.c_str()), 0) << "the folder was written into";
    EXPECT_NE(access((m_path + ".tmp").c_str(), F_OK), 0);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(WriteLinesReplacing(m_path.c_str(), {"1"}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(std::remove(m_path.c_str()), 0);
    ASSERT_EQ(mkdir(m_path.c_str(), 0755), 0);
    EXPECT_EQ(writeEveryWave(), folderLine);

    // Another failure of the same file is another problem, told once too.
    ASSERT_EQ(rmdir(m_path.c_str()), 0);
    ASSERT_EQ(mkdir((m_path + ".tmp").c_str(), 0755), 0);
    mkdir((m_path + ".tmp/x").c_str(), 0755);  // a folder unlink cannot take
    const std::string said = writeEveryWave();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the old file is kept"), std::string::npos) << said;
}

// Makes `folder` read-only for this process alone. Root writes into any folder
// whatever its mode, so for root the folder is mounted read-only in a mount
// namespace of the process's own or, where that is not allowed, root gives up
// its identity; false when neither works.
bool MakeReadOnlyForThisProcess(const std::string& folder) {
    if (geteuid() == 0) {
        const char* f = folder.c_str();
        if (unshare(CLONE_NEWNS) == 0 &&
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            mount(f, f, nullptr, MS_BIND, nullptr) == 0 &&
            mount(nullptr, f, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0) {
            return true;
        }
        if (chmod(f, 0555) != 0 || setgid(65534) != 0 || setuid(65534) != 0) return false;
        return true;
    }
    return chmod(folder.c_str(), 0555) == 0;
}

// In a read-only folder the message says which step failed (no stale temporary
// file is there to remove), and the old save stays whole.
TEST_F(SaveFilesTest, AReadOnlyFolderIsReportedAsSuchAndKeepsTheOldSave) {
    Write("5\n");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's stderr is the pipe: it reports only through its exit code.
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        if (!MakeReadOnlyForThisProcess(m_dir)) _exit(3);
        _exit(WriteLinesReplacing(m_path.c_str(), {"1"}) ? 1 : 0);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(m_dir.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
        GTEST_SKIP() << "root can neither mount a folder read-only here nor give up its identity";
    }
    if (WEXITSTATUS(status) == 1) {
        GTEST_SKIP() << "this user writes into a folder whose mode says read-only";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(m_path + ": cannot create the temporary file ("), std::string::npos)
        << said;
    EXPECT_EQ(said.find("stale"), std::string::npos) << said;
    EXPECT_NE(said.find("the old file is kept"), std::string::npos) << said;
    EXPECT_EQ(Read(), "5\n");
    EXPECT_NE(access((m_path + ".tmp").c_str(), F_OK), 0);
}

}  // namespace
