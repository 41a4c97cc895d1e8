// The user's regional number settings: decimal and thousands separators, read at the moment of use.
#pragma once

namespace zorvan {

// The decimal separator in force: the override when one is set, otherwise the process's numeric
// locale (localeconv), '.' when the locale gives none.
char DecimalSeparator();

// The thousands separator in force: the override when one is set, otherwise the process's numeric
// locale, ',' when the locale gives none.
char ThousandSeparator();

// Overrides both separators until ResetRegionalSeparators is called (the window feeds the
// user's locale through here; tests use it to run with ',' as the decimal separator).
void SetRegionalSeparators(char decimal, char thousands);

// Drops the override: the separators come from the process's numeric locale again.
void ResetRegionalSeparators();

}  // namespace zorvan
