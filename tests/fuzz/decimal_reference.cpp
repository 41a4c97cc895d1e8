// The Decimal fuzz target's model of values: grammar, exact rounding, text forms, GMP and MPFR references.
//
// The computed operations' results come from GMP integers where they are exact or cut after enough
// digits, and from MPFR intervals (lower and upper bound) elsewhere.
#include "decimal_reference.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace zorvan::fuzz {
namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxPrecisionDigits = 10'000'000;

// The exact integer references work on at most this many digits; beyond, MPFR intervals decide.
constexpr int64_t kMaxExactDigits = 30000;
// A sum is formed exactly while the operands' last digits lie at most this far apart.
constexpr int64_t kMaxExactSpread = 4000;
// A bound's decimal expansion is taken to p + this many digits before it is rounded to p.
constexpr int kBoundGuardDigits = 10;
// The exponent given to an infinite bound: far outside every 32-bit exponent.
constexpr int64_t kHugeExponent = int64_t{1} << 62;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One more unit in the last of `digits` (every one a digit, the first not zero).
TValue Incremented(int sign, std::string digits, int64_t exponent) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) return MakeValue(sign, "1", exponent + 1);
    ++digits[i - 1];
    return MakeValue(sign, digits, exponent);
}

// Whether `mode` adds a unit to the digits kept (the last of them `last`) when the dropped digits,
// not all zero, begin with `first`, with a nonzero digit after it when `rest`.
bool RoundsUp(RoundingMode mode, int sign, char first, bool rest, char last) {
    switch (mode) {
        case RoundingMode::HalfAwayFromZero:
            return first >= '5';
        case RoundingMode::HalfTowardZero:
            return first > '5' || (first == '5' && rest);
        case RoundingMode::HalfEven:
            return first > '5' || (first == '5' && (rest || (last - '0') % 2 == 1));
        case RoundingMode::TowardZero:
            return false;
        case RoundingMode::AwayFromZero:
            return true;
        case RoundingMode::Floor:
            return sign < 0;
        case RoundingMode::Ceiling:
            return sign > 0;
        case RoundingMode::ZeroFiveUp:
            return last == '0' || last == '5';
    }
    return false;
}

// ---- GMP integers ----

class TInt {
public:
    TInt() { mpz_init(z_); }
    ~TInt() { mpz_clear(z_); }
    TInt(const TInt&) = delete;
    TInt& operator=(const TInt&) = delete;
    mpz_ptr get() { return z_; }
    mpz_srcptr get() const { return z_; }

private:
    mpz_t z_;
};

// |v| = m * 10^scale with m the digits as an integer.
int64_t Load(TInt& m, const TValue& v) {
    if (v.IsZero()) {
        mpz_set_ui(m.get(), 0);
        return 0;
    }
    mpz_set_str(m.get(), v.digits.c_str(), 10);
    return v.exponent - static_cast<int64_t>(v.digits.size());
}

void TimesPowerOfTen(TInt& m, int64_t k) {
    TInt t;
    mpz_ui_pow_ui(t.get(), 10, static_cast<unsigned long>(k));
    mpz_mul(m.get(), m.get(), t.get());
}

// The decimal digits of m >= 0.
std::string IntDigits(const TInt& m) {
    char* s = mpz_get_str(nullptr, 10, m.get());
    std::string digits(s);
    void (*release)(void*, size_t) = nullptr;
    mp_get_memory_functions(nullptr, nullptr, &release);
    release(s, digits.size() + 1);
    return digits;
}

// sign * m * 10^scale for m >= 0.
TValue FromInt(int sign, const TInt& m, int64_t scale) {
    if (mpz_sgn(m.get()) == 0) return TValue{};
    const std::string digits = IntDigits(m);
    return MakeValue(sign, digits, static_cast<int64_t>(digits.size()) + scale);
}

// The outcome for a value exact or cut toward zero after at least p + 1 correct digits: rounding
// half away from zero to p digits looks at no digit beyond p + 1.
TOutcome Rounded(const TValue& v, int32_t p) {
    TOutcome o;
    o.value = RoundToDigits(v, p, RoundingMode::HalfAwayFromZero);
    o.kind = InRange(o.value) ? TOutcome::TKind::Value : TOutcome::TKind::RangeError;
    return o;
}

