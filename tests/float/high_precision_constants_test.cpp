// Tests at tens of thousands of digits of the functions that compute ln 2 and ln 10 first:
// Log10 near 1 at 40,000 digits and Exp of 2.5 at 33,000, against mpmath
// (tests/data/gen_high_precision.py). Kept apart from high_precision_test for their run time.
#include "high_precision_reference.h"

namespace zorvan::testing {
namespace {

// Log10 first refills ln 10 for p + 4 digits by the atanh series, which Exp below then finds in
// the cache.
TEST_F(HighPrecisionTest, Log10NearOne) {
    TZorvan x = Read(OperandsFor(40000).n, 40000);
    x.Log10(40000);
    ExpectResult(x, "log10", 40000);
}

// Exp of an ordinary argument reduces it by multiples of ln 2 (computed to p + 8 digits), takes
// the series of r / 512 and squares nine times.
TEST_F(HighPrecisionTest, ExpOfOrdinaryArgument) {
    TZorvan x = Read("2.5", 33000);
    x.Exp(33000);
    ExpectResult(x, "exp2.5", 33000);
}

}  // namespace
}  // namespace zorvan::testing
