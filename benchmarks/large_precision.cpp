// Times one function at a large precision in Zorvan or MPFR, with peak memory, and checks Zorvan's digits
// against MPFR's.
//
//   build/benchmarks/large_precision <op> <digits> [zorvan|mpfr|check]
//
// op: pi, e (exp 1), exp (exp 1.5), log (ln 3), log10 (log10 7), pow (3^1.5), sqrt (sqrt 2),
// inv7 (1/7), and ln2: the fill of the logarithm constants (ln 2, ln 10, 1/ln 10) in Zorvan,
// mpfr_const_log2 (ln 2 alone) in MPFR; check compares ln 2. zorvan (the default) and mpfr time one call from
// a fresh process (the constant caches empty) and print "op digits lib seconds peak-MB"; the peak is the
// process's maximum resident size (getrusage), so run one call per process. check computes both, MPFR with 64
// bits more than the digits need, and compares every digit of Zorvan's rounded result with MPFR's value
// rounded the same way (half away from zero; a value within one unit of the 64 extra bits of a
// tie is reported as undecided rather than wrong). Exit status 0 when the digits agree.
//
// Zorvan through the value type (zorvan::log(Decimal(3), digits), ...), as a caller sees it;
// MPFR at ceil(digits log2 10) bits, rounding to nearest.
#include <mpfr.h>
#include <sys/resource.h>
#include <zorvan/decimal.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "float/engine.h"
#include "float/zorvan.h"