TOutcome Domain(std::vector<std::string> messages) {
    TOutcome o;
    o.kind = TOutcome::TKind::DomainError;
    o.messages = std::move(messages);
    return o;
}

TValue One() { return MakeValue(1, "1", 1); }

// ---- MPFR intervals ----

void StartMpfr() {
    static const bool started = [] {
        // Every Decimal exponent (10^(+-2^31)) lies far inside these binary exponents.
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        return true;
    }();
    (void)started;
}

// [lo, hi] holds the true value.
class TInterval {
public:
    explicit TInterval(mpfr_prec_t bits) {
        mpfr_init2(lo, bits);
        mpfr_init2(hi, bits);
    }
    ~TInterval() {
        mpfr_clear(lo);
        mpfr_clear(hi);
    }
    TInterval(const TInterval&) = delete;
    TInterval& operator=(const TInterval&) = delete;
    mpfr_t lo, hi;
};

mpfr_prec_t ResultBits(int32_t p) { return 4 * static_cast<mpfr_prec_t>(p) + 64; }
// Enough bits that the operand's own rounding to binary stays far below the result's last digit,
// also where a sum cancels its leading digits or a logarithm's argument lies near 1.
mpfr_prec_t OperandBits(const TValue& v, int32_t p, int64_t extra = 0) {
    return 4 * static_cast<mpfr_prec_t>(v.digits.size() + p) + 128 + static_cast<mpfr_prec_t>(extra);
}

void Load(TInterval& r, const TValue& v) {
    const std::string text = ExactText(v);
    mpfr_set_str(r.lo, text.c_str(), 10, MPFR_RNDD);
    mpfr_set_str(r.hi, text.c_str(), 10, MPFR_RNDU);
}

// [lo, hi] := [-hi, -lo] for a negative sign.
void ApplySign(TInterval& r, int sign) {
    if (sign >= 0) return;
    mpfr_swap(r.lo, r.hi);
    mpfr_neg(r.lo, r.lo, MPFR_RNDD);
    mpfr_neg(r.hi, r.hi, MPFR_RNDU);
}

// A bound rounded half away from zero to p digits, its decimal expansion first taken toward the
// outside of the interval (rnd), so that the rounding of the true value lies between the two.
bool RoundedBound(const mpfr_t b, mpfr_rnd_t rnd, int32_t p, TValue& out) {
    if (mpfr_nan_p(b)) return false;
    if (mpfr_inf_p(b)) {
        out = MakeValue(mpfr_sgn(b), "1", kHugeExponent);
        return true;
    }
    if (mpfr_zero_p(b)) {
        out = TValue{};
        return true;
    }
    mpfr_exp_t e = 0;
    char* s = mpfr_get_str(nullptr, &e, 10, static_cast<size_t>(p) + kBoundGuardDigits, b, rnd);
    if (s == nullptr) return false;
    const std::string_view text(s);
    const bool negative = text.front() == '-';
    out = RoundToDigits(MakeValue(negative ? -1 : 1, text.substr(negative ? 1 : 0), e), p,
                        RoundingMode::HalfAwayFromZero);
    mpfr_free_str(s);
    return true;
}

bool BelowRange(const TValue& v) { return !v.IsZero() && v.exponent < kInt32Min; }
bool AboveRange(const TValue& v) { return !v.IsZero() && v.exponent > kInt32Max; }

TOutcome Decide(const TInterval& r, int32_t p) {
    TOutcome o;
    TValue low, high;
    if (!RoundedBound(r.lo, MPFR_RNDD, p, low) || !RoundedBound(r.hi, MPFR_RNDU, p, high)) return o;
    o.low = low;
    o.high = high;
    if (low == high) {
        o.value = low;
        o.kind = InRange(low) ? TOutcome::TKind::Value : TOutcome::TKind::RangeError;
    } else if (low.sign == high.sign &&
               ((AboveRange(low) && AboveRange(high)) || (BelowRange(low) && BelowRange(high)))) {
        o.kind = TOutcome::TKind::RangeError;
    } else if ((low.IsZero() && high.sign > 0 && BelowRange(high)) ||
               (high.IsZero() && low.sign < 0 && BelowRange(low))) {
        // A bound that underflowed to zero: the true value (never zero where an interval decides)
        // lies below the range as the other bound does.
        o.kind = TOutcome::TKind::RangeError;
    }
    return o;
}

