// Files read by name: only a plain file of bounded size is opened, and the
// open never waits, whatever sits at that name.
#include "platform/plain_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using platform::FileProblem;

// Each test gets a fresh folder from mkdtemp, which fills in the XXXXXX of the pattern in place.
// The folder is removed with everything in it after the test. Path joins a name onto the folder,
// and Write replaces a file's bytes in binary mode.
class PlainFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qv_plain_file_XXXXXX";
        // An ASSERT in SetUp stops the test if no folder could be made.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::string Path(const char* name) const { return m_dir + "/" + name; }
    void Write(const char* name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    std::string m_dir;
};

TEST_F(PlainFileTest, OnlyAPlainFileWithinTheBoundIsRead) {
    Write("plain", "12345");
    // 4097 bytes is one past the 4096 bound used below.
    Write("big", std::string(4097, 'x'));
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(Path("folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink(Path("plain").c_str(), Path("link").c_str()), 0);
    // /dev/zero is reached only through a link. The expected "is a device" shows that links are
    // followed and the target's kind is judged.
    ASSERT_EQ(symlink("/dev/zero", Path("device").c_str()), 0);
    ASSERT_EQ(symlink(Path("pipe").c_str(), Path("pipelink").c_str()), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("socket");
    // sun_path has a fixed size. The path must leave room for the terminating zero, which the
    // zero-initialised address already holds.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);

    struct Case {
        const char* name;
        FileProblem problem;
        const char* reason;  // part of the reason given
        const char* contents;
    };
    const Case cases[] = {
        {"plain", FileProblem::kNone, "", "12345"},
        {"link", FileProblem::kNone, "", "12345"},  // the game's content is linked
        {"absent", FileProblem::kMissing, "is missing", ""},
        {"big", FileProblem::kTooLarge, "larger than 4096 bytes", ""},
        {"pipe", FileProblem::kNotPlain, "is a named pipe", ""},
        {"pipelink", FileProblem::kNotPlain, "is a named pipe", ""},
        {"folder", FileProblem::kNotPlain, "is a directory", ""},
        {"device", FileProblem::kNotPlain, "is a device", ""},
        {"socket", FileProblem::kUnreadable, "cannot be opened", ""},  // open() refuses sockets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from "stale" shows that every failed read empties the output rather than
        // leaving old text in it.
        std::string contents = "stale";
        const platform::OpenedFile read =
            platform::ReadPlainFile(Path(c.name).c_str(), 4096, &contents);
        EXPECT_EQ(read.problem, c.problem);
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        EXPECT_EQ(contents, c.contents);
        const platform::OpenedFile opened = platform::OpenPlainFile(Path(c.name).c_str(), 4096);
        // An OpenedFile converts to true exactly when it reports no problem.
        EXPECT_EQ(static_cast<bool>(opened), c.problem == FileProblem::kNone);
    }
    close(sock);
}

// A file of exactly the bound opens and reports its size, while a bound one byte smaller refuses
// it. An empty name and a null name both count as missing.
TEST_F(PlainFileTest, TheBoundIsInclusiveAndTheSizeIsKnown) {
    Write("exact", std::string(4096, 'y'));
    const platform::OpenedFile opened = platform::OpenPlainFile(Path("exact").c_str(), 4096);
    ASSERT_TRUE(opened) << opened.reason;
    EXPECT_EQ(opened.size, 4096u);
    EXPECT_EQ(platform::OpenPlainFile(Path("exact").c_str(), 4095).problem, FileProblem::kTooLarge);
    EXPECT_EQ(platform::OpenPlainFile("", 10).problem, FileProblem::kMissing);
    EXPECT_EQ(platform::OpenPlainFile(nullptr, 10).problem, FileProblem::kMissing);
}

}  // namespace
