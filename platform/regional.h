// The user's regional number settings: decimal and thousands separators, read at the moment of use.
#pragma once

#include <string>

namespace zorvan {

// The decimal separator in force: the override when one is set, otherwise the process's numeric
// locale (localeconv), '.' when the locale gives none.
char DecimalSeparator();

// The thousands separator in force: the override when one is set, otherwise the process's numeric
// locale, ',' when the locale gives none.
char ThousandSeparator();

// Empty when the pair may serve as the decimal and the thousands separator, else why not.
std::string RegionalSeparatorsProblem(char decimal, char thousands);

// Overrides both separators until ResetRegionalSeparators is called (the window feeds the
// user's locale through here; tests use it to run with ',' as the decimal separator). A pair that
// could be mistaken for part of a number (see RegionalSeparatorsProblem) throws
// std::invalid_argument with the problem's text and leaves the previous setting in force.
void SetRegionalSeparators(char decimal, char thousands);

// Drops the override: the separators come from the process's numeric locale again.
void ResetRegionalSeparators();

}  // namespace zorvan