// ---- The operations ----

TOutcome Sum(const TValue& x, const TValue& yIn, int32_t p) {
    if (x.IsZero()) return Rounded(yIn, p);
    if (yIn.IsZero()) return Rounded(x, p);
    TInt a, b;
    const int64_t sa = Load(a, x);
    const int64_t sb = Load(b, yIn);
    if (std::abs(sa - sb) <= kMaxExactSpread) {
        const int64_t s = std::min(sa, sb);
        TimesPowerOfTen(a, sa - s);
        TimesPowerOfTen(b, sb - s);
        if (x.sign < 0) mpz_neg(a.get(), a.get());
        if (yIn.sign < 0) mpz_neg(b.get(), b.get());
        mpz_add(a.get(), a.get(), b.get());
        const int sign = mpz_sgn(a.get());
        mpz_abs(a.get(), a.get());
        return Rounded(FromInt(sign, a, s), p);
    }
    TInterval u(OperandBits(x, p)), v(OperandBits(yIn, p)), r(ResultBits(p));
    Load(u, x);
    Load(v, yIn);
    mpfr_add(r.lo, u.lo, v.lo, MPFR_RNDD);
    mpfr_add(r.hi, u.hi, v.hi, MPFR_RNDU);
    return Decide(r, p);
}

TOutcome Product(const TValue& x, const TValue& y, int32_t p) {
    if (x.IsZero() || y.IsZero()) return Rounded(TValue{}, p);
    TInt a, b;
    const int64_t s = Load(a, x) + Load(b, y);
    mpz_mul(a.get(), a.get(), b.get());
    return Rounded(FromInt(x.sign * y.sign, a, s), p);
}

TOutcome Quotient(const TValue& x, const TValue& y, int32_t p) {
    if (y.IsZero()) return Domain({"Can't divide by 0"});
    if (x.IsZero()) return Rounded(TValue{}, p);
    TInt a, b;
    const int64_t sa = Load(a, x);
    const int64_t sb = Load(b, y);
    // a * 10^k / b >= 10^(p + 1): at least p + 2 digits of the quotient, cut toward zero.
    const int64_t k = std::max<int64_t>(
        0, p + 2 + static_cast<int64_t>(y.digits.size()) - static_cast<int64_t>(x.digits.size()));
    TimesPowerOfTen(a, k);
    mpz_tdiv_q(a.get(), a.get(), b.get());
    return Rounded(FromInt(x.sign * y.sign, a, sa - sb - k), p);
}

// The n-th root (n >= 1) of x != 0 (x > 0 for even n).
TOutcome NthRoot(const TValue& x, int64_t n, int32_t p) {
    const int sign = x.sign;
    const int64_t length = static_cast<int64_t>(x.digits.size());
    if (n * (p + 2) + length <= kMaxExactDigits) {
        TInt a;
        const int64_t s = Load(a, x);
        // floor(root(a * 10^j)) with j = s (mod n), so that 10^((s - j) / n) is exact, and a * 10^j
        // of at least n * (p + 2) digits: the root has at least p + 2.
        int64_t j = std::max<int64_t>(0, n * (p + 2) - length);
        j += (((s - j) % n) + n) % n;
        TimesPowerOfTen(a, j);
        mpz_root(a.get(), a.get(), static_cast<unsigned long>(n));
        return Rounded(FromInt(sign, a, (s - j) / n), p);
    }
    TInterval u(OperandBits(x, p)), r(ResultBits(p));
    Load(u, x);
    ApplySign(u, sign);  // |x|
    mpfr_rootn_ui(r.lo, u.lo, static_cast<unsigned long>(n), MPFR_RNDD);
    mpfr_rootn_ui(r.hi, u.hi, static_cast<unsigned long>(n), MPFR_RNDU);
    ApplySign(r, sign);
    return Decide(r, p);
}

