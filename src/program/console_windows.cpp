#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>

#include "console.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace {

// The code page to give back if the run is interrupted while the console shows UTF-8, 0 when
// there is none. The output code page belongs to the whole console, the shell that started the
// program included, so a Ctrl+C or Ctrl+Break during the write must not leave it switched. A
// console control handler runs on a thread of its own and takes no argument, so this one value
// is kept here, set before the handler is installed and taken by whichever of the handler and
// end_utf8_console comes first.
std::atomic<unsigned> code_page_to_restore{0};

BOOL WINAPI restore_code_page_on_interrupt(DWORD /*event*/) {
    const unsigned previous = code_page_to_restore.exchange(0);
    if (previous != 0) {
        SetConsoleOutputCP(previous);
    }
    // Not handled: the next handler, by default the one that ends the process, runs as usual.
    return FALSE;
}

}  // namespace

unsigned begin_utf8_console() {
    const int descriptor = _fileno(stdout);
    DWORD mode = 0;
    // Redirected output has no console mode; it keeps text mode and its CR LF line ends.
    if (descriptor < 0 ||
        GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &mode) == 0) {
        return 0;
    }
    const UINT previous = GetConsoleOutputCP();
    // The handler is in place before the page changes, so no interruption can fall between.
    code_page_to_restore.store(previous);
    if (SetConsoleCtrlHandler(restore_code_page_on_interrupt, TRUE) == 0 ||
        SetConsoleOutputCP(CP_UTF8) == 0) {
        code_page_to_restore.store(0);
        SetConsoleCtrlHandler(restore_code_page_on_interrupt, FALSE);
        return 0;
    }
    // In text mode some C runtimes re-encode console output byte by byte from the C locale's
    // code page, which garbles UTF-8 whatever the console's page. In binary mode the bytes reach
    // the console as they are, and the console itself starts a new line at each LF.
    _setmode(descriptor, _O_BINARY);
    return previous;
}

void end_utf8_console(unsigned previous_code_page) {
    if (previous_code_page == 0) {
        return;
    }
    if (code_page_to_restore.exchange(0) != 0) {
        SetConsoleOutputCP(previous_code_page);
    }
    SetConsoleCtrlHandler(restore_code_page_on_interrupt, FALSE);
}
