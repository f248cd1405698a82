#include "console.hpp"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

unsigned begin_utf8_console() {
    DWORD mode = 0;
    // Redirected output has no console mode; its bytes are written unchanged.
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) == 0) {
        return 0;
    }
    const UINT previous = GetConsoleOutputCP();
    if (previous == CP_UTF8 || SetConsoleOutputCP(CP_UTF8) == 0) {
        return 0;
    }
    return previous;
}

void end_utf8_console(unsigned previous_code_page) {
    if (previous_code_page != 0) {
        SetConsoleOutputCP(previous_code_page);
    }
}
