// zorvan::Decimal rounding modes, status flags and the exact scope, against Python decimal and mpmath.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "zorvan/decimal.h"

namespace zorvan {
namespace {

// Renders a value in the scientific view, the one form in which results and expectations are
// compared. Both sides of a table comparison pass through it, because the tables spell numbers as
// Python does ("1.2346E+0") while this view writes "1.2346 E 0". Tests that compare against a
// literal must therefore use the view's own spelling, with at least one digit after the point:
// "2.0 E 0" for two and "0.0 E 0" for zero.
std::string Sci(const Decimal& x) { return x.to_string(TViewFormat::Scientific); }

// One expected result: an operation by name, its operands as text, and the precision and mode it
// is to be rounded in. The operand columns hold an empty string, not a null pointer, where the
// operation has no such operand, since Apply and Describe build std::string or Decimal values from
// them. The status flag test also fills this type, with an empty expectation, to reuse those two
// helpers.
struct ModeRow {
    // The mode the expected value was rounded in. Apply does not look at it, so the caller has to
    // put it into force with a Rounding scope; ApplyPerCall hands it to the call itself or opens
    // that scope.
    RoundingMode mode;
    // Selects the branch in Apply and ApplyPerCall. "powi" and "pow" are kept apart because they
    // reach different overloads: the first takes an int exponent, the second a Decimal one.
    const char* op;
    // Significant digits of the result, not places after the point: 1/8 at p = 2 becomes 0.13 or
    // 0.12 depending on the mode, and 10/0.0004 at p = 5 is 25000 exactly.
    int32_t p;
    // Kept as text so that every digit reaches the Decimal constructor. Some operands have 40
    // digits and differ only in the last one; a double could not tell them apart.
    const char* x;
    // Second operand. For root it is the degree and for powi the exponent, both read by std::stoi,
    // so those rows need a whole number that fits an int; for the other two-operand operations it
    // is parsed as a Decimal.
    const char* y;
    // The rounded value with trailing zeros cut, so -1.2340 appears as "-1.234E+0" and 99999.5
    // rounded up to five digits as "1E+5". It is parsed and formatted again before the comparison,
    // so only its value counts and not its spelling.
    const char* expected;
};

// Exact ties, one unit past and below a tie, exact results and negatives for every operation in
// every mode. + - * / and sqrt: Python's decimal under a context of precision p and the mode; root,
// the powers, exp, log, log10 and pi: mpmath at 90 digits rounded in the mode by decimal (the exact
// ones computed by decimal exactly). The last rows of each mode lie some 10^-40 from a boundary,
// which only more digits decide. Written by tests/data/gen_rounding_modes.py.
const std::vector<ModeRow> kModeRows = {
    {RoundingMode::HalfAwayFromZero, "add", 5, "1.2345", "0.00005", "1.2346E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "1.2344", "0.00005", "1.2345E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "1.2344", "0.000051", "1.2345E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "1.2344", "0.000049", "1.2344E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "-1.2345", "-0.00005", "-1.2346E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "-1.2340", "-0.000001", "-1.234E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "1.2355", "0.00001", "1.2355E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::HalfAwayFromZero, "add", 5, "99999", "0.5", "1E+5"},
    {RoundingMode::HalfAwayFromZero, "sub", 5, "1.2345", "0.00005", "1.2345E+0"},
    {RoundingMode::HalfAwayFromZero, "sub", 5, "1", "0.000001", "1E+0"},
    {RoundingMode::HalfAwayFromZero, "sub", 5, "-2", "0.000001", "-2E+0"},
    {RoundingMode::HalfAwayFromZero, "mul", 2, "1.5", "1.5", "2.3E+0"},
    {RoundingMode::HalfAwayFromZero, "mul", 4, "1.25", "1.25", "1.563E+0"},
    {RoundingMode::HalfAwayFromZero, "mul", 4, "1.2501", "1.25", "1.563E+0"},
    {RoundingMode::HalfAwayFromZero, "mul", 4, "-1.25", "1.25", "-1.563E+0"},
    {RoundingMode::HalfAwayFromZero, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::HalfAwayFromZero, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000002E+0"},
    {RoundingMode::HalfAwayFromZero, "div", 2, "1", "8", "1.3E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 2, "-1", "8", "-1.3E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 2, "3", "8", "3.8E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 5, "1", "3", "3.3333E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 5, "-2", "3", "-6.6667E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 3, "1", "7.9999", "1.25E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 34, "1", "3", "3.333333333333333333333333333333333E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 34, "2", "3", "6.666666666666666666666666666666667E-1"},
    {RoundingMode::HalfAwayFromZero, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::HalfAwayFromZero, "sqrt", 2, "1.5625", "", "1.3E+0"},
    {RoundingMode::HalfAwayFromZero, "sqrt", 2, "0.015625", "", "1.3E-1"},
    {RoundingMode::HalfAwayFromZero, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::HalfAwayFromZero, "sqrt", 5, "2", "", "1.4142E+0"},
    {RoundingMode::HalfAwayFromZero, "sqrt", 2, "1.5626", "", "1.3E+0"},
    {RoundingMode::HalfAwayFromZero, "sqrt", 34, "2", "", "1.414213562373095048801688724209698E+0"},
    {RoundingMode::HalfAwayFromZero, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::HalfAwayFromZero, "root", 2, "1.953125", "3", "1.3E+0"},
    {RoundingMode::HalfAwayFromZero, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::HalfAwayFromZero, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::HalfAwayFromZero, "root", 5, "2", "3", "1.2599E+0"},
    {RoundingMode::HalfAwayFromZero, "root", 5, "-2", "3", "-1.2599E+0"},
    {RoundingMode::HalfAwayFromZero, "powi", 3, "2", "10", "1.02E+3"},
    {RoundingMode::HalfAwayFromZero, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::HalfAwayFromZero, "powi", 2, "1.5", "2", "2.3E+0"},
    {RoundingMode::HalfAwayFromZero, "powi", 3, "-1.5", "3", "-3.38E+0"},
    {RoundingMode::HalfAwayFromZero, "powi", 2, "2", "-3", "1.3E-1"},
    {RoundingMode::HalfAwayFromZero, "powi", 5, "3", "-1", "3.3333E-1"},
    {RoundingMode::HalfAwayFromZero, "powi", 5, "-3", "-1", "-3.3333E-1"},
    {RoundingMode::HalfAwayFromZero, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::HalfAwayFromZero, "pow", 2, "1.5625", "0.5", "1.3E+0"},
    {RoundingMode::HalfAwayFromZero, "pow", 4, "0.0625", "1.5", "1.563E-2"},
    {RoundingMode::HalfAwayFromZero, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::HalfAwayFromZero, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::HalfAwayFromZero, "pow", 3, "2", "10", "1.02E+3"},
    {RoundingMode::HalfAwayFromZero, "pow", 5, "2", "0.5", "1.4142E+0"},
    {RoundingMode::HalfAwayFromZero, "pow", 5, "2", "-0.5", "7.0711E-1"},
    {RoundingMode::HalfAwayFromZero, "pow", 5, "10", "2.5", "3.1623E+2"},
    {RoundingMode::HalfAwayFromZero, "pow", 34, "2", "1.5", "2.828427124746190097603377448419396E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "1", "", "2.7183E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "-1", "", "3.6788E-1"},
    {RoundingMode::HalfAwayFromZero, "exp", 34, "0.5", "", "1.648721270700128146848650787814164E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "-0.001", "", "9.99E-1"},
    {RoundingMode::HalfAwayFromZero, "log", 5, "1", "", "0"},
    {RoundingMode::HalfAwayFromZero, "log", 5, "2", "", "6.9315E-1"},
    {RoundingMode::HalfAwayFromZero, "log", 5, "0.5", "", "-6.9315E-1"},
    {RoundingMode::HalfAwayFromZero, "log", 34, "10", "", "2.302585092994045684017991454684364E+0"},
    {RoundingMode::HalfAwayFromZero, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::HalfAwayFromZero, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::HalfAwayFromZero, "log10", 1, "1e23", "", "2E+1"},
    {RoundingMode::HalfAwayFromZero, "log10", 5, "2", "", "3.0103E-1"},
    {RoundingMode::HalfAwayFromZero, "log10", 5, "0.5", "", "-3.0103E-1"},
    {RoundingMode::HalfAwayFromZero, "log10", 34, "7", "", "8.450980400142568307122162585926362E-1"},
    {RoundingMode::HalfAwayFromZero, "pi", 5, "", "", "3.1416E+0"},
    {RoundingMode::HalfAwayFromZero, "pi", 34, "", "", "3.141592653589793238462643383279503E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2345E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2345E+0"},
    {RoundingMode::HalfAwayFromZero, "log", 5, "1.648721270700128146848650787814163571653", "", "5E-1"},
    {RoundingMode::HalfAwayFromZero, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "1E+0"},
    {RoundingMode::HalfAwayFromZero, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.5E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2345E+0"},
    {RoundingMode::HalfAwayFromZero, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2346E+0"},
    {RoundingMode::HalfAwayFromZero, "log", 5, "1.648721270700128146848650787814163571654", "", "5E-1"},
    {RoundingMode::HalfAwayFromZero, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "2E+0"},
    {RoundingMode::HalfAwayFromZero, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.5E+0"},
    {RoundingMode::HalfEven, "add", 5, "1.2345", "0.00005", "1.2346E+0"},
    {RoundingMode::HalfEven, "add", 5, "1.2344", "0.00005", "1.2344E+0"},
    {RoundingMode::HalfEven, "add", 5, "1.2344", "0.000051", "1.2345E+0"},
    {RoundingMode::HalfEven, "add", 5, "1.2344", "0.000049", "1.2344E+0"},
    {RoundingMode::HalfEven, "add", 5, "-1.2345", "-0.00005", "-1.2346E+0"},
    {RoundingMode::HalfEven, "add", 5, "-1.2340", "-0.000001", "-1.234E+0"},
    {RoundingMode::HalfEven, "add", 5, "1.2355", "0.00001", "1.2355E+0"},
    {RoundingMode::HalfEven, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::HalfEven, "add", 5, "99999", "0.5", "1E+5"},
    {RoundingMode::HalfEven, "sub", 5, "1.2345", "0.00005", "1.2344E+0"},
    {RoundingMode::HalfEven, "sub", 5, "1", "0.000001", "1E+0"},
    {RoundingMode::HalfEven, "sub", 5, "-2", "0.000001", "-2E+0"},
    {RoundingMode::HalfEven, "mul", 2, "1.5", "1.5", "2.2E+0"},
    {RoundingMode::HalfEven, "mul", 4, "1.25", "1.25", "1.562E+0"},
    {RoundingMode::HalfEven, "mul", 4, "1.2501", "1.25", "1.563E+0"},
    {RoundingMode::HalfEven, "mul", 4, "-1.25", "1.25", "-1.562E+0"},
    {RoundingMode::HalfEven, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::HalfEven, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000002E+0"},
    {RoundingMode::HalfEven, "div", 2, "1", "8", "1.2E-1"},
    {RoundingMode::HalfEven, "div", 2, "-1", "8", "-1.2E-1"},
    {RoundingMode::HalfEven, "div", 2, "3", "8", "3.8E-1"},
    {RoundingMode::HalfEven, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::HalfEven, "div", 5, "1", "3", "3.3333E-1"},
    {RoundingMode::HalfEven, "div", 5, "-2", "3", "-6.6667E-1"},
    {RoundingMode::HalfEven, "div", 3, "1", "7.9999", "1.25E-1"},
    {RoundingMode::HalfEven, "div", 34, "1", "3", "3.333333333333333333333333333333333E-1"},
    {RoundingMode::HalfEven, "div", 34, "2", "3", "6.666666666666666666666666666666667E-1"},
    {RoundingMode::HalfEven, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::HalfEven, "sqrt", 2, "1.5625", "", "1.2E+0"},
    {RoundingMode::HalfEven, "sqrt", 2, "0.015625", "", "1.2E-1"},
    {RoundingMode::HalfEven, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::HalfEven, "sqrt", 5, "2", "", "1.4142E+0"},
    {RoundingMode::HalfEven, "sqrt", 2, "1.5626", "", "1.3E+0"},
    {RoundingMode::HalfEven, "sqrt", 34, "2", "", "1.414213562373095048801688724209698E+0"},
    {RoundingMode::HalfEven, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::HalfEven, "root", 2, "1.953125", "3", "1.2E+0"},
    {RoundingMode::HalfEven, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::HalfEven, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::HalfEven, "root", 5, "2", "3", "1.2599E+0"},
    {RoundingMode::HalfEven, "root", 5, "-2", "3", "-1.2599E+0"},
    {RoundingMode::HalfEven, "powi", 3, "2", "10", "1.02E+3"},
    {RoundingMode::HalfEven, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::HalfEven, "powi", 2, "1.5", "2", "2.2E+0"},
    {RoundingMode::HalfEven, "powi", 3, "-1.5", "3", "-3.38E+0"},
    {RoundingMode::HalfEven, "powi", 2, "2", "-3", "1.2E-1"},
    {RoundingMode::HalfEven, "powi", 5, "3", "-1", "3.3333E-1"},
    {RoundingMode::HalfEven, "powi", 5, "-3", "-1", "-3.3333E-1"},
    {RoundingMode::HalfEven, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::HalfEven, "pow", 2, "1.5625", "0.5", "1.2E+0"},
    {RoundingMode::HalfEven, "pow", 4, "0.0625", "1.5", "1.562E-2"},
    {RoundingMode::HalfEven, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::HalfEven, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::HalfEven, "pow", 3, "2", "10", "1.02E+3"},
    {RoundingMode::HalfEven, "pow", 5, "2", "0.5", "1.4142E+0"},
    {RoundingMode::HalfEven, "pow", 5, "2", "-0.5", "7.0711E-1"},
    {RoundingMode::HalfEven, "pow", 5, "10", "2.5", "3.1623E+2"},
    {RoundingMode::HalfEven, "pow", 34, "2", "1.5", "2.828427124746190097603377448419396E+0"},
    {RoundingMode::HalfEven, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::HalfEven, "exp", 5, "1", "", "2.7183E+0"},
    {RoundingMode::HalfEven, "exp", 5, "-1", "", "3.6788E-1"},
    {RoundingMode::HalfEven, "exp", 34, "0.5", "", "1.648721270700128146848650787814164E+0"},
    {RoundingMode::HalfEven, "exp", 5, "-0.001", "", "9.99E-1"},
    {RoundingMode::HalfEven, "log", 5, "1", "", "0"},
    {RoundingMode::HalfEven, "log", 5, "2", "", "6.9315E-1"},
    {RoundingMode::HalfEven, "log", 5, "0.5", "", "-6.9315E-1"},
    {RoundingMode::HalfEven, "log", 34, "10", "", "2.302585092994045684017991454684364E+0"},
    {RoundingMode::HalfEven, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::HalfEven, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::HalfEven, "log10", 1, "1e23", "", "2E+1"},
    {RoundingMode::HalfEven, "log10", 5, "2", "", "3.0103E-1"},
    {RoundingMode::HalfEven, "log10", 5, "0.5", "", "-3.0103E-1"},
    {RoundingMode::HalfEven, "log10", 34, "7", "", "8.450980400142568307122162585926362E-1"},
    {RoundingMode::HalfEven, "pi", 5, "", "", "3.1416E+0"},
    {RoundingMode::HalfEven, "pi", 34, "", "", "3.141592653589793238462643383279503E+0"},
    {RoundingMode::HalfEven, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2345E+0"},
    {RoundingMode::HalfEven, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2345E+0"},
    {RoundingMode::HalfEven, "log", 5, "1.648721270700128146848650787814163571653", "", "5E-1"},
    {RoundingMode::HalfEven, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "1E+0"},
    {RoundingMode::HalfEven, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.5E+0"},
    {RoundingMode::HalfEven, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2345E+0"},
    {RoundingMode::HalfEven, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2346E+0"},
    {RoundingMode::HalfEven, "log", 5, "1.648721270700128146848650787814163571654", "", "5E-1"},
    {RoundingMode::HalfEven, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "2E+0"},
    {RoundingMode::HalfEven, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.5E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "1.2345", "0.00005", "1.2345E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "1.2344", "0.00005", "1.2344E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "1.2344", "0.000051", "1.2345E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "1.2344", "0.000049", "1.2344E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "-1.2345", "-0.00005", "-1.2345E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "-1.2340", "-0.000001", "-1.234E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "1.2355", "0.00001", "1.2355E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::HalfTowardZero, "add", 5, "99999", "0.5", "9.9999E+4"},
    {RoundingMode::HalfTowardZero, "sub", 5, "1.2345", "0.00005", "1.2344E+0"},
    {RoundingMode::HalfTowardZero, "sub", 5, "1", "0.000001", "1E+0"},
    {RoundingMode::HalfTowardZero, "sub", 5, "-2", "0.000001", "-2E+0"},
    {RoundingMode::HalfTowardZero, "mul", 2, "1.5", "1.5", "2.2E+0"},
    {RoundingMode::HalfTowardZero, "mul", 4, "1.25", "1.25", "1.562E+0"},
    {RoundingMode::HalfTowardZero, "mul", 4, "1.2501", "1.25", "1.563E+0"},
    {RoundingMode::HalfTowardZero, "mul", 4, "-1.25", "1.25", "-1.562E+0"},
    {RoundingMode::HalfTowardZero, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::HalfTowardZero, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000002E+0"},
    {RoundingMode::HalfTowardZero, "div", 2, "1", "8", "1.2E-1"},
    {RoundingMode::HalfTowardZero, "div", 2, "-1", "8", "-1.2E-1"},
    {RoundingMode::HalfTowardZero, "div", 2, "3", "8", "3.7E-1"},
    {RoundingMode::HalfTowardZero, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::HalfTowardZero, "div", 5, "1", "3", "3.3333E-1"},
    {RoundingMode::HalfTowardZero, "div", 5, "-2", "3", "-6.6667E-1"},
    {RoundingMode::HalfTowardZero, "div", 3, "1", "7.9999", "1.25E-1"},
    {RoundingMode::HalfTowardZero, "div", 34, "1", "3", "3.333333333333333333333333333333333E-1"},
    {RoundingMode::HalfTowardZero, "div", 34, "2", "3", "6.666666666666666666666666666666667E-1"},
    {RoundingMode::HalfTowardZero, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::HalfTowardZero, "sqrt", 2, "1.5625", "", "1.2E+0"},
    {RoundingMode::HalfTowardZero, "sqrt", 2, "0.015625", "", "1.2E-1"},
    {RoundingMode::HalfTowardZero, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::HalfTowardZero, "sqrt", 5, "2", "", "1.4142E+0"},
    {RoundingMode::HalfTowardZero, "sqrt", 2, "1.5626", "", "1.3E+0"},
    {RoundingMode::HalfTowardZero, "sqrt", 34, "2", "", "1.414213562373095048801688724209698E+0"},
    {RoundingMode::HalfTowardZero, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::HalfTowardZero, "root", 2, "1.953125", "3", "1.2E+0"},
    {RoundingMode::HalfTowardZero, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::HalfTowardZero, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::HalfTowardZero, "root", 5, "2", "3", "1.2599E+0"},
    {RoundingMode::HalfTowardZero, "root", 5, "-2", "3", "-1.2599E+0"},
    {RoundingMode::HalfTowardZero, "powi", 3, "2", "10", "1.02E+3"},
    {RoundingMode::HalfTowardZero, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::HalfTowardZero, "powi", 2, "1.5", "2", "2.2E+0"},
    {RoundingMode::HalfTowardZero, "powi", 3, "-1.5", "3", "-3.37E+0"},
    {RoundingMode::HalfTowardZero, "powi", 2, "2", "-3", "1.2E-1"},
    {RoundingMode::HalfTowardZero, "powi", 5, "3", "-1", "3.3333E-1"},
    {RoundingMode::HalfTowardZero, "powi", 5, "-3", "-1", "-3.3333E-1"},
    {RoundingMode::HalfTowardZero, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::HalfTowardZero, "pow", 2, "1.5625", "0.5", "1.2E+0"},
    {RoundingMode::HalfTowardZero, "pow", 4, "0.0625", "1.5", "1.562E-2"},
    {RoundingMode::HalfTowardZero, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::HalfTowardZero, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::HalfTowardZero, "pow", 3, "2", "10", "1.02E+3"},
    {RoundingMode::HalfTowardZero, "pow", 5, "2", "0.5", "1.4142E+0"},
    {RoundingMode::HalfTowardZero, "pow", 5, "2", "-0.5", "7.0711E-1"},
    {RoundingMode::HalfTowardZero, "pow", 5, "10", "2.5", "3.1623E+2"},
    {RoundingMode::HalfTowardZero, "pow", 34, "2", "1.5", "2.828427124746190097603377448419396E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "1", "", "2.7183E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "-1", "", "3.6788E-1"},
    {RoundingMode::HalfTowardZero, "exp", 34, "0.5", "", "1.648721270700128146848650787814164E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "-0.001", "", "9.99E-1"},
    {RoundingMode::HalfTowardZero, "log", 5, "1", "", "0"},
    {RoundingMode::HalfTowardZero, "log", 5, "2", "", "6.9315E-1"},
    {RoundingMode::HalfTowardZero, "log", 5, "0.5", "", "-6.9315E-1"},
    {RoundingMode::HalfTowardZero, "log", 34, "10", "", "2.302585092994045684017991454684364E+0"},
    {RoundingMode::HalfTowardZero, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::HalfTowardZero, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::HalfTowardZero, "log10", 1, "1e23", "", "2E+1"},
    {RoundingMode::HalfTowardZero, "log10", 5, "2", "", "3.0103E-1"},
    {RoundingMode::HalfTowardZero, "log10", 5, "0.5", "", "-3.0103E-1"},
    {RoundingMode::HalfTowardZero, "log10", 34, "7", "", "8.450980400142568307122162585926362E-1"},
    {RoundingMode::HalfTowardZero, "pi", 5, "", "", "3.1416E+0"},
    {RoundingMode::HalfTowardZero, "pi", 34, "", "", "3.141592653589793238462643383279503E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2345E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2345E+0"},
    {RoundingMode::HalfTowardZero, "log", 5, "1.648721270700128146848650787814163571653", "", "5E-1"},
    {RoundingMode::HalfTowardZero, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "1E+0"},
    {RoundingMode::HalfTowardZero, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.5E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2345E+0"},
    {RoundingMode::HalfTowardZero, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2346E+0"},
    {RoundingMode::HalfTowardZero, "log", 5, "1.648721270700128146848650787814163571654", "", "5E-1"},
    {RoundingMode::HalfTowardZero, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "2E+0"},
    {RoundingMode::HalfTowardZero, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.5E+0"},
    {RoundingMode::TowardZero, "add", 5, "1.2345", "0.00005", "1.2345E+0"},
    {RoundingMode::TowardZero, "add", 5, "1.2344", "0.00005", "1.2344E+0"},
    {RoundingMode::TowardZero, "add", 5, "1.2344", "0.000051", "1.2344E+0"},
    {RoundingMode::TowardZero, "add", 5, "1.2344", "0.000049", "1.2344E+0"},
    {RoundingMode::TowardZero, "add", 5, "-1.2345", "-0.00005", "-1.2345E+0"},
    {RoundingMode::TowardZero, "add", 5, "-1.2340", "-0.000001", "-1.234E+0"},
    {RoundingMode::TowardZero, "add", 5, "1.2355", "0.00001", "1.2355E+0"},
    {RoundingMode::TowardZero, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::TowardZero, "add", 5, "99999", "0.5", "9.9999E+4"},
    {RoundingMode::TowardZero, "sub", 5, "1.2345", "0.00005", "1.2344E+0"},
    {RoundingMode::TowardZero, "sub", 5, "1", "0.000001", "9.9999E-1"},
    {RoundingMode::TowardZero, "sub", 5, "-2", "0.000001", "-2E+0"},
    {RoundingMode::TowardZero, "mul", 2, "1.5", "1.5", "2.2E+0"},
    {RoundingMode::TowardZero, "mul", 4, "1.25", "1.25", "1.562E+0"},
    {RoundingMode::TowardZero, "mul", 4, "1.2501", "1.25", "1.562E+0"},
    {RoundingMode::TowardZero, "mul", 4, "-1.25", "1.25", "-1.562E+0"},
    {RoundingMode::TowardZero, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::TowardZero, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000002E+0"},
    {RoundingMode::TowardZero, "div", 2, "1", "8", "1.2E-1"},
    {RoundingMode::TowardZero, "div", 2, "-1", "8", "-1.2E-1"},
    {RoundingMode::TowardZero, "div", 2, "3", "8", "3.7E-1"},
    {RoundingMode::TowardZero, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::TowardZero, "div", 5, "1", "3", "3.3333E-1"},
    {RoundingMode::TowardZero, "div", 5, "-2", "3", "-6.6666E-1"},
    {RoundingMode::TowardZero, "div", 3, "1", "7.9999", "1.25E-1"},
    {RoundingMode::TowardZero, "div", 34, "1", "3", "3.333333333333333333333333333333333E-1"},
    {RoundingMode::TowardZero, "div", 34, "2", "3", "6.666666666666666666666666666666666E-1"},
    {RoundingMode::TowardZero, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::TowardZero, "sqrt", 2, "1.5625", "", "1.2E+0"},
    {RoundingMode::TowardZero, "sqrt", 2, "0.015625", "", "1.2E-1"},
    {RoundingMode::TowardZero, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::TowardZero, "sqrt", 5, "2", "", "1.4142E+0"},
    {RoundingMode::TowardZero, "sqrt", 2, "1.5626", "", "1.2E+0"},
    {RoundingMode::TowardZero, "sqrt", 34, "2", "", "1.414213562373095048801688724209698E+0"},
    {RoundingMode::TowardZero, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::TowardZero, "root", 2, "1.953125", "3", "1.2E+0"},
    {RoundingMode::TowardZero, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::TowardZero, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::TowardZero, "root", 5, "2", "3", "1.2599E+0"},
    {RoundingMode::TowardZero, "root", 5, "-2", "3", "-1.2599E+0"},
    {RoundingMode::TowardZero, "powi", 3, "2", "10", "1.02E+3"},
    {RoundingMode::TowardZero, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::TowardZero, "powi", 2, "1.5", "2", "2.2E+0"},
    {RoundingMode::TowardZero, "powi", 3, "-1.5", "3", "-3.37E+0"},
    {RoundingMode::TowardZero, "powi", 2, "2", "-3", "1.2E-1"},
    {RoundingMode::TowardZero, "powi", 5, "3", "-1", "3.3333E-1"},
    {RoundingMode::TowardZero, "powi", 5, "-3", "-1", "-3.3333E-1"},
    {RoundingMode::TowardZero, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::TowardZero, "pow", 2, "1.5625", "0.5", "1.2E+0"},
    {RoundingMode::TowardZero, "pow", 4, "0.0625", "1.5", "1.562E-2"},
    {RoundingMode::TowardZero, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::TowardZero, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::TowardZero, "pow", 3, "2", "10", "1.02E+3"},
    {RoundingMode::TowardZero, "pow", 5, "2", "0.5", "1.4142E+0"},
    {RoundingMode::TowardZero, "pow", 5, "2", "-0.5", "7.071E-1"},
    {RoundingMode::TowardZero, "pow", 5, "10", "2.5", "3.1622E+2"},
    {RoundingMode::TowardZero, "pow", 34, "2", "1.5", "2.828427124746190097603377448419396E+0"},
    {RoundingMode::TowardZero, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::TowardZero, "exp", 5, "1", "", "2.7182E+0"},
    {RoundingMode::TowardZero, "exp", 5, "-1", "", "3.6787E-1"},
    {RoundingMode::TowardZero, "exp", 34, "0.5", "", "1.648721270700128146848650787814163E+0"},
    {RoundingMode::TowardZero, "exp", 5, "-0.001", "", "9.99E-1"},
    {RoundingMode::TowardZero, "log", 5, "1", "", "0"},
    {RoundingMode::TowardZero, "log", 5, "2", "", "6.9314E-1"},
    {RoundingMode::TowardZero, "log", 5, "0.5", "", "-6.9314E-1"},
    {RoundingMode::TowardZero, "log", 34, "10", "", "2.302585092994045684017991454684364E+0"},
    {RoundingMode::TowardZero, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::TowardZero, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::TowardZero, "log10", 1, "1e23", "", "2E+1"},
    {RoundingMode::TowardZero, "log10", 5, "2", "", "3.0102E-1"},
    {RoundingMode::TowardZero, "log10", 5, "0.5", "", "-3.0102E-1"},
    {RoundingMode::TowardZero, "log10", 34, "7", "", "8.450980400142568307122162585926361E-1"},
    {RoundingMode::TowardZero, "pi", 5, "", "", "3.1415E+0"},
    {RoundingMode::TowardZero, "pi", 34, "", "", "3.141592653589793238462643383279502E+0"},
    {RoundingMode::TowardZero, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2344E+0"},
    {RoundingMode::TowardZero, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2345E+0"},
    {RoundingMode::TowardZero, "log", 5, "1.648721270700128146848650787814163571653", "", "4.9999E-1"},
    {RoundingMode::TowardZero, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "1E+0"},
    {RoundingMode::TowardZero, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.4E+0"},
    {RoundingMode::TowardZero, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2345E+0"},
    {RoundingMode::TowardZero, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2345E+0"},
    {RoundingMode::TowardZero, "log", 5, "1.648721270700128146848650787814163571654", "", "5E-1"},
    {RoundingMode::TowardZero, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "1E+0"},
    {RoundingMode::TowardZero, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.5E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "1.2345", "0.00005", "1.2346E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "1.2344", "0.00005", "1.2345E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "1.2344", "0.000051", "1.2345E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "1.2344", "0.000049", "1.2345E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "-1.2345", "-0.00005", "-1.2346E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "-1.2340", "-0.000001", "-1.2341E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "1.2355", "0.00001", "1.2356E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::AwayFromZero, "add", 5, "99999", "0.5", "1E+5"},
    {RoundingMode::AwayFromZero, "sub", 5, "1.2345", "0.00005", "1.2345E+0"},
    {RoundingMode::AwayFromZero, "sub", 5, "1", "0.000001", "1E+0"},
    {RoundingMode::AwayFromZero, "sub", 5, "-2", "0.000001", "-2.0001E+0"},
    {RoundingMode::AwayFromZero, "mul", 2, "1.5", "1.5", "2.3E+0"},
    {RoundingMode::AwayFromZero, "mul", 4, "1.25", "1.25", "1.563E+0"},
    {RoundingMode::AwayFromZero, "mul", 4, "1.2501", "1.25", "1.563E+0"},
    {RoundingMode::AwayFromZero, "mul", 4, "-1.25", "1.25", "-1.563E+0"},
    {RoundingMode::AwayFromZero, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::AwayFromZero, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000003E+0"},
    {RoundingMode::AwayFromZero, "div", 2, "1", "8", "1.3E-1"},
    {RoundingMode::AwayFromZero, "div", 2, "-1", "8", "-1.3E-1"},
    {RoundingMode::AwayFromZero, "div", 2, "3", "8", "3.8E-1"},
    {RoundingMode::AwayFromZero, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::AwayFromZero, "div", 5, "1", "3", "3.3334E-1"},
    {RoundingMode::AwayFromZero, "div", 5, "-2", "3", "-6.6667E-1"},
    {RoundingMode::AwayFromZero, "div", 3, "1", "7.9999", "1.26E-1"},
    {RoundingMode::AwayFromZero, "div", 34, "1", "3", "3.333333333333333333333333333333334E-1"},
    {RoundingMode::AwayFromZero, "div", 34, "2", "3", "6.666666666666666666666666666666667E-1"},
    {RoundingMode::AwayFromZero, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::AwayFromZero, "sqrt", 2, "1.5625", "", "1.3E+0"},
    {RoundingMode::AwayFromZero, "sqrt", 2, "0.015625", "", "1.3E-1"},
    {RoundingMode::AwayFromZero, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::AwayFromZero, "sqrt", 5, "2", "", "1.4143E+0"},
    {RoundingMode::AwayFromZero, "sqrt", 2, "1.5626", "", "1.3E+0"},
    {RoundingMode::AwayFromZero, "sqrt", 34, "2", "", "1.414213562373095048801688724209699E+0"},
    {RoundingMode::AwayFromZero, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::AwayFromZero, "root", 2, "1.953125", "3", "1.3E+0"},
    {RoundingMode::AwayFromZero, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::AwayFromZero, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::AwayFromZero, "root", 5, "2", "3", "1.26E+0"},
    {RoundingMode::AwayFromZero, "root", 5, "-2", "3", "-1.26E+0"},
    {RoundingMode::AwayFromZero, "powi", 3, "2", "10", "1.03E+3"},
    {RoundingMode::AwayFromZero, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::AwayFromZero, "powi", 2, "1.5", "2", "2.3E+0"},
    {RoundingMode::AwayFromZero, "powi", 3, "-1.5", "3", "-3.38E+0"},
    {RoundingMode::AwayFromZero, "powi", 2, "2", "-3", "1.3E-1"},
    {RoundingMode::AwayFromZero, "powi", 5, "3", "-1", "3.3334E-1"},
    {RoundingMode::AwayFromZero, "powi", 5, "-3", "-1", "-3.3334E-1"},
    {RoundingMode::AwayFromZero, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::AwayFromZero, "pow", 2, "1.5625", "0.5", "1.3E+0"},
    {RoundingMode::AwayFromZero, "pow", 4, "0.0625", "1.5", "1.563E-2"},
    {RoundingMode::AwayFromZero, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::AwayFromZero, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::AwayFromZero, "pow", 3, "2", "10", "1.03E+3"},
    {RoundingMode::AwayFromZero, "pow", 5, "2", "0.5", "1.4143E+0"},
    {RoundingMode::AwayFromZero, "pow", 5, "2", "-0.5", "7.0711E-1"},
    {RoundingMode::AwayFromZero, "pow", 5, "10", "2.5", "3.1623E+2"},
    {RoundingMode::AwayFromZero, "pow", 34, "2", "1.5", "2.828427124746190097603377448419397E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "1", "", "2.7183E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "-1", "", "3.6788E-1"},
    {RoundingMode::AwayFromZero, "exp", 34, "0.5", "", "1.648721270700128146848650787814164E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "-0.001", "", "9.9901E-1"},
    {RoundingMode::AwayFromZero, "log", 5, "1", "", "0"},
    {RoundingMode::AwayFromZero, "log", 5, "2", "", "6.9315E-1"},
    {RoundingMode::AwayFromZero, "log", 5, "0.5", "", "-6.9315E-1"},
    {RoundingMode::AwayFromZero, "log", 34, "10", "", "2.302585092994045684017991454684365E+0"},
    {RoundingMode::AwayFromZero, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::AwayFromZero, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::AwayFromZero, "log10", 1, "1e23", "", "3E+1"},
    {RoundingMode::AwayFromZero, "log10", 5, "2", "", "3.0103E-1"},
    {RoundingMode::AwayFromZero, "log10", 5, "0.5", "", "-3.0103E-1"},
    {RoundingMode::AwayFromZero, "log10", 34, "7", "", "8.450980400142568307122162585926362E-1"},
    {RoundingMode::AwayFromZero, "pi", 5, "", "", "3.1416E+0"},
    {RoundingMode::AwayFromZero, "pi", 34, "", "", "3.141592653589793238462643383279503E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2345E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2346E+0"},
    {RoundingMode::AwayFromZero, "log", 5, "1.648721270700128146848650787814163571653", "", "5E-1"},
    {RoundingMode::AwayFromZero, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "2E+0"},
    {RoundingMode::AwayFromZero, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.5E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2346E+0"},
    {RoundingMode::AwayFromZero, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2346E+0"},
    {RoundingMode::AwayFromZero, "log", 5, "1.648721270700128146848650787814163571654", "", "5.0001E-1"},
    {RoundingMode::AwayFromZero, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "2E+0"},
    {RoundingMode::AwayFromZero, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.6E+0"},
    {RoundingMode::Floor, "add", 5, "1.2345", "0.00005", "1.2345E+0"},
    {RoundingMode::Floor, "add", 5, "1.2344", "0.00005", "1.2344E+0"},
    {RoundingMode::Floor, "add", 5, "1.2344", "0.000051", "1.2344E+0"},
    {RoundingMode::Floor, "add", 5, "1.2344", "0.000049", "1.2344E+0"},
    {RoundingMode::Floor, "add", 5, "-1.2345", "-0.00005", "-1.2346E+0"},
    {RoundingMode::Floor, "add", 5, "-1.2340", "-0.000001", "-1.2341E+0"},
    {RoundingMode::Floor, "add", 5, "1.2355", "0.00001", "1.2355E+0"},
    {RoundingMode::Floor, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::Floor, "add", 5, "99999", "0.5", "9.9999E+4"},
    {RoundingMode::Floor, "sub", 5, "1.2345", "0.00005", "1.2344E+0"},
    {RoundingMode::Floor, "sub", 5, "1", "0.000001", "9.9999E-1"},
    {RoundingMode::Floor, "sub", 5, "-2", "0.000001", "-2.0001E+0"},
    {RoundingMode::Floor, "mul", 2, "1.5", "1.5", "2.2E+0"},
    {RoundingMode::Floor, "mul", 4, "1.25", "1.25", "1.562E+0"},
    {RoundingMode::Floor, "mul", 4, "1.2501", "1.25", "1.562E+0"},
    {RoundingMode::Floor, "mul", 4, "-1.25", "1.25", "-1.563E+0"},
    {RoundingMode::Floor, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::Floor, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000002E+0"},
    {RoundingMode::Floor, "div", 2, "1", "8", "1.2E-1"},
    {RoundingMode::Floor, "div", 2, "-1", "8", "-1.3E-1"},
    {RoundingMode::Floor, "div", 2, "3", "8", "3.7E-1"},
    {RoundingMode::Floor, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::Floor, "div", 5, "1", "3", "3.3333E-1"},
    {RoundingMode::Floor, "div", 5, "-2", "3", "-6.6667E-1"},
    {RoundingMode::Floor, "div", 3, "1", "7.9999", "1.25E-1"},
    {RoundingMode::Floor, "div", 34, "1", "3", "3.333333333333333333333333333333333E-1"},
    {RoundingMode::Floor, "div", 34, "2", "3", "6.666666666666666666666666666666666E-1"},
    {RoundingMode::Floor, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::Floor, "sqrt", 2, "1.5625", "", "1.2E+0"},
    {RoundingMode::Floor, "sqrt", 2, "0.015625", "", "1.2E-1"},
    {RoundingMode::Floor, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::Floor, "sqrt", 5, "2", "", "1.4142E+0"},
    {RoundingMode::Floor, "sqrt", 2, "1.5626", "", "1.2E+0"},
    {RoundingMode::Floor, "sqrt", 34, "2", "", "1.414213562373095048801688724209698E+0"},
    {RoundingMode::Floor, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::Floor, "root", 2, "1.953125", "3", "1.2E+0"},
    {RoundingMode::Floor, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::Floor, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::Floor, "root", 5, "2", "3", "1.2599E+0"},
    {RoundingMode::Floor, "root", 5, "-2", "3", "-1.26E+0"},
    {RoundingMode::Floor, "powi", 3, "2", "10", "1.02E+3"},
    {RoundingMode::Floor, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::Floor, "powi", 2, "1.5", "2", "2.2E+0"},
    {RoundingMode::Floor, "powi", 3, "-1.5", "3", "-3.38E+0"},
    {RoundingMode::Floor, "powi", 2, "2", "-3", "1.2E-1"},
    {RoundingMode::Floor, "powi", 5, "3", "-1", "3.3333E-1"},
    {RoundingMode::Floor, "powi", 5, "-3", "-1", "-3.3334E-1"},
    {RoundingMode::Floor, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::Floor, "pow", 2, "1.5625", "0.5", "1.2E+0"},
    {RoundingMode::Floor, "pow", 4, "0.0625", "1.5", "1.562E-2"},
    {RoundingMode::Floor, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::Floor, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::Floor, "pow", 3, "2", "10", "1.02E+3"},
    {RoundingMode::Floor, "pow", 5, "2", "0.5", "1.4142E+0"},
    {RoundingMode::Floor, "pow", 5, "2", "-0.5", "7.071E-1"},
    {RoundingMode::Floor, "pow", 5, "10", "2.5", "3.1622E+2"},
    {RoundingMode::Floor, "pow", 34, "2", "1.5", "2.828427124746190097603377448419396E+0"},
    {RoundingMode::Floor, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::Floor, "exp", 5, "1", "", "2.7182E+0"},
    {RoundingMode::Floor, "exp", 5, "-1", "", "3.6787E-1"},
    {RoundingMode::Floor, "exp", 34, "0.5", "", "1.648721270700128146848650787814163E+0"},
    {RoundingMode::Floor, "exp", 5, "-0.001", "", "9.99E-1"},
    {RoundingMode::Floor, "log", 5, "1", "", "0"},
    {RoundingMode::Floor, "log", 5, "2", "", "6.9314E-1"},
    {RoundingMode::Floor, "log", 5, "0.5", "", "-6.9315E-1"},
    {RoundingMode::Floor, "log", 34, "10", "", "2.302585092994045684017991454684364E+0"},
    {RoundingMode::Floor, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::Floor, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::Floor, "log10", 1, "1e23", "", "2E+1"},
    {RoundingMode::Floor, "log10", 5, "2", "", "3.0102E-1"},
    {RoundingMode::Floor, "log10", 5, "0.5", "", "-3.0103E-1"},
    {RoundingMode::Floor, "log10", 34, "7", "", "8.450980400142568307122162585926361E-1"},
    {RoundingMode::Floor, "pi", 5, "", "", "3.1415E+0"},
    {RoundingMode::Floor, "pi", 34, "", "", "3.141592653589793238462643383279502E+0"},
    {RoundingMode::Floor, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2344E+0"},
    {RoundingMode::Floor, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2345E+0"},
    {RoundingMode::Floor, "log", 5, "1.648721270700128146848650787814163571653", "", "4.9999E-1"},
    {RoundingMode::Floor, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "1E+0"},
    {RoundingMode::Floor, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.4E+0"},
    {RoundingMode::Floor, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2345E+0"},
    {RoundingMode::Floor, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2345E+0"},
    {RoundingMode::Floor, "log", 5, "1.648721270700128146848650787814163571654", "", "5E-1"},
    {RoundingMode::Floor, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "1E+0"},
    {RoundingMode::Floor, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.5E+0"},
    {RoundingMode::Ceiling, "add", 5, "1.2345", "0.00005", "1.2346E+0"},
    {RoundingMode::Ceiling, "add", 5, "1.2344", "0.00005", "1.2345E+0"},
    {RoundingMode::Ceiling, "add", 5, "1.2344", "0.000051", "1.2345E+0"},
    {RoundingMode::Ceiling, "add", 5, "1.2344", "0.000049", "1.2345E+0"},
    {RoundingMode::Ceiling, "add", 5, "-1.2345", "-0.00005", "-1.2345E+0"},
    {RoundingMode::Ceiling, "add", 5, "-1.2340", "-0.000001", "-1.234E+0"},
    {RoundingMode::Ceiling, "add", 5, "1.2355", "0.00001", "1.2356E+0"},
    {RoundingMode::Ceiling, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::Ceiling, "add", 5, "99999", "0.5", "1E+5"},
    {RoundingMode::Ceiling, "sub", 5, "1.2345", "0.00005", "1.2345E+0"},
    {RoundingMode::Ceiling, "sub", 5, "1", "0.000001", "1E+0"},
    {RoundingMode::Ceiling, "sub", 5, "-2", "0.000001", "-2E+0"},
    {RoundingMode::Ceiling, "mul", 2, "1.5", "1.5", "2.3E+0"},
    {RoundingMode::Ceiling, "mul", 4, "1.25", "1.25", "1.563E+0"},
    {RoundingMode::Ceiling, "mul", 4, "1.2501", "1.25", "1.563E+0"},
    {RoundingMode::Ceiling, "mul", 4, "-1.25", "1.25", "-1.562E+0"},
    {RoundingMode::Ceiling, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::Ceiling, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000003E+0"},
    {RoundingMode::Ceiling, "div", 2, "1", "8", "1.3E-1"},
    {RoundingMode::Ceiling, "div", 2, "-1", "8", "-1.2E-1"},
    {RoundingMode::Ceiling, "div", 2, "3", "8", "3.8E-1"},
    {RoundingMode::Ceiling, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::Ceiling, "div", 5, "1", "3", "3.3334E-1"},
    {RoundingMode::Ceiling, "div", 5, "-2", "3", "-6.6666E-1"},
    {RoundingMode::Ceiling, "div", 3, "1", "7.9999", "1.26E-1"},
    {RoundingMode::Ceiling, "div", 34, "1", "3", "3.333333333333333333333333333333334E-1"},
    {RoundingMode::Ceiling, "div", 34, "2", "3", "6.666666666666666666666666666666667E-1"},
    {RoundingMode::Ceiling, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::Ceiling, "sqrt", 2, "1.5625", "", "1.3E+0"},
    {RoundingMode::Ceiling, "sqrt", 2, "0.015625", "", "1.3E-1"},
    {RoundingMode::Ceiling, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::Ceiling, "sqrt", 5, "2", "", "1.4143E+0"},
    {RoundingMode::Ceiling, "sqrt", 2, "1.5626", "", "1.3E+0"},
    {RoundingMode::Ceiling, "sqrt", 34, "2", "", "1.414213562373095048801688724209699E+0"},
    {RoundingMode::Ceiling, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::Ceiling, "root", 2, "1.953125", "3", "1.3E+0"},
    {RoundingMode::Ceiling, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::Ceiling, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::Ceiling, "root", 5, "2", "3", "1.26E+0"},
    {RoundingMode::Ceiling, "root", 5, "-2", "3", "-1.2599E+0"},
    {RoundingMode::Ceiling, "powi", 3, "2", "10", "1.03E+3"},
    {RoundingMode::Ceiling, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::Ceiling, "powi", 2, "1.5", "2", "2.3E+0"},
    {RoundingMode::Ceiling, "powi", 3, "-1.5", "3", "-3.37E+0"},
    {RoundingMode::Ceiling, "powi", 2, "2", "-3", "1.3E-1"},
    {RoundingMode::Ceiling, "powi", 5, "3", "-1", "3.3334E-1"},
    {RoundingMode::Ceiling, "powi", 5, "-3", "-1", "-3.3333E-1"},
    {RoundingMode::Ceiling, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::Ceiling, "pow", 2, "1.5625", "0.5", "1.3E+0"},
    {RoundingMode::Ceiling, "pow", 4, "0.0625", "1.5", "1.563E-2"},
    {RoundingMode::Ceiling, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::Ceiling, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::Ceiling, "pow", 3, "2", "10", "1.03E+3"},
    {RoundingMode::Ceiling, "pow", 5, "2", "0.5", "1.4143E+0"},
    {RoundingMode::Ceiling, "pow", 5, "2", "-0.5", "7.0711E-1"},
    {RoundingMode::Ceiling, "pow", 5, "10", "2.5", "3.1623E+2"},
    {RoundingMode::Ceiling, "pow", 34, "2", "1.5", "2.828427124746190097603377448419397E+0"},
    {RoundingMode::Ceiling, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::Ceiling, "exp", 5, "1", "", "2.7183E+0"},
    {RoundingMode::Ceiling, "exp", 5, "-1", "", "3.6788E-1"},
    {RoundingMode::Ceiling, "exp", 34, "0.5", "", "1.648721270700128146848650787814164E+0"},
    {RoundingMode::Ceiling, "exp", 5, "-0.001", "", "9.9901E-1"},
    {RoundingMode::Ceiling, "log", 5, "1", "", "0"},
    {RoundingMode::Ceiling, "log", 5, "2", "", "6.9315E-1"},
    {RoundingMode::Ceiling, "log", 5, "0.5", "", "-6.9314E-1"},
    {RoundingMode::Ceiling, "log", 34, "10", "", "2.302585092994045684017991454684365E+0"},
    {RoundingMode::Ceiling, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::Ceiling, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::Ceiling, "log10", 1, "1e23", "", "3E+1"},
    {RoundingMode::Ceiling, "log10", 5, "2", "", "3.0103E-1"},
    {RoundingMode::Ceiling, "log10", 5, "0.5", "", "-3.0102E-1"},
    {RoundingMode::Ceiling, "log10", 34, "7", "", "8.450980400142568307122162585926362E-1"},
    {RoundingMode::Ceiling, "pi", 5, "", "", "3.1416E+0"},
    {RoundingMode::Ceiling, "pi", 34, "", "", "3.141592653589793238462643383279503E+0"},
    {RoundingMode::Ceiling, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2345E+0"},
    {RoundingMode::Ceiling, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2346E+0"},
    {RoundingMode::Ceiling, "log", 5, "1.648721270700128146848650787814163571653", "", "5E-1"},
    {RoundingMode::Ceiling, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "2E+0"},
    {RoundingMode::Ceiling, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.5E+0"},
    {RoundingMode::Ceiling, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2346E+0"},
    {RoundingMode::Ceiling, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2346E+0"},
    {RoundingMode::Ceiling, "log", 5, "1.648721270700128146848650787814163571654", "", "5.0001E-1"},
    {RoundingMode::Ceiling, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "2E+0"},
    {RoundingMode::Ceiling, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.6E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "1.2345", "0.00005", "1.2346E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "1.2344", "0.00005", "1.2344E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "1.2344", "0.000051", "1.2344E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "1.2344", "0.000049", "1.2344E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "-1.2345", "-0.00005", "-1.2346E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "-1.2340", "-0.000001", "-1.2341E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "1.2355", "0.00001", "1.2356E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "1.2345", "0.0001", "1.2346E+0"},
    {RoundingMode::ZeroFiveUp, "add", 5, "99999", "0.5", "9.9999E+4"},
    {RoundingMode::ZeroFiveUp, "sub", 5, "1.2345", "0.00005", "1.2344E+0"},
    {RoundingMode::ZeroFiveUp, "sub", 5, "1", "0.000001", "9.9999E-1"},
    {RoundingMode::ZeroFiveUp, "sub", 5, "-2", "0.000001", "-2.0001E+0"},
    {RoundingMode::ZeroFiveUp, "mul", 2, "1.5", "1.5", "2.2E+0"},
    {RoundingMode::ZeroFiveUp, "mul", 4, "1.25", "1.25", "1.562E+0"},
    {RoundingMode::ZeroFiveUp, "mul", 4, "1.2501", "1.25", "1.562E+0"},
    {RoundingMode::ZeroFiveUp, "mul", 4, "-1.25", "1.25", "-1.562E+0"},
    {RoundingMode::ZeroFiveUp, "mul", 3, "1.2", "1.2", "1.44E+0"},
    {RoundingMode::ZeroFiveUp, "mul", 34, "1.000000000000000000000000000000001",
     "1.000000000000000000000000000000001", "1.000000000000000000000000000000002E+0"},
    {RoundingMode::ZeroFiveUp, "div", 2, "1", "8", "1.2E-1"},
    {RoundingMode::ZeroFiveUp, "div", 2, "-1", "8", "-1.2E-1"},
    {RoundingMode::ZeroFiveUp, "div", 2, "3", "8", "3.7E-1"},
    {RoundingMode::ZeroFiveUp, "div", 5, "1", "4", "2.5E-1"},
    {RoundingMode::ZeroFiveUp, "div", 5, "1", "3", "3.3333E-1"},
    {RoundingMode::ZeroFiveUp, "div", 5, "-2", "3", "-6.6666E-1"},
    {RoundingMode::ZeroFiveUp, "div", 3, "1", "7.9999", "1.26E-1"},
    {RoundingMode::ZeroFiveUp, "div", 34, "1", "3", "3.333333333333333333333333333333333E-1"},
    {RoundingMode::ZeroFiveUp, "div", 34, "2", "3", "6.666666666666666666666666666666666E-1"},
    {RoundingMode::ZeroFiveUp, "div", 5, "10", "0.0004", "2.5E+4"},
    {RoundingMode::ZeroFiveUp, "sqrt", 2, "1.5625", "", "1.2E+0"},
    {RoundingMode::ZeroFiveUp, "sqrt", 2, "0.015625", "", "1.2E-1"},
    {RoundingMode::ZeroFiveUp, "sqrt", 5, "4", "", "2E+0"},
    {RoundingMode::ZeroFiveUp, "sqrt", 5, "2", "", "1.4142E+0"},
    {RoundingMode::ZeroFiveUp, "sqrt", 2, "1.5626", "", "1.2E+0"},
    {RoundingMode::ZeroFiveUp, "sqrt", 34, "2", "", "1.414213562373095048801688724209698E+0"},
    {RoundingMode::ZeroFiveUp, "sqrt", 34, "0.0144", "", "1.2E-1"},
    {RoundingMode::ZeroFiveUp, "root", 2, "1.953125", "3", "1.2E+0"},
    {RoundingMode::ZeroFiveUp, "root", 5, "27", "3", "3E+0"},
    {RoundingMode::ZeroFiveUp, "root", 5, "-8", "3", "-2E+0"},
    {RoundingMode::ZeroFiveUp, "root", 5, "2", "3", "1.2599E+0"},
    {RoundingMode::ZeroFiveUp, "root", 5, "-2", "3", "-1.2599E+0"},
    {RoundingMode::ZeroFiveUp, "powi", 3, "2", "10", "1.02E+3"},
    {RoundingMode::ZeroFiveUp, "powi", 4, "2", "10", "1.024E+3"},
    {RoundingMode::ZeroFiveUp, "powi", 2, "1.5", "2", "2.2E+0"},
    {RoundingMode::ZeroFiveUp, "powi", 3, "-1.5", "3", "-3.37E+0"},
    {RoundingMode::ZeroFiveUp, "powi", 2, "2", "-3", "1.2E-1"},
    {RoundingMode::ZeroFiveUp, "powi", 5, "3", "-1", "3.3333E-1"},
    {RoundingMode::ZeroFiveUp, "powi", 5, "-3", "-1", "-3.3333E-1"},
    {RoundingMode::ZeroFiveUp, "pow", 5, "4", "0.5", "2E+0"},
    {RoundingMode::ZeroFiveUp, "pow", 2, "1.5625", "0.5", "1.2E+0"},
    {RoundingMode::ZeroFiveUp, "pow", 4, "0.0625", "1.5", "1.562E-2"},
    {RoundingMode::ZeroFiveUp, "pow", 5, "16", "0.75", "8E+0"},
    {RoundingMode::ZeroFiveUp, "pow", 5, "100", "1.5", "1E+3"},
    {RoundingMode::ZeroFiveUp, "pow", 3, "2", "10", "1.02E+3"},
    {RoundingMode::ZeroFiveUp, "pow", 5, "2", "0.5", "1.4142E+0"},
    {RoundingMode::ZeroFiveUp, "pow", 5, "2", "-0.5", "7.0711E-1"},
    {RoundingMode::ZeroFiveUp, "pow", 5, "10", "2.5", "3.1622E+2"},
    {RoundingMode::ZeroFiveUp, "pow", 34, "2", "1.5", "2.828427124746190097603377448419396E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "0", "", "1E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "1", "", "2.7182E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "-1", "", "3.6787E-1"},
    {RoundingMode::ZeroFiveUp, "exp", 34, "0.5", "", "1.648721270700128146848650787814163E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "-0.001", "", "9.9901E-1"},
    {RoundingMode::ZeroFiveUp, "log", 5, "1", "", "0"},
    {RoundingMode::ZeroFiveUp, "log", 5, "2", "", "6.9314E-1"},
    {RoundingMode::ZeroFiveUp, "log", 5, "0.5", "", "-6.9314E-1"},
    {RoundingMode::ZeroFiveUp, "log", 34, "10", "", "2.302585092994045684017991454684364E+0"},
    {RoundingMode::ZeroFiveUp, "log10", 5, "1000", "", "3E+0"},
    {RoundingMode::ZeroFiveUp, "log10", 5, "0.001", "", "-3E+0"},
    {RoundingMode::ZeroFiveUp, "log10", 1, "1e23", "", "2E+1"},
    {RoundingMode::ZeroFiveUp, "log10", 5, "2", "", "3.0102E-1"},
    {RoundingMode::ZeroFiveUp, "log10", 5, "0.5", "", "-3.0102E-1"},
    {RoundingMode::ZeroFiveUp, "log10", 34, "7", "", "8.450980400142568307122162585926361E-1"},
    {RoundingMode::ZeroFiveUp, "pi", 5, "", "", "3.1416E+0"},
    {RoundingMode::ZeroFiveUp, "pi", 34, "", "", "3.141592653589793238462643383279502E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "0.2106660298030971418339117168566346578972", "", "1.2344E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "0.2107065312105265862356172345240619749614", "", "1.2346E+0"},
    {RoundingMode::ZeroFiveUp, "log", 5, "1.648721270700128146848650787814163571653", "", "4.9999E-1"},
    {RoundingMode::ZeroFiveUp, "pow", 1, "2", "0.5849625007211561814537389439478165087598", "1E+0"},
    {RoundingMode::ZeroFiveUp, "pow", 2, "2", "0.5849625007211561814537389439478165087598", "1.4E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "0.2106660298030971418339117168566346578973", "", "1.2346E+0"},
    {RoundingMode::ZeroFiveUp, "exp", 5, "0.2107065312105265862356172345240619749615", "", "1.2346E+0"},
    {RoundingMode::ZeroFiveUp, "log", 5, "1.648721270700128146848650787814163571654", "", "5.0001E-1"},
    {RoundingMode::ZeroFiveUp, "pow", 1, "2", "0.5849625007211561814537389439478165087599", "1E+0"},
    {RoundingMode::ZeroFiveUp, "pow", 2, "2", "0.5849625007211561814537389439478165087599", "1.6E+0"},
};

// Runs the operation named in the row under whatever precision and mode the calling thread has at
// that moment. Neither row.p nor row.mode is read here, so a caller that forgets its Precision or
// Rounding scope tests the thread's current settings instead of the row's. The operands are parsed
// inside the caller's scopes too, and the rows count on that parse keeping all digits: exp of two
// 40-digit operands that differ in their last digit must give 1.2344 and 1.2345 under Floor at
// five digits.
Decimal Apply(const ModeRow& row) {
    // Copied into a std::string so that the comparisons below look at the characters; == between
    // two const char* would compare addresses.
    const std::string op = row.op;
    // The constant pi has no operand, so its rows leave x empty. A "0" is parsed in its place to
    // give x a number, and the pi branch then ignores it.
    const Decimal x(op == "pi" ? "0" : row.x);
    // The second operand is parsed inside the branches that need it, not up front beside x,
    // because the rows for sqrt, exp, log, log10 and pi have no number there.
    if (op == "add") return x + Decimal(row.y);
    // The subtractions reach cases that sums of like signs do not: 1 - 0.000001 is 0.999999, which
    // falls back to 1 when rounded to nearest at five digits but is 0.99999 under TowardZero, one
    // power of ten lower.
    if (op == "sub") return x - Decimal(row.y);
    // The full product has to be known before it is rounded: 1.2501 * 1.25 is 1.562625, just past
    // the tie 1.5625, so at four digits HalfEven gives 1.563 here although it gives 1.562 for 1.25
    // * 1.25.
    if (op == "mul") return x * Decimal(row.y);
    // A quotient may never end, so the rounding has to know that something nonzero follows the
    // kept digits. 1/7.9999 is 0.1250015..., which at three digits stays 0.125 to nearest but
    // becomes 0.126 under AwayFromZero and Ceiling.
    if (op == "div") return x / Decimal(row.y);
    // Exact ties occur for roots as well: sqrt(1.5625) is exactly 1.25, which at two digits gives
    // 1.3 or 1.2 by the mode, while sqrt(1.5626) lies a little above and goes to 1.3 in all three
    // half modes.
    if (op == "sqrt") return sqrt(x);
    // The degree is an int. The rows include negative operands with the odd degree 3, where the
    // directed modes have to follow the sign: root(-2, 3) at five digits is -1.26 under Floor and
    // -1.2599 under Ceiling.
    if (op == "root") return root(x, std::stoi(row.y));
    // The int returned by std::stoi picks the integer exponent overload. Negative exponents are
    // covered too: 2 to the -3 is 0.125, a tie at two digits.
    if (op == "powi") return pow(x, std::stoi(row.y));
    // The Decimal exponent picks the general overload even where the exponent is whole, as in 2 to
    // the 10, so the same power is checked along both routes and has to agree: 1.02E+3 or 1.03E+3
    // at three digits.
    if (op == "pow") return pow(x, Decimal(row.y));
    // exp(0) is exactly 1 and has to stay 1 in every mode. exp(-0.001) is 0.9990004..., so at five
    // digits it is 0.99900 to nearest but 0.99901 under AwayFromZero, Ceiling and ZeroFiveUp, the
    // last because the kept digit is 0.
    if (op == "exp") return exp(x);
    // log(1) is the one row whose result is zero. The sign matters for the others: log(0.5) at
    // five digits is -0.69315 under Floor and -0.69314 under Ceiling, the reverse of what log(2)
    // does.
    if (op == "log") return log(x);
    // A power of ten gives a whole number, yet that may still need rounding: log10(1e23) is
    // exactly 23, which at one digit is 2E+1 to nearest and 3E+1 under AwayFromZero and Ceiling.
    if (op == "log10") return log10(x);
    // Without arguments pi takes its digits and its mode from the thread, like the operators. At
    // five digits 3.14159... is 3.1415 under Floor but 3.1416 under ZeroFiveUp, since the last
    // digit kept by truncation is 5.
    if (op == "pi") return pi();
    // An unknown name is recorded as a failure, so a misspelt row cannot pass unnoticed.
    // ADD_FAILURE is used because googletest's fatal macros return without a value and so do not
    // compile in a function that returns a Decimal.
    ADD_FAILURE() << "unknown op " << op;
    // Reached only after the failure above; it gives the caller a value so that its loop can go on
    // to the remaining rows.
    return Decimal();
}

// The same operation with the mode (and the digits) given to the call, where the call takes them;
// the thread's mode is set to another one, which must not matter.
Decimal ApplyPerCall(const ModeRow& row) {
    // Same dispatch as in Apply, but a name is matched here only if its function accepts digits
    // and a mode as arguments. What is not matched drops through to the scopes at the end.
    const std::string op = row.op;
    // Parsed while the caller's wider precision and other mode are in force; the "0" again stands
    // for the operand that pi does not have.
    const Decimal x(op == "pi" ? "0" : row.x);
    // Here a function that ignored its arguments would show at once: for sqrt(2) with p = 5 the
    // thread is set to 12 digits, so it would return 1.41421356237 or its neighbour instead of
    // 1.4142.
    if (op == "sqrt") return sqrt(x, row.p, row.mode);
    // Degree first, then digits. Both are integers, so the compiler would accept them the other
    // way round: root(27, 3, 5, mode) is the cube root to five digits, root(27, 5, 3, mode) the
    // fifth root to three.
    if (op == "root") return root(x, std::stoi(row.y), row.p, row.mode);
    // The exponent and the digits are neighbouring integers here as well. pow(2, 10, 3, mode) is
    // 1024 at three digits, so 1.02E+3 or 1.03E+3, while swapping them would give 2 to the 3,
    // which is 8.
    if (op == "powi") return pow(x, std::stoi(row.y), row.p, row.mode);
    // Only the type of the second argument separates this call from the one above. Passing row.y
    // through std::stoi here would cut 0.5 to 0 and test another power in another overload.
    if (op == "pow") return pow(x, Decimal(row.y), row.p, row.mode);
    // The pair of 40-digit operands makes this a hard case: their exponentials lie on either side
    // of 1.2345 by some 10^-40, so under Ceiling one gives 1.2345 and the other 1.2346, whatever
    // the thread's own digits are.
    if (op == "exp") return exp(x, row.p, row.mode);
    // Two operands next to the square root of e make the result fall just below or just above 0.5.
    // At five digits Floor gives 0.49999 for the first and 0.5 for the second; Ceiling gives 0.5
    // and 0.50001.
    if (op == "log") return log(x, row.p, row.mode);
    // For 0.001 the result is exactly -3, which no mode may move; for 0.5 it is -0.30102999...,
    // where Floor gives -0.30103 and Ceiling -0.30102 at five digits.
    if (op == "log10") return log10(x, row.p, row.mode);
    // With no operand at all, the digits and the mode are the only inputs, so the result depends
    // entirely on these two arguments being used instead of the thread's settings.
    if (op == "pi") return pi(row.p, row.mode);
    // Operators have no room for extra arguments, so add, sub, mul and div get the row's settings
    // through scopes nested inside the caller's. The scopes need names: an unnamed temporary would
    // end at its own semicolon, before the operation ran.
    Precision scope(row.p);
    // Replaces the caller's contrary mode until this function returns. Its destructor runs after
    // the return value has been computed, so Apply sees the row's mode and the caller gets its own
    // back.
    Rounding mode(row.mode);
    // Names that no branch recognises arrive here too, and Apply then reports them as a failure.
    return Apply(row);
}

// Builds the label printed when a row fails, for example "div p=2 x=1 y=8 mode=" followed by the
// mode's number. The cast is there because std::to_string takes numbers; the number shown is the
// enumerator's value in the RoundingMode declaration. The rows of the table have no names of their
// own, so this label is what leads back to one of them.
std::string Describe(const ModeRow& row) {
    return std::string(row.op) + " p=" + std::to_string(row.p) + " x=" + row.x + " y=" + row.y +
           " mode=" + std::to_string(static_cast<int>(row.mode));
}

// Walks the whole table with precision and mode supplied by scopes. In the tie 1.2344 + 0.00005 =
// 1.23445 at five digits, HalfAwayFromZero gives 1.2345 while HalfEven and HalfTowardZero give
// 1.2344. ZeroFiveUp truncates and then steps away from zero only if the last kept digit is 0 or 5
// and something nonzero was dropped: 1.23455 goes to 1.2346, but 1.23445 stays at 1.2344.
TEST(RoundingModesTest, EveryOperationIsCorrectlyRoundedInEveryMode) {
    // The table repeats one list of cases for each of the eight modes, so its size has to be a
    // multiple of 8. A row added for one mode alone stops this test before the loop; a new case
    // needs eight rows.
    ASSERT_EQ(kModeRows.size() % 8, 0u);
    for (const ModeRow& row : kModeRows) {
        // Opened afresh for each row and closed at the end of the iteration, so that no row
        // inherits the digits of the one before and the thread's own precision is back after the
        // loop.
        Precision scope(row.p);
        // Has to be alive before Apply is called, because the operators look up the thread's mode
        // when they run.
        Rounding mode(row.mode);
        // The expectation is parsed with the scopes still open, which does no harm to it since it
        // has at most p digits. EXPECT_EQ lets the loop go on after a mismatch, so one run lists
        // every failing row. The pairs near a boundary show why correct digits alone are not
        // enough: 2 to the 0.58496...598 is just under 1.5 and gives 1 at one digit in the half
        // modes, while the exponent ending in 599 gives 2.
        EXPECT_EQ(Sci(Apply(row)), Sci(Decimal(row.expected))) << Describe(row);
    }
}

// Uses the same table and the same expectations, but puts wrong settings on the thread. A result
// can then only match if the digits and mode given to the call are used all the way through, also
// in the steps inside a function that themselves work with Decimal values.
TEST(RoundingModesTest, PerCallModesServeInsteadOfTheThreadsMode) {
    for (const ModeRow& row : kModeRows) {
        // The opposite direction as the thread's mode, and another precision.
        Precision scope(row.p + 7);
        // Chosen so that the thread's mode differs from the row's in every case: Ceiling serves
        // for all rows but the Ceiling ones, which get Floor. For exp(1) under Floor at five
        // digits the right answer is 2.7182, and a call that fell back on the thread's Ceiling
        // would end in a digit rounded up.
        Rounding mode(row.mode == RoundingMode::Ceiling ? RoundingMode::Floor : RoundingMode::Ceiling);
        // The expected value is the same as in the test above although the thread now has seven
        // digits more; the wider precision may change neither the result nor the parse of the
        // expectation.
        EXPECT_EQ(Sci(ApplyPerCall(row)), Sci(Decimal(row.expected))) << Describe(row);
    }
}

// Exact results are not moved by any mode, and set no flag.
TEST(RoundingModesTest, ExactResultsStayInDirectedModes) {
    // These five modes can move a result however small the dropped part is, which makes them the
    // sharpest check of exactness. If sqrt(4) were left as an approximation a trifle below 2,
    // TowardZero and Floor would return 1.999... instead of 2; a trifle above, AwayFromZero and
    // Ceiling would overshoot. The half modes would hide both.
    for (RoundingMode m : {RoundingMode::TowardZero, RoundingMode::AwayFromZero, RoundingMode::Floor,
                           RoundingMode::Ceiling, RoundingMode::ZeroFiveUp}) {
        // Only the mode is set. The precision stays at the thread's own, which is wide enough for
        // all the results below.
        Rounding mode(m);
        // Flags add up over a thread's operations, so whatever an earlier test or the previous
        // mode left behind would otherwise be blamed on the calls below.
        clear_flags();
        // The literals from here on are in the spelling of the scientific view and are compared as
        // they stand, without being parsed again as the table's values are.
        EXPECT_EQ(Sci(sqrt(Decimal(4))), "2.0 E 0");
        EXPECT_EQ(Sci(Decimal(1) / Decimal(4)), "2.5 E -1");
        // Integer exponent and, on the next line, Decimal exponent: both overloads have to
        // recognise 1024 as exact.
        EXPECT_EQ(Sci(pow(Decimal(2), 10)), "1.024 E 3");
        EXPECT_EQ(Sci(pow(Decimal(2), Decimal(10))), "1.024 E 3");
        // The logarithm is a whole number only because 1000 is a power of ten. A value found by
        // dividing two rounded natural logarithms could miss 3 by its last digit, and a directed
        // mode would make that visible.
        EXPECT_EQ(Sci(log10(Decimal(1000))), "3.0 E 0");
        EXPECT_EQ(Sci(exp(Decimal(0))), "1.0 E 0");
        EXPECT_EQ(Sci(log(Decimal(1))), "0.0 E 0");
        // A negative operand is allowed for an odd degree; the result takes the sign, and
        // AwayFromZero or Floor must not push it below -5.
        EXPECT_EQ(Sci(root(Decimal(-125), 3)), "-5.0 E 0");
        // An exact power with a fraction for exponent and a negative sign: 0.0625 is 1/16, its
        // fourth root is 1/2, and the reciprocal is 2.
        EXPECT_EQ(Sci(pow(Decimal("0.0625"), Decimal("-0.25"))), "2.0 E 0");
        // A base of -1 needs only the parity of the exponent, here odd. 12345678901 is above
        // 2147483647, the largest 32-bit int, so the exponent cannot be cut down to an int32_t to
        // find it.
        EXPECT_EQ(Sci(pow(Decimal(-1), Decimal("12345678901"))), "-1.0 E 0");
        // The same with an even exponent given in scientific notation: 1.2345678902e10 is the
        // whole number 12345678902, so the digits after the point in the text do not make it a
        // fraction.
        EXPECT_EQ(Sci(pow(Decimal(-1), Decimal("1.2345678902e10"))), "1.0 E 0");
        // One check serves all the calls of this mode, because a flag raised by any of them would
        // still be standing here.
        EXPECT_FALSE(flags().inexact);
        // Stricter than the check above: rounded would also be set if only zeros had been dropped,
        // so none of these results may have been cut down to fit at all.
        EXPECT_FALSE(flags().rounded);
    }
}

// Follows the thread's mode through two nested scopes and a second thread. Each scope has to put
// back the mode it found, not the default, and a mode set on one thread must not be seen on
// another. The arithmetic lines confirm that the operators follow the same value that rounding()
// reports.
TEST(RoundingModesTest, RoundingScopesNestPerThread) {
    // Holds the default of a thread, and with it the demand that the tests run earlier on this
    // thread have closed their scopes.
    EXPECT_EQ(rounding(), RoundingMode::HalfAwayFromZero);
    {
        // The outer mode differs from the default, so that going back to it after the inner scope
        // can be told from going back to the default.
        Rounding outer(RoundingMode::HalfEven);
        EXPECT_EQ(rounding(), RoundingMode::HalfEven);
        {
            Rounding inner(RoundingMode::Floor);
            // Asks the scope object itself which mode it carries; rounding() asks the thread.
            EXPECT_EQ(inner.mode(), RoundingMode::Floor);
            // Ends together with the inner Rounding scope at the closing brace, so the later scope
            // of two digits starts from the thread's own precision again.
            Precision scope(5);
            // 2/3 is 0.666666..., which Floor cuts to 0.66666. Both the outer HalfEven and the
            // default would round it up to 0.66667, so the innermost scope is the one that counts.
            EXPECT_EQ(Sci(Decimal(2) / Decimal(3)), "6.6666 E -1");
            RoundingMode other = RoundingMode::HalfAwayFromZero;
            // The new thread starts with its own default although this one is inside two scopes.
            // join() comes before other is read, which keeps the reference captured by the lambda
            // valid and the read free of a data race.
            std::thread([&other] { other = rounding(); }).join();
            EXPECT_EQ(other, RoundingMode::HalfAwayFromZero);
        }
        // Back to the mode of the enclosing scope, not to HalfAwayFromZero.
        EXPECT_EQ(rounding(), RoundingMode::HalfEven);
        Precision scope(2);
        // Adding zero is a way to have a value rounded: the parse keeps all three digits and the
        // sum is cut to two. 0.125 is a tie, so HalfEven gives 0.12 where the default would give
        // 0.13; the restored mode is thus in use and not merely reported.
        EXPECT_EQ(Sci(Decimal("0.125") + Decimal(0)), "1.2 E -1");
    }
    EXPECT_EQ(rounding(), RoundingMode::HalfAwayFromZero);
}

// One rounding of a single value, used for two tables whose number column means different things:
// places after the point for round_to_places, significant digits for round_to_digits.
struct PlacesRow {
    const char* x;
    // As places it may be negative, which rounds to the left of the point: -2 rounds to hundreds.
    // In the digits table it is a count of digits and starts at 1.
    int32_t places;
    // Given to the rounding call directly; neither loop opens a Rounding scope.
    RoundingMode mode;
    // Compared with the plain to_string() output, character by character, so it has to be written
    // without an exponent and without trailing zeros.
    const char* expected;
};

// Python decimal's quantize(10^-places) in the mode.
TEST(RoundingModesTest, RoundsToPlacesAndDigitsInTheNewModes) {
    // The position can lie at or beyond the first digit, and then zero is the lower neighbour.
    // 0.05 at one place is a tie between 0.0 and 0.1 and goes to 0 under HalfEven, 0.0006 at two
    // places is below half of 0.01 and vanishes, but 0.0004 under ZeroFiveUp becomes 0.01, as the
    // kept digit is 0 and something was dropped. To hundreds, 1250 goes to 1200 and 1350 to 1400,
    // each to its even neighbour.
    const std::vector<PlacesRow> places = {
        {"0.05", 1, RoundingMode::HalfEven, "0"},
        {"0.15", 1, RoundingMode::HalfEven, "0.2"},
        {"0.004", 2, RoundingMode::AwayFromZero, "0.01"},
        {"-0.0004", 2, RoundingMode::AwayFromZero, "-0.01"},
        {"0.0004", 2, RoundingMode::ZeroFiveUp, "0.01"},
        {"0.004", 2, RoundingMode::HalfTowardZero, "0"},
        {"0.005", 2, RoundingMode::HalfTowardZero, "0"},
        {"0.005", 2, RoundingMode::HalfEven, "0"},
        {"0.015", 2, RoundingMode::HalfEven, "0.02"},
        {"1234.5", -2, RoundingMode::HalfEven, "1200"},
        {"1250", -2, RoundingMode::HalfEven, "1200"},
        {"1350", -2, RoundingMode::HalfEven, "1400"},
        {"0.0006", 2, RoundingMode::HalfEven, "0"},
        {"-0.0006", 2, RoundingMode::ZeroFiveUp, "-0.01"},
        // Zero stays zero in every mode, also where the position lies left of every digit.
        {"0", -64254, RoundingMode::AwayFromZero, "0"},
        {"0", 3, RoundingMode::ZeroFiveUp, "0"},
        {"0", -2, RoundingMode::HalfEven, "0"},
        {"0", 0, RoundingMode::HalfTowardZero, "0"},
    };
    for (const PlacesRow& row : places) {
        // Kept in a variable because two things are asked of the same result: how it prints and
        // whether its internal form is in order.
        const Decimal r = round_to_places(Decimal(row.x), row.places, row.mode);
        EXPECT_EQ(r.to_string(), row.expected) << row.x << " at " << row.places;
        // The printed text alone does not show how the number is stored. Rows where all digits
        // vanish, or where a new digit appears in front as in 0.0004 to 0.01, change the stored
        // number most, so the engine is asked to check itself for every row.
        EXPECT_TRUE(r.engine().CheckInvariants()) << row.x << " at " << row.places;
    }
    // Python decimal at a context of that precision: plus() in the mode.
    const std::vector<PlacesRow> digits = {
        {"2.5", 1, RoundingMode::HalfEven, "2"},         {"3.5", 1, RoundingMode::HalfEven, "4"},
        {"-2.5", 1, RoundingMode::HalfTowardZero, "-2"}, {"2.51", 1, RoundingMode::HalfTowardZero, "3"},
        {"2.01", 1, RoundingMode::AwayFromZero, "3"},    {"-2.01", 1, RoundingMode::AwayFromZero, "-3"},
        {"2.0", 1, RoundingMode::AwayFromZero, "2"},     {"5.1", 1, RoundingMode::ZeroFiveUp, "6"},
        {"10.1", 2, RoundingMode::ZeroFiveUp, "11"},     {"2.1", 1, RoundingMode::ZeroFiveUp, "2"},
        {"9.99", 2, RoundingMode::AwayFromZero, "10"},
    };
    // The same type as in the loop above, but row.places is now passed as the number of digits.
    for (const PlacesRow& row : digits) {
        EXPECT_EQ(round_to_digits(Decimal(row.x), row.places, row.mode).to_string(), row.expected)
            << row.x << " to " << row.places;
    }
}

// The two flags an operation is expected to raise. There is no mode column, because the flags say
// whether digits were lost and not which way the result moved, and the test runs each row in
// several modes to hold that. An inexact row is always a rounded one as well; the reverse does not
// hold.
struct FlagRow {
    const char* op;
    int32_t p;
    // The trailing zeros in the text are part of the case. "2.50" times "2.0" has a product of
    // four digits, 5.000, while "2.5" times "2" would have only two, 5.0.
    const char* x;
    const char* y;
    // Set when the result differs from the true value, so when something nonzero was dropped.
    bool inexact;
    // Set when digits were dropped at all, zeros included.
    bool rounded;
};

// Python decimal's Inexact and Rounded flags at precision p (ROUND_HALF_UP), the trailing zeros of
// the operands counted as its coefficients count them.
TEST(StatusFlagsTest, InexactAndRoundedAsTheOperationsDropDigits) {
    // To tell the flags apart, count the digits of the full result. 1.25 * 8 is 125 * 8 = 1000, or
    // 10.00: four digits at p = 3, so one zero goes and only rounded is set. 2.50 * 2.0 has the
    // coefficient 5000 and is rounded at p = 3 but not at p = 4. 9.99 + 0.01 = 10.00 loses a zero,
    // whereas 9.99 + 0.005 = 9.995 loses a 5 and sets both.
    const std::vector<FlagRow> rows = {
        {"mul", 3, "1.25", "8", false, true},
        {"mul", 3, "1.234", "5", false, true},
        {"mul", 3, "1.111", "1.111", true, true},
        {"mul", 5, "2.5", "0.4", false, false},
        {"mul", 2, "1.25", "4", false, true},
        {"mul", 3, "2.50", "2.0", false, true},
        {"mul", 4, "2.50", "2.0", false, false},
        {"add", 3, "1.000", "0", false, true},
        {"add", 3, "1.23", "0.004", true, true},
        {"add", 3, "1.23", "0.01", false, false},
        {"add", 3, "9.99", "0.01", false, true},
        {"add", 3, "9.99", "0.005", true, true},
        {"div", 5, "1", "4", false, false},
        {"div", 5, "1", "3", true, true},
        {"div", 3, "10", "4", false, false},
        {"div", 2, "1", "8", true, true},
        {"div", 3, "1", "8", false, false},
        {"sub", 3, "1", "0.0001", true, true},
        // A quotient, root or power that is exact counts only its own digits (root, pow, exp, log,
        // log10: exact or not by their values, rounded or not as decimal's would be).
        {"powi", 4, "2", "10", false, false},
        {"powi", 3, "2", "10", true, true},
        {"powi", 5, "2", "-2", false, false},
        {"powi", 5, "3", "-2", true, true},
        {"sqrt", 5, "4", "", false, false},
        {"sqrt", 5, "2", "", true, true},
        {"root", 5, "0.001", "3", false, false},
        {"pow", 5, "4", "0.5", false, false},
        {"pow", 5, "4", "0.3", true, true},
        {"exp", 5, "0", "", false, false},
        {"log10", 5, "100", "", false, false},
        {"log", 5, "2", "", true, true},
    };
    // Two modes that round to nearest and one that is directed: the flags must come out the same
    // in all three, even where the rounded values differ, as for 1/8 at two digits with 0.13 under
    // the first and 0.12 under the others.
    for (RoundingMode m : {RoundingMode::HalfAwayFromZero, RoundingMode::HalfEven, RoundingMode::Floor}) {
        Rounding mode(m);
        for (const FlagRow& row : rows) {
            Precision scope(row.p);
            // Must come after the previous row's checks and before Apply, since the flags would
            // otherwise carry over from row to row. The window that starts here also covers the
            // parse of the operands.
            clear_flags();
            // Wraps the flag row in the type that Apply and Describe take. The expected column
            // stays empty because neither of them reads it; p is copied for the label, the digits
            // in force come from the scope above.
            const ModeRow apply{m, row.op, row.p, row.x, row.y, ""};
            // The value is of no interest here, only the flags it leaves; the cast says that
            // dropping it is intended.
            static_cast<void>(Apply(apply));
            EXPECT_EQ(flags().inexact, row.inexact) << Describe(apply);
            EXPECT_EQ(flags().rounded, row.rounded) << Describe(apply);
        }
    }
}

// Treats the flags as a record that only clear_flags() wipes: a later exact operation leaves them
// standing, and an operation that throws adds nothing. The second half gives some functions a
// window of their own, to see that they raise inexact too, and ends with powers that must not.
TEST(StatusFlagsTest, FlagsAreStickyUntilClearedAndThrowingSetsNone) {
    clear_flags();
    // Digits without end, so this raises both flags. The variable is used again further down as
    // the receiver of a division by zero.
    Decimal third = Decimal(1) / Decimal(3);
    EXPECT_TRUE(flags().inexact);
    // 1/4 is exact and raises nothing, but it must not lower what 1/3 has raised either.
    static_cast<void>(Decimal(1) / Decimal(4));
    EXPECT_TRUE(flags().inexact);
    EXPECT_TRUE(flags().rounded);
    // Starts a clean record for the three throwing calls, so that the flags of 1/3 are not taken
    // for theirs.
    clear_flags();
    EXPECT_FALSE(flags().inexact);
    EXPECT_FALSE(flags().rounded);
    // Division by zero is reported by the exception alone; division_by_zero stays unset, as the
    // check on the copy below requires.
    EXPECT_THROW(third /= Decimal(0), DomainError);
    // The cast only discards the result; the exception is thrown while the argument of
    // EXPECT_THROW is evaluated.
    EXPECT_THROW(static_cast<void>(sqrt(Decimal(-2))), DomainError);
    EXPECT_THROW(static_cast<void>(log(Decimal(0))), DomainError);
    // A copy taken after all three failures, so that the four fields are read from one and the
    // same moment.
    const StatusFlags after = flags();
    // All four flags are named, not just the two used elsewhere here, because division_by_zero and
    // invalid are the ones a failed operation might be thought to raise.
    EXPECT_FALSE(after.inexact || after.rounded || after.division_by_zero || after.invalid);
    // Neither e nor pi has a finite expansion, so these results are inexact at any precision.
    static_cast<void>(exp(Decimal(1)));
    static_cast<void>(pi());
    EXPECT_TRUE(flags().inexact);
    // Without this the check after sqrt(2) would pass on the flag left by the calls above.
    clear_flags();
    static_cast<void>(sqrt(Decimal(2)));
    EXPECT_TRUE(flags().inexact);
    clear_flags();
    // An integer power can be computed without error and still not fit, and then the flag has to
    // follow the rounding of the final result.
    static_cast<void>(pow(Decimal(3), 80));  // 39 digits: exact but not in 34
    EXPECT_TRUE(flags().inexact);
    clear_flags();
    static_cast<void>(pow(Decimal(3), 30));  // 15 digits
    // The counterpart through the Decimal exponent: 4 to the 1.5 is exactly 8. Together with 3 to
    // the 30, which fits the precision whole, it must leave inexact unset.
    static_cast<void>(pow(Decimal(4), Decimal("1.5")));
    EXPECT_FALSE(flags().inexact);
}

// Inside an ExactScope a result that would need rounding throws instead. The test checks three
// promises at once: the exception comes only for inexact results, an operand that was to receive
// the result keeps its old value, and the thread's flags are not touched. Afterwards ordinary
// rounding has to be back.
TEST(ExactScopeTest, ThrowsOnAnInexactResultAndLeavesTheReceiver) {
    // Nothing clears the flags again before the check behind the scope, so that check speaks for
    // all the operations in between.
    clear_flags();
    {
        ExactScope exact;
        Decimal x(1);
        // A compound assignment is the delicate form, since it writes to its own left operand: the
        // result has to be found inexact before x is overwritten.
        EXPECT_THROW(x /= Decimal(3), InexactError);
        EXPECT_EQ(x, Decimal(1));
        // The same receiver goes on working after a failed operation, and 1/4 = 0.25 is exact, so
        // the scope lets it pass.
        EXPECT_NO_THROW(x /= Decimal(4));
        EXPECT_EQ(x.to_string(), "0.25");
        // Thirty-four digits, as many as the thread's precision holds, so that any further digit
        // has to be dropped.
        Decimal big("1234567890123456789012345678901234");
        // The sum would need a 35th digit, the 5 after the point, and so cannot be kept exactly.
        EXPECT_THROW(big += Decimal("0.5"), InexactError);
        EXPECT_EQ(big, Decimal("1234567890123456789012345678901234"));
        // Nine times the number has 35 digits and ends in 6, since 4 * 9 = 36, so the digit that
        // would be dropped is not zero. Addition and multiplication are checked separately for
        // leaving the receiver alone.
        EXPECT_THROW(big *= Decimal(9), InexactError);
        EXPECT_EQ(big, Decimal("1234567890123456789012345678901234"));
        // A copy, so that big is still there to compare with after the copy has been offered up as
        // an rvalue.
        Decimal moved(big);
        // An operator may build its result in the storage of an expiring left operand. If it did
        // so before finding the sum inexact, the number would be damaged when the exception
        // leaves, so it is compared again on the next line although it has been through std::move.
        EXPECT_THROW(static_cast<void>(std::move(moved) + Decimal("0.5")), InexactError);
        EXPECT_EQ(moved, big);
        // The functions obey the scope as the operators do: each irrational result throws, while
        // sqrt(4) and exp(0) return their exact values.
        EXPECT_THROW(static_cast<void>(sqrt(Decimal(2))), InexactError);
        EXPECT_EQ(sqrt(Decimal(4)), Decimal(2));
        EXPECT_THROW(static_cast<void>(exp(Decimal(1))), InexactError);
        EXPECT_EQ(exp(Decimal(0)), Decimal(1));
        // 2 to the 100 has 31 digits and so fits the precision whole; a large result is no reason
        // to throw as long as no digit is lost.
        EXPECT_EQ(pow(Decimal(2), 100).to_string(), "1267650600228229401496703205376");
        // Written as try and catch because EXPECT_THROW checks the type of the exception but gives
        // no access to its message.
        try {
            static_cast<void>(Decimal(2) / Decimal(3));
            // Reached only if the division returns normally. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "no InexactError";
        } catch (const InexactError& e) {
            // Compares the characters of the message; EXPECT_EQ on two C strings would compare
            // their addresses.
            EXPECT_STREQ(e.what(), "Inexact result");
        }
        { ExactScope nested; }
        // A nested scope has just been opened and closed on the line above. Its end must restore
        // the outer scope's strictness and not switch it off, so 1/7 still has to throw.
        EXPECT_THROW(static_cast<void>(Decimal(1) / Decimal(7)), InexactError);
    }
    // Many inexact results were attempted since the flags were cleared, but each ended in an
    // exception, and the exact ones raise nothing, so inexact is still unset.
    EXPECT_FALSE(flags().inexact);
    // With the outer scope closed the thread rounds again: 1/3 returns its rounded value, and the
    // loss shows in the flag on the next line instead of in an exception.
    EXPECT_NO_THROW(static_cast<void>(Decimal(1) / Decimal(3)));
    EXPECT_TRUE(flags().inexact);
}

}  // namespace
}  // namespace zorvan
