// Side-by-side benchmark: the same operands timed in Zorvan, MPFR and Boost's cpp_dec_float (sum, sum
// of operands three digits apart, product, quotient,
// root, integer power, exp, ln, log10, real power, fresh pi, and the constants e, ln 2 and sqrt 2),
// with a time budget per cell.
//
// Run by scripts/bench-compare, which adds libmpdec and mpmath and prints the table of ratios;
// it can also run alone:
//
//   build/benchmarks/peer_bench [--peer_ops=add,addm,mul,div,sqrt,ipow,exp,ln,log10,pow,pi,e,ln2,sqrt2]
//       [--peer_digits=1000,10000] [--peer_libs=zorvan,mpfr,boost] [--peer_budget=SECONDS]
//       [--peer_seed=N] [--peer_operands=FILE] [--peer_write_operands=FILE] [Google Benchmark flags]
//   build/benchmarks/peer_bench --peer_libs_available
//   build/benchmarks/peer_bench --peer_check [--peer_digits=...] [--peer_ops=...]
//
// Boost (built where its headers are found) is compiled at the digit counts 16, 34, 100, 200, 1000
// and 10000 only, each its own instantiation of cpp_dec_float; at another count its cell is an error
// "n/a: not compiled at D digits", and so is pi (and e, ln 2) below 1100 digits, where Boost only
// reads a stored text. --peer_libs_available prints the libraries of this build, Boost with
// its digit counts ("zorvan mpfr boost=16,34,..."). --peer_check is not timed: it computes every
// operation once in Boost and in MPFR at 20 more digits and fails unless Boost's result is within one
// unit of its D-th digit of MPFR's.
//
// Operands: per digit count D, a and b in [1, 10), x in [2.5, 2.6) and y in [1.5, 1.6), each with
// exactly D significant digits (the last digit is never 0), made from mt19937_64 with a fixed seed.
// --peer_write_operands writes them as lines "D a b x y" and stops; --peer_operands reads such a
// file, so that every library times the same numbers. MPFR works at ceil(D * log2(10)) bits, Boost
// at cpp_dec_float<D> (D digits and a few guard limbs of 8 digits).
//
// The constants: e = Exp(1) and ln 2 (ComputeLogConstants, the cache fill) each start from the
// start-up cache (the engine restarted; MPFR's cache freed for ln 2), sqrt 2 = Sqrt(2).
//
// Timing: one untimed call first (it also fills the constant caches of both libraries; pi clears
// them on every call) and, when it took under a quarter of the budget, a second one that gives
// the time of one call; then Google Benchmark runs a fixed number of iterations in up to five
// repetitions, chosen from that call so that the cell stays inside its budget; the median of the
// repetitions is the figure. A cell whose untimed calls and one timed call do not fit in the budget
// is reported as an error "over N s" and not timed. The budget cannot stop a call under way: a run
// that must end in time runs each cell in its own process under a timeout, as bench-compare does.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "float/engine.h"
#include "float/zorvan.h"
#include "peer.h"
#include "platform/regional.h"

namespace {

using zorvan::TZorvan;
using zorvan_peer::TOperands;

// The options of a run, read from the --peer_* flags.
struct TOptions {
    std::vector<std::string> ops{"add", "addm", "mul",   "div", "sqrt", "ipow",
                                 "exp", "ln",   "log10", "pow", "pi"};
    std::vector<int32_t> digits{1000, 10000};
    std::vector<std::string> libs{"zorvan", "mpfr"};
    double budget = 30.0;
    uint64_t seed = 20260115;
    std::string operandsIn, operandsOut;
    bool check = false;
    bool listLibs = false;
};

constexpr int32_t kMinDigits = 3;
constexpr int32_t kMaxDigits = 1000000;
constexpr int kMaxRepetitions = 5;
constexpr double kRepetitionSeconds = 0.1;  // the iterations of one repetition take about this
constexpr int32_t kIntPowerExponent = 12345;
// addm adds b / 1000 to a: decimal points three digits apart, as in most sums.
constexpr const char* kShiftedSuffix = "e-3";

std::vector<std::string> SplitList(std::string_view s) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in{std::string(s)};
    while (std::getline(in, item, ',')) {
        if (!item.empty()) out.push_back(item);
    }
    return out;
}

