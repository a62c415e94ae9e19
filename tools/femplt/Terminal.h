#pragma once

#include <string>

// stderr, shared by host messages and the progress line of a long run: a message
// first clears the progress line so that the two never mix on one line.
namespace femplt {

// Prints one line (a newline is added) to stderr.
void PrintErrorLine(const std::string& line);

// True when stderr is a terminal: only then is progress shown.
bool ErrorStreamIsTerminal();

// Replaces the progress line (no newline); "" clears it. Ignored while a question
// waits for its answer.
void ShowProgressLine(const std::string& line);

// Asks on the terminal: prints the prompt, keeps the progress line away until the
// answer is read, and returns the answer line.
std::string PromptOnTerminal(const std::string& prompt);

} // namespace femplt
