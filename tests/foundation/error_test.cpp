/*
 * Tests the error report text built by CError, the names DXGetErrorString gives to result codes,
 * and ReportError's message box. When unattended, that box prints its caption and text to stderr
 * and takes its answer from QUORVANE_BOX_ANSWER. The answer sets ReportError's result, or ends the
 * process when the answer is abort.
 */
#include "engine/error.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/error_names.h"

namespace {

// The instruction text that the box appends after the report's own text.
const char kInstruction[] = "\n\n按“终止”键终止程序，按“重试”键调试程序，按“忽略”键继续运行。";

TEST(CError, TextWithReason) {
    // The report is a header line and a blank line, then one line each for file, line number and
    // name. A last line gives the reason, which is the code's name.
    CError error(E_FAIL, "cmp3", 82, "播放（运行）失败。");
    EXPECT_EQ(error.m_reason, "E_FAIL");
    EXPECT_EQ(error.GetText(),
              "遇到了一个错误。\n\n"
              "\n文件：cmp3"
              "\n行  ：82"
              "\n名称：播放（运行）失败。"
              "\n原因：E_FAIL");
}

// A zero code leaves the reason empty, and the reason line is then dropped entirely.
TEST(CError, NoReasonLineForCodeZero) {
    CError error(S_OK, "src/file.cpp", 1234567, "Open");
    EXPECT_TRUE(error.m_reason.empty());
    EXPECT_EQ(error.GetText(),
              "遇到了一个错误。\n\n\n文件：src/file.cpp\n行  ：1234567\n名称：Open");
}

TEST(CError, NegativeLineAndUnknownCode) {
    // Empty file and name still keep their labels, and a negative line prints signed. A code with
    // no name shows as 0x and eight uppercase hex digits.
    CError error(static_cast<HRESULT>(0x8BADF00Du), "", -3, "");
    EXPECT_EQ(error.GetText(), "遇到了一个错误。\n\n\n文件：\n行  ：-3\n名称：\n原因：0x8BADF00D");
}

TEST(ErrorNames, KnownCodesByFamily) {
    struct Case {
        HRESULT hr;
        const char* name;
    };
    for (const Case& c : {
             Case{S_OK, "S_OK"},
             Case{E_FAIL, "E_FAIL"},
             Case{E_OUTOFMEMORY, "E_OUTOFMEMORY"},
             Case{E_INVALIDARG, "E_INVALIDARG"},
             Case{E_NOTIMPL, "E_NOTIMPL"},
             Case{E_POINTER, "E_POINTER"},
             Case{VFW_E_CANNOT_RENDER, "VFW_E_CANNOT_RENDER"},
             Case{VFW_E_UNKNOWN_FILE_TYPE, "VFW_E_UNKNOWN_FILE_TYPE"},
             Case{VFW_E_NO_AUDIO_HARDWARE, "VFW_E_NO_AUDIO_HARDWARE"},
             Case{DSERR_BUFFERLOST, "DSERR_BUFFERLOST"},
             Case{DSERR_NODRIVER, "DSERR_NODRIVER"},
             Case{DSERR_GENERIC, "E_FAIL"},  // an alias reads as the general name
             Case{DIERR_INPUTLOST, "DIERR_INPUTLOST"},
             Case{DIERR_NOTACQUIRED, "DIERR_NOTACQUIRED"},
             Case{E_FILE_NOT_FOUND, "ERROR_FILE_NOT_FOUND"},
         }) {
        EXPECT_STREQ(DXGetErrorString(c.hr), c.name);
    }
}

TEST(ErrorNames, UnknownCodesReadAsHex) {
    EXPECT_STREQ(DXGetErrorString(0x12345678), "0x12345678");
    EXPECT_STREQ(DXGetErrorString(static_cast<HRESULT>(0x80000001u)), "0x80000001");
    // -1 is printed as its 32-bit pattern, not with a minus sign.
    EXPECT_STREQ(DXGetErrorString(-1), "0xFFFFFFFF");
}

// The box answers at once when unattended; QUORVANE_BOX_ANSWER picks the button.
class ReportErrorTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("QUORVANE_UNATTENDED", "1", 1); }
    void TearDown() override { unsetenv("QUORVANE_BOX_ANSWER"); }

    // Sets or clears the answer first, then captures stderr around one fixed report, so each call
    // gives the box line for that answer.
    static bool Report(const char* answer, std::string* stderrText) {
        if (answer)
            setenv("QUORVANE_BOX_ANSWER", answer, 1);
        else
            unsetenv("QUORVANE_BOX_ANSWER");
        ::testing::internal::CaptureStderr();
        bool result = ReportError(VFW_E_CANNOT_RENDER, "播放（运行）失败。", "cmp3", 82);
        *stderrText = ::testing::internal::GetCapturedStderr();
        return result;
    }
};

TEST_F(ReportErrorTest, BoxCarriesTheReportAndInstruction) {
    std::string err;
    Report("ignore", &err);
    CError expected(VFW_E_CANNOT_RENDER, "cmp3", 82, "播放（运行）失败。");
    // The expected box line is "[box] ", then the caption, ": ", the CError text with the
    // instruction, and a newline.
    EXPECT_EQ(err, "[box] 程序错误: " + expected.GetText() + kInstruction + "\n");
}

TEST_F(ReportErrorTest, AnswersDecideTheResult) {
    std::string err;
    // Ignore, no answer, and an answer that is not one of the buttons all return true. Only retry
    // returns false, which tells the caller to break into a debugger.
    EXPECT_TRUE(Report("ignore", &err));
    EXPECT_FALSE(Report("retry", &err));
    EXPECT_TRUE(Report(nullptr, &err)) << "an unattended box defaults to Ignore";
    EXPECT_TRUE(Report("ok", &err)) << "an answer that is not a button of the box carries on";
}

TEST_F(ReportErrorTest, RetryWithoutDebuggerDoesNotEndTheProgram) {
    std::string err;
    // With no debugger attached, BreakIntoDebugger must return rather than end the test process.
    ASSERT_FALSE(engine::IsDebuggerAttached());
    if (!Report("retry", &err)) BreakIntoDebugger();
    SUCCEED();
}

using ReportErrorDeathTest = ReportErrorTest;

TEST_F(ReportErrorDeathTest, AbortEndsAbnormally) {
    // The threadsafe style runs the death test in a fresh process, and the unattended setting from
    // SetUp carries over to it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QUORVANE_BOX_ANSWER", "abort", 1);
    // An abort answer prints the box line first and then raises SIGABRT.
    EXPECT_EXIT(ReportError(E_FAIL, "x", "y", 1), ::testing::KilledBySignal(SIGABRT),
                "\\[box\\] 程序错误: ");
}

}  // namespace