TOutcome Root(const TValue& x, int64_t n, int32_t p) {
    std::vector<std::string> messages;
    if (n < 1) messages.emplace_back("Root order must be at least 1");
    if (x.sign < 0 && n % 2 == 0) messages.emplace_back("Can't take an even root of a negative number");
    if (!messages.empty()) return Domain(std::move(messages));
    if (x.IsZero()) return Rounded(TValue{}, p);
    return NthRoot(x, n, p);
}

TOutcome PowInt(const TValue& x, int64_t n, int32_t p) {
    if (n == 0) return Rounded(One(), p);
    if (x.IsZero()) return n < 0 ? Domain({"Can't divide by 0"}) : Rounded(TValue{}, p);
    const int sign = x.sign < 0 && n % 2 != 0 ? -1 : 1;
    const int64_t m = n < 0 ? -n : n;
    if (m * static_cast<int64_t>(x.digits.size()) <= kMaxExactDigits) {
        TInt a;
        const int64_t s = Load(a, x) * m;
        mpz_pow_ui(a.get(), a.get(), static_cast<unsigned long>(m));
        if (n > 0) return Rounded(FromInt(sign, a, s), p);
        // 10^k / a^m with at least p + 2 digits, cut toward zero.
        const int64_t k = p + 2 + static_cast<int64_t>(IntDigits(a).size());
        TInt q;
        mpz_set_ui(q.get(), 1);
        TimesPowerOfTen(q, k);
        mpz_tdiv_q(q.get(), q.get(), a.get());
        return Rounded(FromInt(sign, q, -s - k), p);
    }
    TInterval u(OperandBits(x, p, 64)), r(ResultBits(p));
    Load(u, x);
    ApplySign(u, x.sign);  // |x|
    if (n > 0) {
        mpfr_pow_si(r.lo, u.lo, static_cast<long>(n), MPFR_RNDD);
        mpfr_pow_si(r.hi, u.hi, static_cast<long>(n), MPFR_RNDU);
    } else {
        mpfr_pow_si(r.lo, u.hi, static_cast<long>(n), MPFR_RNDD);
        mpfr_pow_si(r.hi, u.lo, static_cast<long>(n), MPFR_RNDU);
    }
    ApplySign(r, sign);
    return Decide(r, p);
}

TOutcome Pow(const TValue& x, const TValue& y, int32_t p) {
    if (y.IsZero()) return Rounded(One(), p);
    if (x.IsZero()) return y.sign < 0 ? Domain({"Can't divide by 0"}) : Rounded(TValue{}, p);
    bool odd = false;
    const bool integer = IsInteger(y, &odd);
    if (x.sign < 0 && !integer) return Domain({"Can't raise a negative number to a non-integer power"});
    // A whole power in 32 bits is the same value as the integer power.
    if (integer && y.exponent <= 10) {
        const int64_t n = std::strtoll(y.digits.c_str(), nullptr, 10);
        int64_t whole = n;
        for (int64_t i = static_cast<int64_t>(y.digits.size()); i < y.exponent; ++i) whole *= 10;
        if (whole <= kInt32Max + 1) return PowInt(x, y.sign * whole, p);
    }
    const int sign = x.sign < 0 && odd ? -1 : 1;
    // |x|^y is monotone in each argument: its extremes over the operands' intervals lie at the
    // corners. The extra bits cover the growth of the error by |y| and by |y * ln x| (a larger y
    // gives a result far outside the range unless |x| is 1).
    const int64_t extra = 4 * (std::clamp<int64_t>(y.exponent, 0, 64) + 20);
    TInterval u(OperandBits(x, p, extra)), v(OperandBits(y, p, extra)), r(ResultBits(p));
    Load(u, x);
    ApplySign(u, x.sign);
    Load(v, y);
    TInterval t(ResultBits(p));
    bool first = true;
    for (mpfr_ptr base : {u.lo, u.hi}) {
        for (mpfr_ptr power : {v.lo, v.hi}) {
            mpfr_pow(t.lo, base, power, MPFR_RNDD);
            mpfr_pow(t.hi, base, power, MPFR_RNDU);
            if (first || mpfr_less_p(t.lo, r.lo)) mpfr_set(r.lo, t.lo, MPFR_RNDD);
            if (first || mpfr_greater_p(t.hi, r.hi)) mpfr_set(r.hi, t.hi, MPFR_RNDU);
            first = false;
        }
    }
    ApplySign(r, sign);
    return Decide(r, p);
}

