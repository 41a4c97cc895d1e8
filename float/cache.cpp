// The logarithm constants of the cache (ln 2, ln 10, 1/ln 10), from four atanh series by binary splitting.
#include <cmath>
#include <cstdint>
#include <deque>
#include <utility>

#include "float/engine.h"
#include "float/exp_fast.h"
#include "float/invariant_check.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"
#include "integer/integer.h"

namespace zorvan {
namespace {

// ---- ln 2 and ln 10 from four atanh series by binary splitting ----
//
// With a = atanh(1/251), b = atanh(1/449), c = atanh(1/4801), d = atanh(1/8749) (2 atanh(1/x) =
// ln((x + 1) / (x - 1)): 126/125, 225/224, 2401/2400 and 4375/4374, whose logarithms span those of
// 2, 3, 5 and 7):
//   ln 2 = 144 a + 54 b - 38 c + 62 d,   ln 10 = ln 2 + ln 5 = 478 a + 180 b - 126 c + 206 d.
// Each series gains 2 log10 x digits a term, while its integers grow by that and the digits of
// 2k + 1 besides; so four series of large x take less than the three of 31, 49 and 161 (2 ln 2 =
// 14 ln(16/15) + ...), about 0.66 terms per digit in all against 0.86, with shorter integers.
// atanh(1/x) = S / x with S = sum over k >= 0 of 1 / ((2k + 1) x^(2k)). Over a range a .. b of terms,
// with q_k = x^2 (q_0 = 1) and b_k = 2k + 1: Q(a, b) = prod q_k, B(a, b) = prod b_k, and T(a, b) with
// T / (B Q) = sum over k of 1 / (b_k q_a..q_k); for a < m < b:
//   Q = Q(a, m) Q(m, b), B = B(a, m) B(m, b), T = T(a, m) B(m, b) Q(m, b) + T(m, b) B(a, m).
// Q(m, b) = x^(2(b - m)) for m >= 1 depends on the length alone, and the halvings give at most two
// lengths a level: each power is formed once (from the one of half its length) and kept, in place
// of a product Q(a, m) Q(m, b) at every node.
constexpr int kAtanhSeries = 4;
constexpr int64_t kAtanhDenominators[kAtanhSeries] = {251, 449, 4801, 8749};
constexpr int64_t kLn2Weights[kAtanhSeries] = {144, 54, -38, 62};
constexpr int64_t kLn10Weights[kAtanhSeries] = {478, 180, -126, 206};
// The series are summed to P digits (see ComputeLogConstants); their integers are cut to
// P + kLogSeriesOperandExtra digits before the division.

struct TAtanhTerms {
    TInteger b, t;
};

// The powers x^(2n) of one series, each formed once.
class TSquarePowers {
public:
    explicit TSquarePowers(int64_t x2) : fX2(x2) {}
    // x^(2n) for n >= 1.
    const TInteger& Get(int64_t n) {
        for (const auto& [length, power] : fPowers)
            if (length == n) return power;
        TInteger power;
        if (n == 1) {
            power.Assign(fX2);
        } else {
            power.Assign(Get(n / 2));
            power.Square();
            if (n % 2 != 0) power.Multiply(fX2);
        }
        fPowers.emplace_back(n, std::move(power));
        return fPowers.back().second;
    }

private:
    int64_t fX2;
    std::deque<std::pair<int64_t, TInteger>> fPowers;  // a deque: Get's references stay valid
};

void AtanhSplit(TSquarePowers& powers, int64_t a, int64_t b, TAtanhTerms& r) {
    if (b - a == 1) {
        r.b.Assign(2 * a + 1);
        r.t.Assign(int64_t{1});
        return;
    }
    const int64_t mid = a + (b - a) / 2;
    AtanhSplit(powers, a, mid, r);
    TAtanhTerms right;
    AtanhSplit(powers, mid, b, right);
    // B(m, b) Q(m, b) first: then the longest product has two factors of about one length.
    TInteger bq(right.b);
    bq.Multiply(powers.Get(b - mid));
    r.t.Multiply(bq);
    right.t.Multiply(r.b);
    r.t.Add(right.t);
    r.b.Multiply(right.b);
}

// r := atanh(1/x) to a relative error below 1.1 10^-P, SigDigits P.
// N = ceil((P + 2) / (2 log10 x)) + 1 terms: the part left out is below x^(-2N) / (1 - x^-2)
// < 1.01 10^(-P-2) of S >= 1. T, B x and Q are cut to P + 3 digits (relative errors below
// 10^-(P+2) each), B x Q rounded to P + 3 digits (below 0.5 10^-(P+2)), the quotient by Newton
// passes (exp_fast::ApproximateQuotient, below 0.02 10^-P; a correctly rounded Divide would spend
// most of the time where its reciprocal ends in a zero digit): in all below 1.1 10^-P.
void AtanhOfReciprocal(TZorvan& r, int64_t x, int32_t digits) {
    const double perTerm = 2.0 * std::log10(static_cast<double>(x));
    const int64_t terms = static_cast<int64_t>(std::ceil((static_cast<double>(digits) + 2.0) / perTerm)) + 1;
    TAtanhTerms sums;
    TSquarePowers powers(x * x);
    AtanhSplit(powers, 0, terms, sums);
    sums.b.Multiply(x);
    TInteger qPower;
    qPower.Assign(powers.Get(terms - 1));  // Q(0, N) = x^(2(N - 1)), N >= 2

    const int64_t operandDigits = int64_t{digits} + kLogSeriesOperandExtra;
    TZorvan t(digits), den(digits), q(digits);
    transc_detail::AssignCutInteger(t, std::move(sums.t), operandDigits);
    transc_detail::AssignCutInteger(den, std::move(sums.b), operandDigits);
    transc_detail::AssignCutInteger(q, std::move(qPower), operandDigits);
    den.Multiply(q, SaturatedPrecision(operandDigits));
    exp_fast::ApproximateQuotient(r, t, den, digits);
    r.SetSigDigits(digits);
}

// ln2 := ln 2 and ln10 := ln 10 to P digits (SigDigits P). Errors: a, b, c, d are below 0.003985,
// 0.002228, 0.0002083 and 0.0001143 with relative errors below 1.1 10^-P; the weighted sums are
// exact, so ln 2 is off by below 1.1 (144 0.003985 + 54 0.002228 + 38 0.0002083 + 62 0.0001143)
// 10^-P < 0.79 10^-P, under one unit of its digit P (ln 2 = 0.69...), and ln 10 by below
// 1.1 (478 0.003985 + 180 0.002228 + 126 0.0002083 + 206 0.0001143) 10^-P < 2.6 10^-P, under one
// unit of its digit P - 1 (ln 10 = 2.30...).
// ln2 and ln10 are the refill's own numbers, not the slots (see ComputeLogConstants).
void LogConstantsBySeries(TZorvan& ln2, TZorvan& ln10, int32_t digits) {
    ln2.Assign(int64_t{0}, digits);
    ln10.Assign(int64_t{0}, digits);
    ln2.SetSigDigits(kExactSigDigits);
    ln10.SetSigDigits(kExactSigDigits);
    TZorvan series(digits), weight;
    for (int i = 0; i < kAtanhSeries; ++i) {
        AtanhOfReciprocal(series, kAtanhDenominators[i], digits);
        TZorvan term(series);
        weight.Assign(kLn2Weights[i]);
        term.MultiplyExact(weight);
        ln2.Add(term);
        term.Assign(series);
        weight.Assign(kLn10Weights[i]);
        term.MultiplyExact(weight);
        ln10.Add(term);
    }
    ln2.SetSigDigits(digits);
    ln10.SetSigDigits(digits);
}

}  // namespace

// Refills CachedLn2, CachedLn10 and CachedInvLn10 when CachedLn2 records fewer than n + 4 digits:
// ln 2 and ln 10 summed by the series above to P = n + floor(log10 n) + 12 digits and kept so (ln 2
// right to all of them, ln 10 to all but the last), recording n + 4; 1/ln 10 is that ln 10's
// Reciprocal(n + 4), rounded to n + 8 digits with SigDigits n + 8. The receiver plays no part.
// The three values are formed in numbers of the refill's own and go into the slots only when all
// are done (CommitCacheSlot cannot fail), so that running out of memory leaves the slots as they were.
void TZorvan::ComputeLogConstants(int32_t n) {
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    const int32_t recorded = WorkingPrecision(n, kLogConstantsRecordedExtra);
    if (recorded <= static_cast<int32_t>(CachedLn2().SigDigits)) return;
    // n >= 1 here.
    const auto digitsOfN = static_cast<int64_t>(std::floor(std::log10(static_cast<long double>(n))));
    TZorvan ln2, ln10, invLn10;
    LogConstantsBySeries(ln2, ln10, WorkingPrecision(int64_t{n} + digitsOfN, kLogConstantGuardDigits));
    ln2.SetSigDigits(recorded);
    invLn10.Assign(ln10);
    invLn10.Reciprocal(recorded);
    ln10.SetSigDigits(recorded);
    CommitCacheSlot(CachedLn2(), ln2);
    CommitCacheSlot(CachedLn10(), ln10);
    CommitCacheSlot(CachedInvLn10(), invLn10);
}

}  // namespace zorvan
