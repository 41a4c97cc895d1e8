// Tests of the error bounds of the approximations behind Exp, Log, Log10 and Power, digit by digit.
//
// Each approximation before its final rounding reports a count of significant digits it is good
// to: its error lies below one unit of its digit number `count`. The rows of budgets_ref.txt
// (mpmath, p + 45 digits) give the true values; the difference to the approximation is formed
// exactly, so every digit the operation keeps is compared, not only the shown ones.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>

#include "float/constants.h"
#include "float/engine.h"
#include "float/exp_detail.h"
#include "float/log_detail.h"
#include "float/log_fast.h"
#include "float/transc_detail.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Make;

// Slack of a bound, in digits: log10 of (one unit of digit `count`) / |approx - true|.
constexpr long double kNoError = testing::kNoErrorMargin;

class ErrorBudgetTest : public testing::EngineTest {
protected:
    // The next request for the logarithm constants refills the cache for exactly what it asks,
    // so that each approximation meets the least accurate ln 2, ln 10 and 1/ln 10 it can get.
    static void EmptyCache() { CachedLn2().SetSigDigits(1); }

    // Fails unless |approx - reference| < 10^(approx.Exponent - count); returns the slack.
    static long double CheckBound(const TZorvan& approx, int32_t count, const std::string& reference) {
        EXPECT_GT(count, 0);
        EXPECT_FALSE(approx.IsZero());
        return testing::MarginOfClaim(Make(reference, kExactSigDigits), approx, count);
    }
};

// Every row: the approximation of its path at p, against the true value: the exponential's rows by
// each of its algorithms called directly (the fast one and the reduction algorithm, at every p),
// the logarithm's and the power's as their dispatchers pick (each of their algorithms at every p:
// LogAndPowerAlgorithmsHoldTheirCounts).
TEST_F(ErrorBudgetTest, ApproximationsHoldTheirCounts) {
    const auto rows = testing::ReadDataFile("budgets_ref.txt");
    ASSERT_GT(rows.size(), 300u);
    std::map<std::string, long double> worst;
    for (const bool fast : {true, false}) {
        const std::string suffix = fast ? " fast" : "";
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 5u);
            const std::string& path = row[0];
            if (!fast && path.rfind("exp_", 0) != 0) continue;
            const int32_t p = std::stoi(row[1]);
            SCOPED_TRACE(path + " at p = " + row[1] + ": x = " + row[2] + ", y = " + row[3]);
            TZorvan x = Make(row[2], p);
            EmptyCache();
            int32_t count = -1;
            if (path.rfind("exp_", 0) == 0) {
                // Each algorithm called directly, at every precision of the table.
                count = fast ? exp_detail::FastApproximation(x, p) : exp_detail::ReductionApproximation(x, p);
            } else if (path == "log10") {
                count = transc_detail::Log10Approximation(x, p);
            } else if (path.rfind("log_", 0) == 0) {
                const transc_detail::TLogApproximation a = transc_detail::LogApproximation(x, p);
                // The Newton path is shown cut; every other path rounds.
                EXPECT_EQ(a.shown == boundary_retry::TShownDigits::Cut, path == "log_newton");
                count = a.accurateDigits;
            } else {
                ASSERT_EQ(path.rfind("power_", 0), 0u);
                const TZorvan y = Make(row[3], p);
                count = transc_detail::PowerApproximation(x, y, p);
            }
            EXPECT_TRUE(Messages().empty());
            const long double slack = CheckBound(x, count, row[4]);
            const auto it = worst.find(path + suffix);
            if (it == worst.end() || slack < it->second) worst[path + suffix] = slack;
        }
    }
    // The smallest slack of each path, for whoever tunes the bounds.
    for (const auto& [path, slack] : worst) std::printf("%-16s slack %.2Lf digits\n", path.c_str(), slack);
}

// The fast logarithm by the arithmetic-geometric mean (Log's from kLogByExpMaxDigits digits on) at
// every p, the reference where it declines.
transc_detail::TLogApproximation MeanOrReference(TZorvan& x, int32_t p) {
    transc_detail::TLogApproximation a;
    if (log_detail::FastLogApproximationBy(x, p, a, log_fast::LogByMean)) return a;
    return log_detail::ReferenceLogApproximation(x, p);
}