namespace {

using zorvan::Decimal;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

bool KnownOp(const std::string& op) {
    for (const char* name : {"pi", "e", "exp", "log", "log10", "pow", "sqrt", "inv7", "ln2"}) {
        if (op == name) return true;
    }
    return false;
}

Decimal ZorvanValue(const std::string& op, int32_t digits) {
    if (op == "pi") return zorvan::pi(digits);
    if (op == "e") return zorvan::exp(Decimal(1), digits);
    if (op == "exp") return zorvan::exp(Decimal("1.5"), digits);
    if (op == "log") return zorvan::log(Decimal(3), digits);
    if (op == "log10") return zorvan::log10(Decimal(7), digits);
    if (op == "pow") return zorvan::pow(Decimal(3), Decimal("1.5"), digits);
    if (op == "sqrt") return zorvan::sqrt(Decimal(2), digits);
    if (op == "ln2") {
        zorvan::TZorvan cache;
        cache.ComputeLogConstants(digits);
        zorvan::TZorvan ln2(zorvan::CachedLn2());
        ln2.RoundToPrec(digits);
        return Decimal(ln2);
    }
    zorvan::Precision scope(digits);
    return Decimal(1) / Decimal(7);
}

void MpfrValue(const std::string& op, mpfr_t r) {
    const mpfr_prec_t bits = mpfr_get_prec(r);
    mpfr_t a;
    mpfr_init2(a, bits);
    if (op == "pi") {
        mpfr_const_pi(r, MPFR_RNDN);
    } else if (op == "e") {
        mpfr_set_ui(a, 1, MPFR_RNDN);
        mpfr_exp(r, a, MPFR_RNDN);
    } else if (op == "exp") {
        mpfr_set_str(a, "1.5", 10, MPFR_RNDN);
        mpfr_exp(r, a, MPFR_RNDN);
    } else if (op == "log") {
        mpfr_set_ui(a, 3, MPFR_RNDN);
        mpfr_log(r, a, MPFR_RNDN);
    } else if (op == "log10") {
        mpfr_set_ui(a, 7, MPFR_RNDN);
        mpfr_log10(r, a, MPFR_RNDN);
    } else if (op == "pow") {
        mpfr_t y;
        mpfr_init2(y, bits);
        mpfr_set_str(y, "1.5", 10, MPFR_RNDN);
        mpfr_set_ui(a, 3, MPFR_RNDN);
        mpfr_pow(r, a, y, MPFR_RNDN);
        mpfr_clear(y);
    } else if (op == "sqrt") {
        mpfr_sqrt_ui(r, 2, MPFR_RNDN);
    } else if (op == "ln2") {
        mpfr_const_log2(r, MPFR_RNDN);
    } else {
        mpfr_set_ui(a, 1, MPFR_RNDN);
        mpfr_div_ui(r, a, 7, MPFR_RNDN);
    }
    mpfr_clear(a);
}

mpfr_prec_t BitsFor(int64_t digits) {
    return static_cast<mpfr_prec_t>(std::ceil(static_cast<double>(digits) * std::log2(10.0)));
}

// The significant digits of Zorvan's result, without point, sign or exponent, padded with zeros
// to `digits` (the text drops trailing zeros).
std::string ZorvanDigits(const Decimal& v, int32_t digits) {
    const std::string text = v.to_string(zorvan::TViewFormat::Scientific, digits);
    std::string out;
    for (const char c : text) {
        if (c == ' ') break;  // " E exponent"
        if (c >= '0' && c <= '9') out.push_back(c);
    }
    out.resize(static_cast<std::size_t>(digits), '0');
    return out;
}

int Check(const std::string& op, int32_t digits) {
    const Decimal z = ZorvanValue(op, digits);
    const std::string zd = ZorvanDigits(z, digits);
    constexpr int kExtraDigits = 20;  // about 64 bits
    mpfr_t r;
    mpfr_init2(r, BitsFor(int64_t{digits} + kExtraDigits));
    MpfrValue(op, r);
    mpfr_exp_t e = 0;
    char* s = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(digits) + kExtraDigits, r, MPFR_RNDZ);
    std::string md(s);
    mpfr_free_str(s);
    mpfr_clear(r);
    // md: digits + 20 digits cut toward zero, of a value within a unit of its last bit. Round at
    // `digits` half away from zero, unless the 20 digits after it are 49999... or 50000... with
    // too little room to tell.
    const std::string tail = md.substr(static_cast<std::size_t>(digits));
    if (tail.compare(0, 6, "499999") == 0 || tail.compare(0, 6, "500000") == 0) {
        std::printf("%s %d undecided: the value lies near a tie (tail %s)\n", op.c_str(), digits,
                    tail.c_str());
        return 2;
    }
    std::string rounded = md.substr(0, static_cast<std::size_t>(digits));
    if (tail[0] >= '5') {
        std::size_t i = rounded.size();
        while (i > 0 && rounded[i - 1] == '9') rounded[--i] = '0';
        if (i == 0) {
            rounded.insert(rounded.begin(), '1');
            rounded.pop_back();
        } else {
            ++rounded[i - 1];
        }
    }
    if (zd == rounded) {
        std::printf("%s %d agree: all %d digits match MPFR\n", op.c_str(), digits, digits);
        return 0;
    }
    std::size_t first = 0;
    while (first < zd.size() && zd[first] == rounded[first]) ++first;
    std::printf("%s %d DIFFER at digit %zu: zorvan ...%s mpfr ...%s\n", op.c_str(), digits, first + 1,
                zd.substr(first, 20).c_str(), rounded.substr(first, 20).c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || !KnownOp(argv[1])) {
        std::fprintf(stderr, "usage: %s pi|e|exp|log|log10|pow|sqrt|inv7|ln2 <digits> [zorvan|mpfr|check]\n",
                     argv[0]);
        return 64;
    }
    const std::string op = argv[1];
    const int32_t digits = static_cast<int32_t>(std::strtol(argv[2], nullptr, 10));
    const std::string lib = argc > 3 ? argv[3] : "zorvan";
    if (lib == "check") return Check(op, digits);
    const auto start = std::chrono::steady_clock::now();
    std::string lead;
    if (lib == "mpfr") {
        mpfr_t r;
        mpfr_init2(r, BitsFor(digits));
        MpfrValue(op, r);
        mpfr_exp_t e = 0;
        char* s = mpfr_get_str(nullptr, &e, 10, 12, r, MPFR_RNDN);
        lead = s;
        mpfr_free_str(s);
        mpfr_clear(r);
    } else {
        const Decimal v = ZorvanValue(op, digits);
        lead = v.to_string(zorvan::TViewFormat::Scientific, 12);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %d %s %.2f s %.0f MB (%s)\n", op.c_str(), digits, lib.c_str(), seconds, PeakMegabytes(),
                lead.c_str());
    return 0;
}
