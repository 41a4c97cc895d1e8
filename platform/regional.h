// The user's regional number settings: decimal and thousands separators, read at the moment of use.
#pragma once

#include <string>

namespace zorvan {

// The override is per thread: each thread sets and drops its own, and a new thread starts with none.
// The numeric locale behind it is the process's: changing it (setlocale) while other threads read
// the separators is the program's own data race.

// The decimal separator in force: the calling thread's override when one is set, otherwise the
// process's numeric locale (localeconv), '.' when the locale gives none.
char DecimalSeparator();

// The thousands separator in force: the calling thread's override when one is set, otherwise the
// process's numeric locale, ',' when the locale gives none.
char ThousandSeparator();

// Empty when the pair may serve as the decimal and the thousands separator, else why not.
std::string RegionalSeparatorsProblem(char decimal, char thousands);

// Overrides both separators in the calling thread until ResetRegionalSeparators is called there
// (the window feeds the user's locale through here; tests use it to run with ',' as the decimal
// separator). A pair that
// could be mistaken for part of a number (see RegionalSeparatorsProblem) throws
// std::invalid_argument with the problem's text and leaves the previous setting in force.
void SetRegionalSeparators(char decimal, char thousands);

// Drops the calling thread's override: its separators come from the process's numeric locale again.
void ResetRegionalSeparators();

}  // namespace zorvan