// The logarithm's and the power's rows once more, and the rows of log_budgets_ref.txt (the series
// near 1 at its longest, mpmath), with each algorithm called directly: the fast ones (the
// logarithm by one exponential and by the mean, Power's guard that follows y ln |x|) at every p,
// and the reference ones. The cache starts empty for each row, so that the least accurate
// constants are met.
TEST_F(ErrorBudgetTest, LogAndPowerAlgorithmsHoldTheirCounts) {
    const testing::EngineStateScope restore;  // the cache as it was before the emptied ones
    auto rows = testing::ReadDataFile("budgets_ref.txt");
    ASSERT_GT(rows.size(), 300u);
    const auto series = testing::ReadDataFile("log_budgets_ref.txt");
    ASSERT_GT(series.size(), 100u);
    rows.insert(rows.end(), series.begin(), series.end());
    std::map<std::string, long double> worst;
    const struct {
        const char* name;
        log_detail::TLogApproximator log;
    } algorithms[] = {{" fast", log_detail::FastOrReferenceLogApproximation},
                      {" mean", MeanOrReference},
                      {" reference", log_detail::ReferenceLogApproximation}};
    for (const auto& algorithm : algorithms) {
        const std::string suffix = algorithm.name;
        const log_detail::TLogApproximator log = algorithm.log;
        const bool reference = log == log_detail::ReferenceLogApproximation;
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 5u);
            const std::string& path = row[0];
            if (path.rfind("exp_", 0) == 0) continue;
            const int32_t p = std::stoi(row[1]);
            SCOPED_TRACE(path + suffix + " at p = " + row[1] + ": x = " + row[2] + ", y = " + row[3]);
            TZorvan x = Make(row[2], p);
            EmptyCache();
            int32_t count = -1;
            if (path == "log10") {
                count = log_detail::Log10Approximation(x, p, log);
            } else if (path.rfind("log_", 0) == 0) {
                const transc_detail::TLogApproximation a = log(x, p);
                // Cut on the Newton path's region below kLogCoreSeriesFrom digits; rounded elsewhere.
                EXPECT_EQ(a.shown == boundary_retry::TShownDigits::Cut, path == "log_newton");
                count = a.accurateDigits;
            } else {
                ASSERT_EQ(path.rfind("power_", 0), 0u);
                if (log == MeanOrReference) continue;  // Power's logarithm is Log's own
                const TZorvan y = Make(row[3], p);
                count = reference ? log_detail::ReferencePowerApproximation(x, y, p)
                                  : log_detail::FastPowerApproximation(x, y, p);
            }
            EXPECT_TRUE(Messages().empty());
            const long double slack = CheckBound(x, count, row[4]);
            const auto it = worst.find(path + suffix);
            if (it == worst.end() || slack < it->second) worst[path + suffix] = slack;
        }
    }
    for (const auto& [path, slack] : worst) std::printf("%-24s slack %.2Lf digits\n", path.c_str(), slack);
}

// Pi by Chudnovsky's series (ComputePi's algorithm) against pi to 70007 digits (mpmath, from the
// high-precision table): right to w + 7 digits, SigDigits w, at lengths up to 40000.
TEST_F(ErrorBudgetTest, ChudnovskyPiHoldsItsCount) {
    std::string pi;
    for (const auto& row : testing::ReadDataFile("high_precision_ref.txt")) {
        if (row.size() >= 6 && row[0] == "result" && row[1] == "pi" && row[2] == "70000") pi = row[5];
    }
    ASSERT_GT(pi.size(), 70000u);
    long double worst = kNoError;
    for (int32_t w : {1, 2, 9, 17, 40, 189, 500, 1000, 1994, 4000, 12000, 40000}) {
        SCOPED_TRACE("w = " + std::to_string(w));
        TZorvan x;
        const int32_t count = transc_detail::ChudnovskyPi(x, w);
        EXPECT_EQ(count, w + 7);
        EXPECT_EQ(x.SigDigits, w);
        EXPECT_EQ(x.Mantissa.DigitCount(), w + 8);
        worst = std::min(worst, CheckBound(x, count, "3." + pi.substr(1, static_cast<size_t>(count) + 12)));
    }
    std::printf("pi_chudnovsky slack %.2Lf digits\n", worst);
}

}  // namespace
}  // namespace zorvan