// `count` digits drawn from rng; the last is 1..9 when lastNonZero.
std::string RandomDigits(std::mt19937_64& rng, int32_t count, bool lastNonZero) {
    std::string s;
    s.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const bool nonZero = lastNonZero && i == count - 1;
        const uint64_t r = rng() >> 11;
        s += static_cast<char>(nonZero ? '1' + static_cast<int>(r % 9) : '0' + static_cast<int>(r % 10));
    }
    return s;
}

// A number of exactly `digits` significant digits that starts with `head` ("2.5", or "" for a
// random leading digit 1..9 followed by the point).
std::string RandomNumber(std::mt19937_64& rng, int32_t digits, const std::string& head) {
    std::string s = head;
    int32_t headDigits = 0;
    if (s.empty()) {
        s = RandomDigits(rng, 1, true) + ".";
        headDigits = 1;
    } else {
        for (const char c : s) headDigits += (c >= '0' && c <= '9') ? 1 : 0;
    }
    return s + RandomDigits(rng, digits - headDigits, true);
}

TOperands MakeOperands(uint64_t seed, int32_t digits) {
    std::mt19937_64 rng(seed * 1000003u + static_cast<uint64_t>(digits));
    TOperands o;
    o.digits = digits;
    o.a = RandomNumber(rng, digits, "");
    o.b = RandomNumber(rng, digits, "");
    o.x = RandomNumber(rng, digits, "2.5");
    o.y = RandomNumber(rng, digits, "1.5");
    return o;
}

bool ReadOperands(const std::string& path, std::map<int32_t, TOperands>& out) {
    std::ifstream in(path);
    if (!in) return false;
    TOperands o;
    while (in >> o.digits >> o.a >> o.b >> o.x >> o.y) out[o.digits] = o;
    return true;
}

// The timed call of one cell, set up once per library, operation and digit count.
using TCall = std::function<void()>;

// Counts the calls that empty or replace constant caches (fresh pi in either library). A cell
// whose first call came before the latest of them makes one more untimed call before its timed
// runs, so that every cell is timed with the caches its own operation fills.
uint64_t gCacheChanges = 0;

// Zorvan: operands read with SigDigits D, the call on a fresh copy every time (as the window does).
class TZorvanCell {
public:
    TZorvanCell(const TOperands& o, const std::string& op) : fD(o.digits), fOp(op) {
        fA = Read(o.a);
        fB = Read(o.b);
        fShiftedB = Read(o.b + kShiftedSuffix);
        fX = Read(o.x);
        fY = Read(o.y);
        fR = TZorvan(fD);
    }

    TCall Call() const {
        const auto self = this;
        const int32_t d = fD;
        if (fOp == "add") {
            return [self] {
                TZorvan& r = self->fR;
                r.Assign(self->fA);
                r.Add(self->fB);
                benchmark::DoNotOptimize(r.Mantissa.fDigits.data());
            };
        }
        if (fOp == "addm") {
            return [self] {
                TZorvan& r = self->fR;
                r.Assign(self->fA);
                r.Add(self->fShiftedB);
                benchmark::DoNotOptimize(r.Mantissa.fDigits.data());
            };
        }
        if (fOp == "mul") return OnCopy(fA, [self, d](TZorvan& r) { r.Multiply(self->fB, d); });
        if (fOp == "div") return OnCopy(fA, [self, d](TZorvan& r) { r.Divide(self->fB, d); });
        if (fOp == "sqrt") return OnCopy(fA, [d](TZorvan& r) { r.Sqrt(d); });
        if (fOp == "ipow") return OnCopy(fA, [d](TZorvan& r) { r.IntPower(kIntPowerExponent, d); });
        if (fOp == "exp") return OnCopy(fX, [d](TZorvan& r) { r.Exp(d); });
        if (fOp == "ln") return OnCopy(fA, [d](TZorvan& r) { r.Log(d); });
        if (fOp == "log10") return OnCopy(fA, [d](TZorvan& r) { r.Log10(d); });
        if (fOp == "pow") return OnCopy(fA, [self, d](TZorvan& r) { r.Power(self->fY, d); });
        if (fOp == "pi") {
            return [d] {
                ++gCacheChanges;
                TZorvan r(d);
                r.ComputePi(d);
                benchmark::DoNotOptimize(r.Mantissa.fDigits.data());
            };
        }
        // The constants e, ln 2 and sqrt 2, each from an engine restarted with the start-up cache.
        if (fOp == "e" || fOp == "ln2") {
            const bool e = fOp == "e";
            return [d, e] {
                ++gCacheChanges;
                zorvan::ZorvanEngineStart();
                TZorvan r(d);
                r.AssignOne();
                if (e) {
                    r.Exp(d);
                } else {
                    r.ComputeLogConstants(d);
                    r.Assign(zorvan::CachedLn2(), d);
                }
                benchmark::DoNotOptimize(r.Mantissa.fDigits.data());
            };
        }
        if (fOp == "sqrt2") {
            return [d] {
                TZorvan r(d);
                r.AssignTwo();
                r.Sqrt(d);
                benchmark::DoNotOptimize(r.Mantissa.fDigits.data());
            };
        }
        return nullptr;
    }

private:
    TZorvan Read(const std::string& text) const {
        TZorvan v(fD);
        v.Assign(text, fD);
        return v;
    }

