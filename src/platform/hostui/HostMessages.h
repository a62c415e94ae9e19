#pragma once

// The host's numbered message boxes. Their texts come from the text catalogue;
// what the user sees (or what a test records) is up to the installed
// femplt::MessageSink. `option` is the host's display option; the library
// always passes 0 and it changes nothing here.
void fehlerBox(int number, int option = 0);
// Returns 0 when the answer is no.
int frageBox(int number, int option = 0);