// exp, ln or log10: monotone increasing.
TOutcome Increasing(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), const TValue& x, int64_t extra, int32_t p) {
    TInterval u(OperandBits(x, p, extra)), r(ResultBits(p));
    Load(u, x);
    f(r.lo, u.lo, MPFR_RNDD);
    f(r.hi, u.hi, MPFR_RNDU);
    return Decide(r, p);
}

}  // namespace

TValue MakeValue(int sign, std::string_view digits, int64_t exponent) {
    size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    size_t last = digits.size();
    while (last > first && digits[last - 1] == '0') --last;
    if (first == last || sign == 0) return TValue{};
    TValue v;
    v.sign = sign < 0 ? -1 : 1;
    v.digits = std::string(digits.substr(first, last - first));
    v.exponent = exponent - static_cast<int64_t>(first);
    return v;
}

bool InRange(const TValue& v) { return v.IsZero() || (v.exponent >= kInt32Min && v.exponent <= kInt32Max); }

int Compare(const TValue& a, const TValue& b) {
    if (a.sign != b.sign) return a.sign < b.sign ? -1 : 1;
    if (a.IsZero()) return 0;
    int magnitude = 0;
    if (a.exponent != b.exponent) {
        magnitude = a.exponent < b.exponent ? -1 : 1;
    } else if (a.digits != b.digits) {
        // Without trailing zeros the shorter of two strings sharing a prefix is the smaller.
        magnitude = a.digits < b.digits ? -1 : 1;
    }
    return magnitude * a.sign;
}

TValue Negated(TValue v) {
    v.sign = -v.sign;
    return v;
}

bool IsInteger(const TValue& v, bool* odd) {
    if (odd != nullptr) *odd = false;
    if (v.IsZero()) return true;
    const int64_t n = static_cast<int64_t>(v.digits.size());
    if (v.exponent < n) return false;
    if (odd != nullptr) *odd = v.exponent == n && (v.digits.back() - '0') % 2 == 1;
    return true;
}

TValue RoundToDigits(const TValue& v, int64_t digits, RoundingMode mode) {
    if (v.IsZero() || static_cast<int64_t>(v.digits.size()) <= digits) return v;
    const std::string kept = v.digits.substr(0, static_cast<size_t>(digits));
    // The digits end in a nonzero one: a digit after the first dropped one makes the rest nonzero.
    const auto first = static_cast<size_t>(digits);
    if (RoundsUp(mode, v.sign, v.digits[first], first + 1 < v.digits.size(), kept.back()))
        return Incremented(v.sign, kept, v.exponent);
    return MakeValue(v.sign, kept, v.exponent);
}

TValue RoundToPlaces(const TValue& v, int64_t places, RoundingMode mode) {
    if (v.IsZero()) return v;
    // The digits whose weight is at least 10^-places: digit i weighs 10^(exponent - 1 - i).
    const int64_t kept = v.exponent + places;
    if (kept >= static_cast<int64_t>(v.digits.size())) return v;
    if (kept <= 0) {
        // Every digit goes; the first dropped one is the leading digit only when kept is 0.
        const char first = kept == 0 ? v.digits[0] : '0';
        const bool rest = kept < 0 || v.digits.size() > 1;
        const bool up = RoundsUp(mode, v.sign, first, rest, '0');
        return up ? MakeValue(v.sign, "1", 1 - places) : TValue{};
    }
    return RoundToDigits(v, kept, mode);
}

std::string ScientificText(const TValue& v) {
    if (v.IsZero()) return "0.0 E 0";
    std::string text = v.sign < 0 ? "-" : "";
    text += v.digits[0];
    text += '.';
    text += v.digits.size() > 1 ? v.digits.substr(1) : "0";
    text += " E ";
    text += std::to_string(v.exponent - 1);
    return text;
}

