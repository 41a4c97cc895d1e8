// Boost's cpp_dec_float as a peer of peer_bench, instantiated at each digit count of the comparison.
#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/version.hpp>
#include <ios>
#include <sstream>

#include "peer.h"

namespace zorvan_peer {
namespace {

namespace mp = boost::multiprecision;

constexpr int kIntPowerExponent = 12345;
constexpr const char* kShiftedSuffix = "e-3";
// Below this many bits Boost's pi, e and ln 2 routines read a stored text of 1100 digits.
constexpr long kStoredBits = 3640;

// cpp_dec_float at D decimal digits (it keeps a few guard limbs of 8 digits beyond them), stack
// storage, expression templates on as by default: `r = a * b` evaluates straight into r.
template <unsigned D>
class TBoostCellAt final : public TBoostCell {
public:
    using TNumber = mp::number<mp::cpp_dec_float<D>>;

    TBoostCellAt(const TOperands& o, const std::string& op)
        : fOp(op), fA(o.a), fB(o.b), fShiftedB(o.b + kShiftedSuffix), fX(o.x), fY(o.y) {}

    std::function<void()> Call() override {
        TBoostCellAt* const s = this;
        const auto done = [s] { benchmark::DoNotOptimize(s->fR); };
        if (fOp == "add")
            return [s, done] {
                s->fR = s->fA + s->fB;
                done();
            };
        if (fOp == "addm")
            return [s, done] {
                s->fR = s->fA + s->fShiftedB;
                done();
            };
        if (fOp == "mul")
            return [s, done] {
                s->fR = s->fA * s->fB;
                done();
            };
        if (fOp == "div")
            return [s, done] {
                s->fR = s->fA / s->fB;
                done();
            };
        if (fOp == "sqrt")
            return [s, done] {
                s->fR = mp::sqrt(s->fA);
                done();
            };
        // An integer exponent: Boost's binary powering (square and multiply).
        if (fOp == "ipow")
            return [s, done] {
                s->fR = mp::pow(s->fA, kIntPowerExponent);
                done();
            };
        if (fOp == "exp")
            return [s, done] {
                s->fR = mp::exp(s->fX);
                done();
            };
        if (fOp == "ln")
            return [s, done] {
                s->fR = mp::log(s->fA);
                done();
            };
        if (fOp == "log10")
            return [s, done] {
                s->fR = mp::log10(s->fA);
                done();
            };
        if (fOp == "pow")
            return [s, done] {
                s->fR = mp::pow(s->fA, s->fY);
                done();
            };
        // Pi afresh: the routine that fills Boost's cached constant, called directly (the
        // arithmetic-geometric mean; e and ln 2 by their series). Below kStoredBits it only reads
        // a stored text, which is no computation: Missing() says so and the cell is not timed.
        if (fOp == "pi") {
            return [s, done] {
                mp::default_ops::calc_pi(s->fR.backend(), mp::detail::digits2<TNumber>::value());
                done();
            };
        }
        if (fOp == "e") {
            return [s, done] {
                mp::default_ops::calc_e(s->fR.backend(), mp::detail::digits2<TNumber>::value());
                done();
            };
        }
        if (fOp == "ln2") {
            return [s, done] {
                mp::default_ops::calc_log2(s->fR.backend(), mp::detail::digits2<TNumber>::value());
                done();
            };
        }
        if (fOp == "sqrt2") {
            return [s, done] {
                s->fR = mp::sqrt(TNumber(2));
                done();
            };
        }
        return nullptr;
    }

    std::string Missing() const override {
        const bool constant = fOp == "pi" || fOp == "e" || fOp == "ln2";
        if (constant && mp::detail::digits2<TNumber>::value() < kStoredBits) {
            return "n/a: Boost reads " + fOp + " from a stored text below 1100 digits";
        }
        return "";
    }

    std::string Result(int32_t digits) const override {
        return fR.str(static_cast<std::streamsize>(digits), std::ios_base::scientific);
    }

private:
    std::string fOp;
    TNumber fA, fB, fShiftedB, fX, fY, fR;
};

template <unsigned D>
std::unique_ptr<TBoostCell> Make(const TOperands& o, const std::string& op) {
    return std::make_unique<TBoostCellAt<D>>(o, op);
}

}  // namespace

const std::vector<int32_t>& BoostDigits() {
    // Not 60000: Boost 1.74's product takes under 1800 limbs of 8 digits (a static assertion), about
    // 14000 digits.
    static const std::vector<int32_t> digits{16, 34, 100, 200, 1000, 10000};
    return digits;
}

std::string BoostVersion() { return BOOST_LIB_VERSION; }

std::unique_ptr<TBoostCell> MakeBoostCell(const TOperands& o, const std::string& op) {
    switch (o.digits) {
        case 16:
            return Make<16>(o, op);
        case 34:
            return Make<34>(o, op);
        case 100:
            return Make<100>(o, op);
        case 200:
            return Make<200>(o, op);
        case 1000:
            return Make<1000>(o, op);
        case 10000:
            return Make<10000>(o, op);
        default:
            return nullptr;
    }
}

}  // namespace zorvan_peer