    template <typename Op>
    static TCall OnCopy(const TZorvan& source, Op op) {
        return [&source, op] {
            TZorvan r(source);
            op(r);
            benchmark::DoNotOptimize(r.Mantissa.fDigits.data());
        };
    }

    int32_t fD;
    std::string fOp;
    TZorvan fA, fB, fShiftedB, fX, fY;
    mutable TZorvan fR;
};

// MPFR at ceil(D * log2(10)) bits, round to nearest; the result goes to a variable made once.
class TMpfrCell {
public:
    TMpfrCell(const TOperands& o, const std::string& op) : fOp(op) {
        fBits = static_cast<mpfr_prec_t>(std::ceil(static_cast<double>(o.digits) * std::log2(10.0)));
        for (mpfr_t* v : {&fA, &fB, &fShiftedB, &fX, &fY, &fR, &fOne}) mpfr_init2(*v, fBits);
        mpfr_set_ui(fOne, 1, MPFR_RNDN);
        mpfr_set_str(fA, o.a.c_str(), 10, MPFR_RNDN);
        mpfr_set_str(fB, o.b.c_str(), 10, MPFR_RNDN);
        mpfr_set_str(fShiftedB, (o.b + kShiftedSuffix).c_str(), 10, MPFR_RNDN);
        mpfr_set_str(fX, o.x.c_str(), 10, MPFR_RNDN);
        mpfr_set_str(fY, o.y.c_str(), 10, MPFR_RNDN);
    }
    TMpfrCell(const TMpfrCell&) = delete;
    TMpfrCell& operator=(const TMpfrCell&) = delete;
    ~TMpfrCell() {
        for (mpfr_t* v : {&fA, &fB, &fShiftedB, &fX, &fY, &fR, &fOne}) mpfr_clear(*v);
    }

    TCall Call() {
        const auto s = this;
        if (fOp == "add") return [s] { mpfr_add(s->fR, s->fA, s->fB, MPFR_RNDN); };
        if (fOp == "addm") return [s] { mpfr_add(s->fR, s->fA, s->fShiftedB, MPFR_RNDN); };
        if (fOp == "mul") return [s] { mpfr_mul(s->fR, s->fA, s->fB, MPFR_RNDN); };
        if (fOp == "div") return [s] { mpfr_div(s->fR, s->fA, s->fB, MPFR_RNDN); };
        if (fOp == "sqrt") return [s] { mpfr_sqrt(s->fR, s->fA, MPFR_RNDN); };
        if (fOp == "ipow") return [s] { mpfr_pow_ui(s->fR, s->fA, kIntPowerExponent, MPFR_RNDN); };
        if (fOp == "exp") return [s] { mpfr_exp(s->fR, s->fX, MPFR_RNDN); };
        if (fOp == "ln") return [s] { mpfr_log(s->fR, s->fA, MPFR_RNDN); };
        if (fOp == "log10") return [s] { mpfr_log10(s->fR, s->fA, MPFR_RNDN); };
        if (fOp == "pow") return [s] { mpfr_pow(s->fR, s->fA, s->fY, MPFR_RNDN); };
        if (fOp == "pi") {
            return [s] {
                ++gCacheChanges;
                mpfr_free_cache();
                mpfr_const_pi(s->fR, MPFR_RNDN);
            };
        }
        if (fOp == "e") return [s] { mpfr_exp(s->fR, s->fOne, MPFR_RNDN); };
        if (fOp == "ln2") {
            return [s] {
                ++gCacheChanges;
                mpfr_free_cache();
                mpfr_const_log2(s->fR, MPFR_RNDN);
            };
        }
        if (fOp == "sqrt2") return [s] { mpfr_sqrt_ui(s->fR, 2, MPFR_RNDN); };
        return nullptr;
    }

