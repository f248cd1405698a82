// A console decodes the bytes it is given in its output code page. On Windows that page is
// rarely UTF-8, so the report's stars and arrows would show as other characters; elsewhere a
// terminal takes the bytes as they are and these functions change nothing.
#pragma once

// When standard output is a console, switches its output code page to UTF-8 and returns the page
// it had; otherwise (a file, a pipe, or a console already in UTF-8) changes nothing and returns 0.
unsigned begin_utf8_console();

// Gives the console back the page begin_utf8_console returned; 0 does nothing.
void end_utf8_console(unsigned previous_code_page);
