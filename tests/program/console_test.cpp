// The Windows console switch: a console shows the report in UTF-8 while it is written and gets its
// code page back afterwards; redirected output is left exactly as it was. The console half needs
// the tests' standard output to be a console, so it runs when started from one (CI starts it in a
// pseudo-terminal under wine) and is skipped under ctest, whose output is a pipe; the build labels
// these tests needs-console.
#include "console.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <atomic>
#include <cstdio>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

bool stdout_is_console() {
    DWORD mode = 0;
    return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout))), &mode) != 0;
}

TEST(Utf8Console, LeavesRedirectedOutputAlone) {
    if (stdout_is_console()) {
        GTEST_SKIP() << "standard output is a console";
    }
    const UINT code_page = GetConsoleOutputCP();
    EXPECT_EQ(begin_utf8_console(), 0u);
    EXPECT_EQ(GetConsoleOutputCP(), code_page);
    // Setting text mode again returns the mode the stream had.
    EXPECT_EQ(_setmode(_fileno(stdout), _O_TEXT), _O_TEXT);
}

TEST(Utf8Console, SwitchesAConsoleToUtf8AndBack) {
    if (!stdout_is_console()) {
        GTEST_SKIP() << "standard output is not a console";
    }
    const UINT original = GetConsoleOutputCP();
    // 850, the usual console page of Western Europe, stands in for any page that is not UTF-8.
    ASSERT_NE(SetConsoleOutputCP(850), 0);
    const unsigned previous = begin_utf8_console();
    const UINT while_writing = GetConsoleOutputCP();
    const int mode = _setmode(_fileno(stdout), _O_TEXT);
    end_utf8_console(previous);
    const UINT afterwards = GetConsoleOutputCP();
    SetConsoleOutputCP(original);

    EXPECT_EQ(previous, 850u);
    EXPECT_EQ(while_writing, static_cast<UINT>(CP_UTF8));
    EXPECT_EQ(mode, _O_BINARY);
    EXPECT_EQ(afterwards, 850u);
}

// Stands in for the default handler, which would end the process: installed first, it runs after
// the console switch's own handler and keeps the test alive.
std::atomic<bool> interrupt_seen{false};
BOOL WINAPI note_interrupt(DWORD event) {
    interrupt_seen.store(event == CTRL_C_EVENT);
    return TRUE;
}

TEST(Utf8Console, GivesTheCodePageBackWhenInterrupted) {
    if (!stdout_is_console()) {
        GTEST_SKIP() << "standard output is not a console";
    }
    const UINT original = GetConsoleOutputCP();
    ASSERT_NE(SetConsoleOutputCP(850), 0);
    ASSERT_NE(SetConsoleCtrlHandler(note_interrupt, TRUE), 0);
    const unsigned previous = begin_utf8_console();
    const UINT while_writing = GetConsoleOutputCP();
    // Ctrl+C, as the user would press it; the handlers run on a thread of the system's.
    const BOOL sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    for (int waited = 0; sent != 0 && !interrupt_seen.load() && waited < 500; ++waited) {
        Sleep(10);
    }
    const UINT after_interrupt = GetConsoleOutputCP();
    end_utf8_console(previous);
    const UINT afterwards = GetConsoleOutputCP();
    SetConsoleCtrlHandler(note_interrupt, FALSE);
    SetConsoleOutputCP(original);

    ASSERT_NE(sent, 0);
    EXPECT_TRUE(interrupt_seen.load());
    EXPECT_EQ(previous, 850u);
    EXPECT_EQ(while_writing, static_cast<UINT>(CP_UTF8));
    EXPECT_EQ(after_interrupt, 850u);
    // Already given back by the handler, the page is not set again.
    EXPECT_EQ(afterwards, 850u);
}

}  // namespace
