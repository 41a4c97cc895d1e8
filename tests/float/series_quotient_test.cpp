// The series quotient (exp_fast::ApproximateQuotient) by half-length reciprocal and correction, and by
// the full-length reciprocal, against Divide's cut quotient on either side of their switch-over.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "float/constants.h"
#include "float/exp_fast.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class SeriesQuotientTest : public EngineTest {};

std::string RandomDigits(std::mt19937_64& random, size_t count) {
    std::string s(count, '0');
    for (char& c : s) c = static_cast<char>('0' + random() % 10);
    s[0] = static_cast<char>('1' + random() % 9);
    return s;
}

// Both algorithms, at each length, stay within their stated bound, 0.02 10^-digits relative, of
// the true quotient (Divide at digits + 20, cut: right to digits + 21), and hold at most digits + 3
// mantissa digits with SigDigits digits + 3. Operands as the series leave them (digits + 3 digits,
// other exponents and signs) and borders: a quotient of exactly 1, one just below 10 and one of 0.1.
TEST_F(SeriesQuotientTest, BothAlgorithmsStayWithinTheBound) {
    std::mt19937_64 random(20270102);
    using TQuotient = void (*)(TZorvan&, const TZorvan&, const TZorvan&, int32_t);
    const std::vector<std::pair<const char*, TQuotient>> algorithms = {
        {"ApproximateQuotient", exp_fast::ApproximateQuotient},
        {"ByReciprocal", exp_fast::ApproximateQuotientByReciprocal},
    };
    for (const int32_t digits : {kSeriesQuotientHalfMinDigits - 1, kSeriesQuotientHalfMinDigits,
                                 kSeriesQuotientHalfMinDigits + 1, 5003}) {
        const size_t length = static_cast<size_t>(digits) + 3;
        const std::string nines(length, '9');
        std::vector<std::pair<std::string, std::string>> cases = {
            {"0." + nines, "0." + nines},  // exactly 1
            {"0." + nines, "0.1"},         // just below 10
            {"1", "10"},                   // 0.1
            {"-3." + RandomDigits(random, length), "0.0007" + RandomDigits(random, length)},
        };
        for (int i = 0; i < 4; ++i)
            cases.emplace_back("0." + RandomDigits(random, length), "-0." + RandomDigits(random, length));
        for (const auto& [numText, denText] : cases) {
            const TZorvan num = Make(numText, kExactSigDigits);
            const TZorvan den = Make(denText, kExactSigDigits);
            TZorvan reference(num);
            reference.Divide(den, digits + 20);
            TZorvan bound = Make("2e-" + std::to_string(digits + 2), kExactSigDigits);
            TZorvan size(reference);
            size.SetSigDigits(kExactSigDigits);
            if (size.Mantissa.Sign < 0) size.ChangeSign();
            bound.MultiplyExact(size);
            for (const auto& [name, quotient] : algorithms) {
                SCOPED_TRACE(std::string(name) + " at " + std::to_string(digits) + ": " +
                             numText.substr(0, 12) + " / " + denText.substr(0, 12));
                TZorvan q;
                quotient(q, num, den, digits);
                EXPECT_EQ(q.SigDigits, digits + 3);
                EXPECT_LE(q.Mantissa.DigitCount(), digits + 3);
                TZorvan error(q);
                error.SetSigDigits(kExactSigDigits);
                error.Subtract(reference);
                if (error.Mantissa.Sign < 0) error.ChangeSign();
                EXPECT_LT(error.Compare(bound), 0) << "off by " << Scientific(error);
            }
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