    // The result of the latest call.
    mpfr_srcptr Result() const { return fR; }

private:
    std::string fOp;
    mpfr_prec_t fBits;
    mpfr_t fA, fB, fShiftedB, fX, fY, fR, fOne;
};

// The cells of the run; they live until the benchmarks have run.
std::vector<std::shared_ptr<void>> gCells;

double Seconds(const TCall& call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string BudgetText(double budget) {
    std::ostringstream s;
    s << "over " << budget << " s";
    return s.str();
}

// Makes the untimed calls and registers the cell: a fixed number of iterations per repetition, as
// many repetitions (up to five) as fit in what the budget leaves. fresh: every call starts from
// empty caches (pi), so no call is needed again before the timed runs.
void RegisterCell(const std::string& name, TCall call, bool fresh, double budget) {
    // The first call may fill caches; when it was cheap, a second call gives the estimate.
    const double first = Seconds(call);
    const double estimate = first < budget / 4 ? Seconds(call) : first;
    const double spent = first + (first < budget / 4 ? estimate : 0.0);
    const uint64_t cachesAtFirst = gCacheChanges;
    const double left = budget - spent;
    if (spent > budget || left < estimate) {
        const std::string message = BudgetText(budget);
        benchmark::RegisterBenchmark(name.c_str(), [message](benchmark::State& state) {
            state.SkipWithError(message.c_str());
        })->Iterations(1);
        return;
    }
    const double once = std::max(estimate, 1e-9);
    const auto iterations = static_cast<int64_t>(std::max(1.0, std::floor(kRepetitionSeconds / once)));
    const double repetitionSeconds = static_cast<double>(iterations) * once;
    const int repetitions = static_cast<int>(
        std::clamp(std::floor(left / repetitionSeconds), 1.0, static_cast<double>(kMaxRepetitions)));
    auto warm = std::make_shared<uint64_t>(cachesAtFirst);
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [call, fresh, warm](benchmark::State& state) {
        if (!fresh && *warm != gCacheChanges) {
            call();
            *warm = gCacheChanges;
        }
        for (auto _ : state) call();
    });
    b->Iterations(iterations)->Repetitions(repetitions)->UseRealTime()->Unit(benchmark::kMicrosecond);
    if (repetitions > 1) b->ReportAggregatesOnly(true);
}

