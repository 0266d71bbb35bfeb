// The saved game through the real world: what SaveGame writes from the pad
// lists and the stones, what LoadGame restores, and the continue path of the
// main menu into play.
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "enemies/cc_enemy_0_list.h"
#include "enemies/cc_wave_manager.h"
#include "towers/cc_pad_list.h"

namespace apptest {
namespace {

// Root reads and writes any file whatever its mode. While one of these lives,
// this thread no longer does: the two capabilities that override file modes
// leave its effective set (they stay permitted, and come back when it goes).
// Other users are held to file modes anyway.
class FileModesHold {
public:
    FileModesHold() {
        if (syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        held[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        m_held = syscall(SYS_capset, &m_header, held) == 0;
    }
    ~FileModesHold() {
        if (m_held) syscall(SYS_capset, &m_header, m_saved);
    }
    FileModesHold(const FileModesHold&) = delete;
    FileModesHold& operator=(const FileModesHold&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_held = false;
};

// Whether this thread may create a file in the current folder now.
bool MayCreateHere() {
    const int fd = ::open(".qv_probe", O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(".qv_probe");
    return true;
}

// Whether this thread may open `path` for reading now.
bool MayRead(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// A socket bound at `path`: a file of that name that no open() takes.
bool PlantSocket(const char* path) {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (sock < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
    const bool bound = ::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(sock);  // the socket's file stays
    return bound;
}

class SaveGameTest : public AppTest {
protected:
    CCWaveManager& Waves() { return *World().m_waveManager; }
    CCEnemy_0_List& Enemies() { return *World().m_enemyList; }
    void RemoveAllEnemies() {
        Enemies().Clear();
        Enemies().Update(1.0f);
    }
    std::vector<std::string> SavedLines() {
        std::vector<std::string> lines;
        std::stringstream in(ReadFile("savetowerdata"));
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The first map whose two pad lists both hold pads, made current.
    int UseMapWithBothFamilies() {
        for (int m = 0; m < 60; ++m) {
            CCPadList* a = World().m_towerPads[m];
            CCPadList* b = World().m_towerPads2[m];
            if (a && b && !a->m_activePads.empty() && !b->m_activePads.empty()) {
                World().m_mission = m;
                m_app->ResetLevel();
                return m;
            }
        }
        return -1;
    }
    CCPadRecord* Pad(bool second, int index) {
        const int m = World().m_mission;
        CCPadList& list = second ? static_cast<CCPadList&>(*World().m_towerPads2[m])
                                 : static_cast<CCPadList&>(*World().m_towerPads[m]);
        return list.m_activePads[index];
    }
};

TEST_F(SaveGameTest, NoTowersAndNoStonesWriteSevenLines) {
    RemoveAllEnemies();
    World().m_wave = 2;
    World().m_money = 340;
    World().m_lives = 19;
    World().m_difficulty = 2;
    Waves().SaveGame();
    EXPECT_EQ(ReadFile("savetowerdata"), "0\n2\n2\n340\n19\n0\n0\n");
    EXPECT_FALSE(Exists("savetowerdata.tmp"));
}

TEST_F(SaveGameTest, TowersOfBothListsAndStonesRoundTrip) {
    const int m = UseMapWithBothFamilies();
    ASSERT_GE(m, 0);
    RemoveAllEnemies();
    CCPadRecord* first = Pad(false, 1);
    CCPadRecord* second = Pad(true, 0);
    World().m_towerPads[m]->RestoreTower(first->m_padId, 3, 2);
    World().m_towerPads2[m]->RestoreTower(second->m_padId, 7, 1);
    Enemies().SpawnStone(250, -348.0f, 250.0f, 612.5f);
    World().m_wave = 6;
    World().m_difficulty = 1;
    World().m_money = 745;
    World().m_lives = 18;
    Waves().SaveGame();

    const std::vector<std::string> expected = {
        std::to_string(m),
        "6",
        "1",
        "745",
        "18",
        "2",
        "1",
        std::to_string(first->m_padId),
        "3",
        "2",
        std::to_string(second->m_padId),
        "7",
        "1",
        "250",
        "612.500000",
        "-348.000000",
        "250.000000",
    };
    EXPECT_EQ(SavedLines(), expected);

    // A new game on another map wipes it all; continuing brings it back.
    World().m_mission = 0;
    m_app->ResetLevel();
    RemoveAllEnemies();
    ASSERT_EQ(Waves().LoadGame(), 1);
    EXPECT_EQ(World().m_mission, m);
    EXPECT_EQ(World().m_wave, 6);
    EXPECT_EQ(World().m_difficulty, 1);
    EXPECT_EQ(World().m_money, 745);
    EXPECT_EQ(World().m_lives, 18);
    EXPECT_EQ(first->m_state, PAD_BUILT);
    EXPECT_EQ(first->m_kind, 3);
    EXPECT_EQ(first->GetLevel(), 2);
    EXPECT_EQ(second->m_state, PAD_BUILT);
    EXPECT_EQ(second->m_kind, 7);
    EXPECT_EQ(second->GetLevel(), 1);
    ASSERT_EQ(Enemies().m_active.size(), 1u);
    EXPECT_EQ(Enemies().m_active[0]->m_kind, 250);
    EXPECT_EQ(Enemies().m_active[0]->m_hp, 612.0f) << "the fraction is dropped";
    EXPECT_EQ(Enemies().m_active[0]->m_x, -348.0f);
    World().m_mission = 0;
}

TEST_F(SaveGameTest, AStoneBelowOneHitPointComesBackWhole) {
    RemoveAllEnemies();
    WriteFile("savetowerdata",
              "0\r\n2\r\n0\r\n300\r\n20\r\n0\r\n1\r\n250\r\n0.500000\r\n10.0\r\n"
              "20.0\r\n");
    ASSERT_EQ(Waves().LoadGame(), 1);
    ASSERT_EQ(Enemies().m_active.size(), 1u);
    EXPECT_EQ(Enemies().m_active[0]->m_hp, 800.0f);
    EXPECT_EQ(Enemies().m_active[0]->m_y, 20.0f);
}

TEST_F(SaveGameTest, RefusedFilesChangeNothing) {
    World().m_money = 123;
    const std::string wave = std::to_string(World().m_waveCount[0] + 1);
    for (const std::string& text : {std::string("0\n") + wave + "\n0\n300\n20\n0\n0\n",
                                    std::string("0\n2\n0\n300\n20\n1\n0\n1\n13\n0\n"),
                                    std::string("\n2\n0\n300\n20\n0\n0\n"), std::string("")}) {
        WriteFile("savetowerdata", text);
        EXPECT_EQ(Waves().LoadGame(), 0) << text;
        EXPECT_EQ(World().m_money, 123);
        EXPECT_EQ(ReadFile("savetowerdata"), text);
    }
}

// Money and lives that play cannot reach: money above 9999999 or below 0,
// lives above the map's start (20 on map 0) or below minus the enemy pool.
TEST_F(SaveGameTest, MoneyAndLivesBeyondWhatPlayReachesAreRefused) {
    World().m_money = 123;
    World().m_lives = 7;
    for (const char* values :
         {"2147483647\n20", "10000000\n20", "-1\n20", "300\n21", "300\n2147483647", "300\n-601"}) {
        const std::string text = std::string("0\n2\n0\n") + values + "\n0\n0\n";
        WriteFile("savetowerdata", text);
        EXPECT_EQ(Waves().LoadGame(), 0) << values;
        EXPECT_EQ(World().m_money, 123) << values;
        EXPECT_EQ(World().m_lives, 7) << values;
        EXPECT_EQ(ReadFile("savetowerdata"), text);
    }
    WriteFile("savetowerdata", "0\n2\n0\n9999999\n20\n0\n0\n");
    EXPECT_EQ(Waves().LoadGame(), 1);
    EXPECT_EQ(World().m_money, 9999999);
    EXPECT_EQ(World().m_lives, 20);
}

// A named pipe in place of a save: no saved game, one line, and no wait.
TEST_F(SaveGameTest, APipeInPlaceOfASaveIsNoSaveAndDoesNotBlock) {
    for (const char* name : {"savetowerdata", "savecompletedleveldatapack_1"}) {
        std::remove(name);
        ASSERT_EQ(mkfifo(name, 0644), 0) << name;
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Waves().SaveExists());
    EXPECT_EQ(Waves().LoadGame(), 0);
    EXPECT_EQ(Waves().LoadUnlockedCount(), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("savetowerdata is a named pipe"), std::string::npos) << said;
    EXPECT_NE(said.find("savecompletedleveldatapack_1 is a named pipe"), std::string::npos) << said;
    // Saving replaces the pipe with a plain file.
    Waves().SaveGame();
    Waves().SaveUnlockedCount(2);
    EXPECT_EQ(Waves().LoadUnlockedCount(), 2);
    EXPECT_TRUE(Waves().SaveExists());
}

TEST_F(SaveGameTest, ContinueRestoresTheSaveThenRestartStartsAfresh) {
    CCPadRecord* pad = Pad(false, 0);
    WriteFile("savetowerdata", "0\n2\n1\n450\n17\n1\n1\n" + std::to_string(pad->m_padId) +
                                   "\n0\n1\n251\n900.000000\n-100.000000\n-50.000000\n");
    ClickAt(0, -30);
    EXPECT_EQ(m_app->m_screenState, SCREEN_GET_READY);
    EXPECT_EQ(Flag(WF_KEEP_LEVEL), 1);
    EXPECT_EQ(Flag(WF_MUSIC_RESTART), 1);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);
    for (int i = 0; i < 70 && m_app->m_screenState == SCREEN_GET_READY; ++i) Update(0.016f);
    ASSERT_EQ(m_app->m_screenState, SCREEN_PLAYING);
    EXPECT_EQ(World().m_wave, 2);
    EXPECT_EQ(World().m_money, 450);
    EXPECT_EQ(World().m_lives, 17);
    EXPECT_EQ(World().m_difficulty, 1);
    EXPECT_EQ(pad->m_state, PAD_BUILT);
    bool stone = false;
    for (CCEnemy_0* e : Enemies().m_active) stone |= e->m_kind == 251 && e->m_hp == 900.0f;
    EXPECT_TRUE(stone);

    Flag(WF_PAUSED) = 1;  // nothing moves while this test looks
    Update(0.016f);
    EXPECT_EQ(Flag(WF_KEEP_LEVEL), 0) << "the first playing update lets go of the save";
    ClickAt(-353, 349);  // menu
    ClickAt(0, 0);       // Restart
    EXPECT_EQ(World().m_wave, 1);
    EXPECT_EQ(World().m_money, World().m_startMoney[0]);
    EXPECT_EQ(World().m_lives, World().m_startLives[0]);
    EXPECT_EQ(pad->m_state, PAD_EMPTY);
}

// A folder in place of the saved game and a link to /dev/null in place of
// the unlock file: Continue does nothing, as without a save, however often it
// is clicked, and each file is told with one line, once; both stay as they are.
TEST_F(SaveGameTest, AFolderOrDeviceLinkInPlaceOfASaveIsToldOnceAndLeftAsItIs) {
    std::remove("savetowerdata");
    std::remove("savecompletedleveldatapack_1");
    ASSERT_EQ(mkdir("savetowerdata", 0755), 0);
    ASSERT_EQ(symlink("/dev/null", "savecompletedleveldatapack_1"), 0);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 10; ++i) {
        ClickAt(0, -30);  // Continue
        EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
        EXPECT_EQ(Flag(WF_CLICK_SOUND), 0) << "Continue without a save makes no sound";
    }
    for (int i = 0; i < 3; ++i) {
        ClickAt(0, 100);  // New Game
        EXPECT_EQ(m_app->m_screenState, SCREEN_MISSION_SELECT);
        EXPECT_EQ(World().m_unlockedMissions, 0);
        ClickAt(-300, -300);  // Back
        EXPECT_EQ(m_app->m_screenState, SCREEN_MAIN_MENU);
        ClickAt(0, -30);
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "savetowerdata is a directory, not a plain file; not read; taken as no file and "
              "left as it is\n"
              "savecompletedleveldatapack_1 is a device, not a plain file; not read; taken as no "
              "file and left as it is\n");
    struct stat info;
    ASSERT_EQ(lstat("savetowerdata", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    ASSERT_EQ(lstat("savecompletedleveldatapack_1", &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(SaveGameTest, ContinueWithAnUnreadableSaveGoesToMissionSelection) {
    const std::string hostile = "7\n2\n0\n300\n20\n-3\n0\n";
    WriteFile("savetowerdata", hostile);
    Enemies().Spawn(0, 1);
    Flag(WF_KEEP_LEVEL) = 1;
    ClickAt(0, -30);
    EXPECT_EQ(m_app->m_screenState, SCREEN_MISSION_SELECT);
    EXPECT_EQ(Flag(WF_KEEP_LEVEL), 0);
    EXPECT_EQ(Flag(WF_CLICK_SOUND), 1);
    EXPECT_TRUE(Enemies().m_active.empty()) << "the enemy list is emptied before the load";
    EXPECT_EQ(ReadFile("savetowerdata"), hostile);
}

// Every kind of problem the saved-game reader tells, as Continue meets it: a
// thing of that name that is no file (Continue does nothing, however often it
// is clicked) or a file the game could not have written (the missions open),
// each told with one line naming the file and why; no file or an empty first
// line is no saved game without a word.
TEST_F(SaveGameTest, EveryProblemOfTheSavedGameIsToldInOneLine) {
    enum class Plant { kNothing, kText, kFolder, kPipe, kDeviceLink, kSocket, kNoReadPermission };
    const std::string overTheBound = "0\n2\n0\n300\n20\n0\n0\n" + std::string(2 << 20, '7') + "\n";
    const std::string beyondTheSchedule =
        "0\n" + std::to_string(World().m_waveCount[0] + 1) + "\n0\n300\n20\n0\n0\n";
    const std::string noFile = "; taken as no file and left as it is\n";
    const auto refused = [](const char* why) {
        return "savetowerdata: not a saved game (" + std::string(why) +
               "); ignored and left as it is\n";
    };
    const struct {
        const char* what;
        Plant plant;
        std::string text;
        int screen;
        std::string line;
    } cases[] = {
        {"no file", Plant::kNothing, "", SCREEN_MAIN_MENU, ""},
        {"an empty first line", Plant::kText, "\n2\n0\n300\n20\n0\n0\n", SCREEN_MISSION_SELECT, ""},
        {"a folder", Plant::kFolder, "", SCREEN_MAIN_MENU,
         "savetowerdata is a directory, not a plain file; not read" + noFile},
        {"a named pipe", Plant::kPipe, "", SCREEN_MAIN_MENU,
         "savetowerdata is a named pipe, not a plain file; not read" + noFile},
        {"a link to a device", Plant::kDeviceLink, "", SCREEN_MAIN_MENU,
         "savetowerdata is a device, not a plain file; not read" + noFile},
        {"a socket", Plant::kSocket, "", SCREEN_MAIN_MENU,
         "savetowerdata cannot be opened: No such device or address" + noFile},
        {"no read permission", Plant::kNoReadPermission, "0\n2\n0\n300\n20\n0\n0\n",
         SCREEN_MAIN_MENU, "savetowerdata cannot be opened: Permission denied" + noFile},
        {"over 1 MiB", Plant::kText, overTheBound, SCREEN_MISSION_SELECT,
         refused("file too large")},
        {"binary", Plant::kText, std::string("0\n2\n0\n300\n\0\x89PNG\n20\n0\n0\n", 20),
         SCREEN_MISSION_SELECT, refused("not a text file")},
        {"no last line end", Plant::kText, "0\n2\n0\n300\n20\n0\n0", SCREEN_MISSION_SELECT,
         refused("truncated inside its last line")},
        {"the mission line cut short", Plant::kText, "0\n2\n0\n300\n20\n", SCREEN_MISSION_SELECT,
         refused("truncated")},
        {"a number beyond int", Plant::kText, "0\n2\n0\n99999999999\n20\n0\n0\n",
         SCREEN_MISSION_SELECT, refused("number out of range")},
        {"map 20", Plant::kText, "20\n2\n0\n300\n20\n0\n0\n", SCREEN_MISSION_SELECT,
         refused("unknown map")},
        {"difficulty 3", Plant::kText, "0\n2\n3\n300\n20\n0\n0\n", SCREEN_MISSION_SELECT,
         refused("wave or difficulty out of range")},
        {"a negative record count", Plant::kText, "0\n2\n0\n300\n20\n-1\n0\n",
         SCREEN_MISSION_SELECT, refused("record count out of range")},
        {"tower kind 12", Plant::kText, "0\n2\n0\n300\n20\n1\n0\n5\n12\n0\n", SCREEN_MISSION_SELECT,
         refused("tower record out of range")},
        {"stone kind 249", Plant::kText, "0\n2\n0\n300\n20\n0\n1\n249\n800.0\n0.0\n0.0\n",
         SCREEN_MISSION_SELECT, refused("stone record out of range")},
        {"a wave beyond the map's schedule", Plant::kText, beyondTheSchedule, SCREEN_MISSION_SELECT,
         refused("wave out of range")},
        {"money below 0", Plant::kText, "0\n2\n0\n-1\n20\n0\n0\n", SCREEN_MISSION_SELECT,
         refused("money or lives out of range")},
    };
    bool unreadableMade = true;
    for (const auto& c : cases) {
        ResetApp();
        ASSERT_EQ(std::system("rm -rf savetowerdata"), 0);
        switch (c.plant) {
            case Plant::kNothing:
                break;
            case Plant::kText:
            case Plant::kNoReadPermission:
                WriteFile("savetowerdata", c.text);
                break;
            case Plant::kFolder:
                ASSERT_EQ(mkdir("savetowerdata", 0755), 0);
                break;
            case Plant::kPipe:
                ASSERT_EQ(mkfifo("savetowerdata", 0644), 0);
                break;
            case Plant::kDeviceLink:
                ASSERT_EQ(symlink("/dev/null", "savetowerdata"), 0);
                break;
            case Plant::kSocket:
                ASSERT_TRUE(PlantSocket("savetowerdata"));
                break;
        }
        std::optional<FileModesHold> hold;
        if (c.plant == Plant::kNoReadPermission) {
            ASSERT_EQ(chmod("savetowerdata", 0), 0);
            hold.emplace();
            if (MayRead("savetowerdata")) {
                unreadableMade = false;  // root that keeps its override: nothing to see
                continue;
            }
        }
        testing::internal::CaptureStderr();
        for (int click = 0; click < 3 && m_app->m_screenState == SCREEN_MAIN_MENU; ++click) {
            ClickAt(0, -30);  // Continue
        }
        const std::string said = testing::internal::GetCapturedStderr();
        hold.reset();
        EXPECT_EQ(m_app->m_screenState, c.screen) << c.what;
        EXPECT_EQ(said, c.line) << c.what;
    }
    if (!unreadableMade) {
        GTEST_SKIP() << "this root reads a file whose mode forbids it: no read permission untested";
    }
}

// A failed write of a progress file is told with one line, once however often
// the game tries again, and forgotten once a write of that file succeeds: the
// same failure coming back is told again. Through the game's own writes, for
// both files and two ways of failing.
TEST_F(SaveGameTest, AFailedWriteIsToldAgainAfterASuccess) {
    const struct {
        const char* file;
        std::function<void()> write;
        std::string written;  // the start of what a write that succeeds leaves
    } files[] = {
        {"savetowerdata", [&] { Waves().SaveGame(); }, "0\n1\n0\n"},
        {"savecompletedleveldatapack_1", [&] { Waves().SaveUnlockedCount(3); }, "3\n"},
    };
    const struct {
        const char* what;
        bool readOnlyFolder;  // else a folder at the temporary name
        const char* problem;
    } ways[] = {
        {"a folder at the temporary name", false,
         ": cannot remove the stale temporary file (Is a directory); the old file is kept\n"},
        {"a read-only game folder", true,
         ": cannot create the temporary file (Permission denied); the old file is kept\n"},
    };
    struct stat folder;
    ASSERT_EQ(stat(".", &folder), 0);
    bool readOnlyMade = true;
    for (const auto& way : ways) {
        for (const auto& f : files) {
            const std::string what = std::string(way.what) + ", " + f.file;
            const std::string temporary = std::string(f.file) + ".tmp";
            // The game's tries at the end of several waves, all failing.
            const auto failThrice = [&] {
                std::optional<FileModesHold> hold;
                if (way.readOnlyFolder) {
                    ASSERT_EQ(chmod(".", 0555), 0);
                    hold.emplace();
                } else {
                    ASSERT_EQ(mkdir(temporary.c_str(), 0755), 0);
                }
                const bool made = !way.readOnlyFolder || !MayCreateHere();
                if (made) {
                    for (int i = 0; i < 3; ++i) f.write();
                }
                hold.reset();
                if (way.readOnlyFolder) {
                    ASSERT_EQ(chmod(".", folder.st_mode & 07777), 0);
                } else {
                    ASSERT_EQ(rmdir(temporary.c_str()), 0);
                }
                readOnlyMade &= made;
            };
            WriteFile(f.file, "old\n");
            testing::internal::CaptureStderr();
            failThrice();
            EXPECT_EQ(ReadFile(f.file), "old\n") << what;
            f.write();
            EXPECT_EQ(ReadFile(f.file).substr(0, f.written.size()), f.written) << what;
            failThrice();
            const std::string said = testing::internal::GetCapturedStderr();
            if (HasFatalFailure()) return;
            if (!readOnlyMade) break;
            EXPECT_EQ(said, f.file + std::string(way.problem) + f.file + way.problem) << what;
        }
    }
    if (!readOnlyMade) {
        GTEST_SKIP() << "this root writes into a folder whose mode forbids it: a read-only folder "
                        "untested";
    }
}

}  // namespace
}  // namespace apptest
