#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "console.hpp"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

unsigned begin_utf8_console() {
    const int descriptor = _fileno(stdout);
    DWORD mode = 0;
    // Redirected output has no console mode; it keeps text mode and its CR LF line ends.
    if (descriptor < 0 ||
        GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), &mode) == 0) {
        return 0;
    }
    const UINT previous = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8) == 0) {
        return 0;
    }
    // In text mode some C runtimes re-encode console output byte by byte from the C locale's
    // code page, which garbles UTF-8 whatever the console's page. In binary mode the bytes reach
    // the console as they are, and the console itself starts a new line at each LF.
    _setmode(descriptor, _O_BINARY);
    return previous;
}

void end_utf8_console(unsigned previous_code_page) {
    if (previous_code_page != 0) {
        SetConsoleOutputCP(previous_code_page);
    }
}