std::string NormalText(const TValue& v) {
    if (v.IsZero()) return "0";
    const int64_t n = static_cast<int64_t>(v.digits.size());
    const int64_t m = std::max<int64_t>(n, 40);
    const int64_t scientificExponent = v.exponent - 1;
    if (scientificExponent < -(m + 1) || scientificExponent > m - 1) return ScientificText(v);
    std::string text = v.sign < 0 ? "-" : "";
    const int64_t e = v.exponent;
    if (e <= 0) {
        text += "0.";
        text.append(static_cast<size_t>(-e), '0');
        text += v.digits;
    } else if (e >= n) {
        text += v.digits;
        text.append(static_cast<size_t>(e - n), '0');
    } else {
        text += v.digits.substr(0, static_cast<size_t>(e));
        text += '.';
        text += v.digits.substr(static_cast<size_t>(e));
    }
    return text;
}

std::string ExactText(const TValue& v) {
    if (v.IsZero()) return "0";
    return std::string(v.sign < 0 ? "-" : "") + "0." + v.digits + "e" + std::to_string(v.exponent);
}

TReading ReadText(std::string_view text) {
    TReading r;
    const size_t n = text.size();
    size_t i = 0;
    int sign = 1;
    if (i < n && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    std::string whole, fraction;
    bool point = false;
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            (point ? fraction : whole).push_back(text[i]);
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (whole.empty() && fraction.empty()) return r;
    int64_t written = 0;
    if (i < n) {
        while (i < n && text[i] == ' ') ++i;
        if (i == n || (text[i] != 'e' && text[i] != 'E')) return r;
        ++i;
        while (i < n && text[i] == ' ') ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i == n) return r;
        // Saturated far beyond every 32-bit exponent; the digits count for no more than that.
        constexpr int64_t kSaturated = int64_t{1} << 40;
        for (; i < n; ++i) {
            if (!IsDigit(text[i])) return r;
            written = std::min(kSaturated, written * 10 + (text[i] - '0'));
        }
        if (negative) written = -written;
    }
    const std::string all = whole + fraction;
    r.value = MakeValue(sign, all, static_cast<int64_t>(whole.size()) + written);
    r.kind = TReading::TKind::Number;
    if (r.value.IsZero()) return r;
    const size_t significant = all.size() - all.find_first_not_of('0');
    if (!InRange(r.value) || static_cast<int64_t>(significant) > kMaxPrecisionDigits) {
        r.kind = TReading::TKind::RangeError;
    }
    return r;
}

TOutcome Reference(TComputed op, const TValue& x, const TValue& y, int64_t n, int32_t p) {
    StartMpfr();
    switch (op) {
        case TComputed::Add:
            return Sum(x, y, p);
        case TComputed::Subtract:
            return Sum(x, Negated(y), p);
        case TComputed::Multiply:
            return Product(x, y, p);
        case TComputed::Divide:
            return Quotient(x, y, p);
        case TComputed::Sqrt:
            if (x.sign < 0) return Domain({"Can't take the square root of a negative number"});
            if (x.IsZero()) return Rounded(TValue{}, p);
            return NthRoot(x, 2, p);
        case TComputed::Root:
            return Root(x, n, p);
        case TComputed::PowInt:
            return PowInt(x, n, p);
        case TComputed::Pow:
            return Pow(x, y, p);
        case TComputed::Exp:
            if (x.IsZero()) return Rounded(One(), p);
            // e^x grows the operand's error by |x|: bits for the integer digits of x.
            return Increasing(mpfr_exp, x, 4 * std::clamp<int64_t>(x.exponent, 0, 64), p);
        case TComputed::Log:
        case TComputed::Log10:
            if (x.sign <= 0) return Domain({"Can't take the log of a number <= 0"});
            if (x == One()) return Rounded(TValue{}, p);
            return Increasing(op == TComputed::Log ? mpfr_log : mpfr_log10, x, 0, p);
        case TComputed::Pi: {
            TInterval r(ResultBits(p));
            mpfr_const_pi(r.lo, MPFR_RNDD);
            mpfr_const_pi(r.hi, MPFR_RNDU);
            return Decide(r, p);
        }
    }
    return TOutcome{};
}

}  // namespace zorvan::fuzz
