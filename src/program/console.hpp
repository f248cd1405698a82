// A console decodes the bytes it is given in its output code page. On Windows that page is
// rarely UTF-8, so the report's stars and arrows would show as other characters; elsewhere a
// terminal takes the bytes as they are and these functions change nothing.
#pragma once

// When standard output is a console, switches the console's output code page to UTF-8 and the
// stream to binary, and returns the code page the console had; otherwise (a file, a pipe, or not
// Windows) changes nothing and returns 0. Call it before anything is written. Until
// end_utf8_console, a Ctrl+C, Ctrl+Break or closing of the console gives the console its code
// page back before the process ends as it would have.
unsigned begin_utf8_console();

// Gives the console back the code page begin_utf8_console returned; 0 does nothing.
void end_utf8_console(unsigned previous_code_page);
