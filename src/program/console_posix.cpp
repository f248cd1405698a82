/*
 * Stubs that leave the console alone; the 0 means nothing to restore.
 */
#include "console.hpp"

unsigned begin_utf8_console() { return 0; }

void end_utf8_console(unsigned /*previous_code_page*/) {}