// Reads and removes the --peer_* flags; false (with a message) for a bad one.
bool ParseOptions(int& argc, char** argv, TOptions& options) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        const auto value = [&arg](std::string_view flag) -> std::string_view {
            return arg.substr(flag.size());
        };
        if (arg.rfind("--peer_ops=", 0) == 0) {
            options.ops = SplitList(value("--peer_ops="));
        } else if (arg.rfind("--peer_digits=", 0) == 0) {
            options.digits.clear();
            for (const std::string& d : SplitList(value("--peer_digits="))) {
                const long n = std::strtol(d.c_str(), nullptr, 10);
                if (n < kMinDigits || n > kMaxDigits) {
                    std::fprintf(stderr, "peer_bench: digits must be %d..%d, not '%s'\n", kMinDigits,
                                 kMaxDigits, d.c_str());
                    return false;
                }
                options.digits.push_back(static_cast<int32_t>(n));
            }
        } else if (arg.rfind("--peer_libs=", 0) == 0) {
            options.libs = SplitList(value("--peer_libs="));
        } else if (arg.rfind("--peer_budget=", 0) == 0) {
            options.budget = std::strtod(std::string(value("--peer_budget=")).c_str(), nullptr);
            if (!(options.budget > 0)) {
                std::fprintf(stderr, "peer_bench: the budget must be a positive number of seconds\n");
                return false;
            }
        } else if (arg.rfind("--peer_seed=", 0) == 0) {
            options.seed = std::strtoull(std::string(value("--peer_seed=")).c_str(), nullptr, 10);
        } else if (arg.rfind("--peer_operands=", 0) == 0) {
            options.operandsIn = std::string(value("--peer_operands="));
        } else if (arg.rfind("--peer_write_operands=", 0) == 0) {
            options.operandsOut = std::string(value("--peer_write_operands="));
        } else if (arg == "--peer_check") {
            options.check = true;
        } else if (arg == "--peer_libs_available") {
            options.listLibs = true;
        } else if (arg.rfind("--peer_", 0) == 0) {
            std::fprintf(stderr, "peer_bench: unknown flag '%s'\n", argv[i]);
            return false;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

// The libraries of this build, Boost with the digit counts it is compiled at.
void ListLibraries() {
    std::printf("zorvan mpfr");
#ifdef ZORVAN_PEER_BOOST
    const char* separator = " boost=";
    for (const int32_t d : zorvan_peer::BoostDigits()) {
        std::printf("%s%d", separator, static_cast<int>(d));
        separator = ",";
    }
#endif
    std::printf("\n");
}

#ifdef ZORVAN_PEER_BOOST
bool BoostCompiledAt(int32_t digits) {
    const std::vector<int32_t>& all = zorvan_peer::BoostDigits();
    return std::find(all.begin(), all.end(), digits) != all.end();
}

// Every operation once in Boost and in MPFR at kExtraDigits more digits; true when each Boost result
// lies within one unit of its D-th digit of MPFR's: |boost - mpfr| <= 10^(1-D) |mpfr|. MPFR's own
// error at D + 20 digits is below 10^(-D-18) relative, far under that margin.
bool CheckBoost(const TOptions& options, const std::map<int32_t, TOperands>& operands) {
    constexpr int32_t kExtraDigits = 20;
    bool ok = true;
    for (const int32_t d : options.digits) {
        if (!BoostCompiledAt(d)) {
            std::printf("boost: not compiled at %d digits, not checked\n", static_cast<int>(d));
            continue;
        }
        const TOperands& o = operands.at(d);
        TOperands wide = o;
        wide.digits = d + kExtraDigits;
        for (const std::string& op : options.ops) {
            const std::unique_ptr<zorvan_peer::TBoostCell> cell = zorvan_peer::MakeBoostCell(o, op);
            if (const std::string missing = cell->Missing(); !missing.empty()) {
                std::printf("boost %-6s %6d digits: %s, not checked\n", op.c_str(), static_cast<int>(d),
                            missing.c_str());
                continue;
            }
            const TCall call = cell->Call();
            TMpfrCell reference(wide, op);
            const TCall referenceCall = reference.Call();
            if (!call || !referenceCall) {
                std::fprintf(stderr, "peer_bench: unknown operation '%s'\n", op.c_str());
                return false;
            }
            call();
            referenceCall();
            // Two digits beyond D, so that the comparison sees Boost's guard digits too.
            const std::string text = cell->Result(d + 2);
            const mpfr_prec_t bits = mpfr_get_prec(reference.Result());
            mpfr_t got, error;
            mpfr_init2(got, bits);
            mpfr_init2(error, 64);
            const bool read = mpfr_set_str(got, text.c_str(), 10, MPFR_RNDN) == 0;
            mpfr_sub(got, got, reference.Result(), MPFR_RNDN);
            mpfr_div(error, got, reference.Result(), MPFR_RNDN);
            mpfr_abs(error, error, MPFR_RNDN);
            // Digits of agreement: -log10 of the relative error (D + 2 when they agree exactly).
            double agree = static_cast<double>(d + 2);
            if (!mpfr_zero_p(error)) {
                mpfr_log10(error, error, MPFR_RNDN);
                agree = std::min(agree, -mpfr_get_d(error, MPFR_RNDN));
            }
            const bool good = read && agree >= static_cast<double>(d - 1);
            ok = ok && good;
            std::printf("boost %-6s %6d digits: %s to %.1f digits%s\n", op.c_str(), static_cast<int>(d),
                        good ? "agrees with MPFR" : "DIFFERS from MPFR", agree,
                        read ? "" : " (unreadable result)");
            mpfr_clear(got);
            mpfr_clear(error);
        }
    }
    return ok;
}
#endif

int Run(const TOptions& options) {
    if (options.listLibs) {
        ListLibraries();
        return 0;
    }
    std::map<int32_t, TOperands> operands;
    if (!options.operandsIn.empty() && !ReadOperands(options.operandsIn, operands)) {
        std::fprintf(stderr, "peer_bench: cannot read '%s'\n", options.operandsIn.c_str());
        return 1;
    }
    for (const int32_t d : options.digits) {
        if (operands.count(d) == 0) operands[d] = MakeOperands(options.seed, d);
    }
    if (!options.operandsOut.empty()) {
        std::ofstream out(options.operandsOut);
        for (const int32_t d : options.digits) {
            const TOperands& o = operands[d];
            out << o.digits << ' ' << o.a << ' ' << o.b << ' ' << o.x << ' ' << o.y << '\n';
        }
        return out ? 0 : 1;
    }
    if (options.check) {
#ifdef ZORVAN_PEER_BOOST
        return CheckBoost(options, operands) ? 0 : 1;
#else
        std::fprintf(stderr, "peer_bench: built without Boost, nothing to check\n");
        return 1;
#endif
    }
    for (const std::string& op : options.ops) {
        for (const int32_t d : options.digits) {
            const TOperands& o = operands[d];
            for (const std::string& lib : options.libs) {
                TCall call;
                if (lib == "zorvan") {
                    auto cell = std::make_shared<TZorvanCell>(o, op);
                    call = cell->Call();
                    gCells.push_back(cell);
                } else if (lib == "mpfr") {
                    auto cell = std::make_shared<TMpfrCell>(o, op);
                    call = cell->Call();
                    gCells.push_back(cell);
                } else if (lib == "boost") {
#ifdef ZORVAN_PEER_BOOST
                    std::shared_ptr<zorvan_peer::TBoostCell> cell = zorvan_peer::MakeBoostCell(o, op);
                    const std::string missing =
                        !cell ? "n/a: not compiled at " + std::to_string(d) + " digits" : cell->Missing();
                    if (missing.empty()) {
                        call = cell->Call();
                        gCells.push_back(cell);
                    } else {
                        const std::string message = missing;
                        benchmark::RegisterBenchmark(
                            (lib + "/" + op + "/" + std::to_string(d)).c_str(),
                            [message](benchmark::State& state) { state.SkipWithError(message.c_str()); })
                            ->Iterations(1);
                        continue;
                    }
#else
                    std::fprintf(stderr, "peer_bench: built without Boost (install libboost-dev)\n");
                    return 1;
#endif
                } else {
                    std::fprintf(stderr, "peer_bench: unknown library '%s' (zorvan, mpfr, boost)\n",
                                 lib.c_str());
                    return 1;
                }
                if (!call) {
                    std::fprintf(stderr, "peer_bench: unknown operation '%s'\n", op.c_str());
                    return 1;
                }
                const bool fresh = op == "pi" || op == "e" || op == "ln2";
                RegisterCell(lib + "/" + op + "/" + std::to_string(d), call, fresh, options.budget);
            }
        }
    }
    benchmark::AddCustomContext("mpfr_version", mpfr_get_version());
#ifdef ZORVAN_PEER_BOOST
    benchmark::AddCustomContext("boost_version", zorvan_peer::BoostVersion());
#endif
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) return 2;
    zorvan::SetRegionalSeparators('.', ',');
    zorvan::ZorvanEngineStart();
    benchmark::Initialize(&argc, argv);
    int status = 2;
    if (!benchmark::ReportUnrecognizedArguments(argc, argv)) status = Run(options);
    benchmark::Shutdown();
    gCells.clear();
    mpfr_free_cache();
    zorvan::ZorvanEngineStop();
    return status;
}
