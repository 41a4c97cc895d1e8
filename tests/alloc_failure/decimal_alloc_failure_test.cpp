// zorvan::Decimal with each allocation failing in turn: the result or bad_alloc, and nothing else changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "alloc_failure.h"
#include "test_support.h"
#include "zorvan/decimal.h"

namespace zorvan::testing {
namespace {

// The Decimals a call reads, and those it may change when it returns (a receiver, an rvalue
// operand, the target of >>): after an exception every one of them must be as before.
struct TArguments {
    std::vector<const Decimal*> all;
    std::vector<const Decimal*> changedOnSuccess;
};

std::string Shown(const Decimal& x) { return ExactState(x.engine()); }
std::string Shown(const std::string& s) { return "text " + s; }
std::string Shown(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return "double bits " + std::to_string(bits);
}
std::string Shown(int64_t v) { return "int64 " + std::to_string(v); }
std::string Shown(int v) { return "int " + std::to_string(v); }
std::string Shown(std::size_t v) { return "hash " + std::to_string(v); }
std::string Shown(bool v) { return v ? "true" : "false"; }

// One case: `run` makes the arguments (unarmed) and gives the call to the harness.
class TTrial;
struct TCase {
    std::string name;
    std::function<std::string(TTrial&)> run;
};

// One run of a case with the n-th allocation failing (n = 0: the unarmed run).
class TTrial {
public:
    TTrial(uint64_t n, bool persistent) : n_(n), persistent_(persistent) {}

    // Calls f armed; checks the arguments, and returns the outcome as text.
    template <class F>
    std::string Call(const TArguments& arguments, F f) {
        std::vector<std::string> before;
        for (const Decimal* x : arguments.all) before.push_back(Shown(*x));
        auto outcome = RunArmed(n_, persistent_, f);
        calls_ = failing_new::Calls();
        failed_ = failing_new::Failed();
        const bool threw = !outcome.result.has_value();
        for (size_t i = 0; i < arguments.all.size(); ++i) {
            const Decimal* x = arguments.all[i];
            const bool mayChange =
                std::find(arguments.changedOnSuccess.begin(), arguments.changedOnSuccess.end(), x) !=
                arguments.changedOnSuccess.end();
            if (threw || !mayChange) {
                EXPECT_EQ(Shown(*x), before[i]) << "argument " << i << (threw ? " after an exception" : "");
            }
        }
        if (outcome.badAlloc) return "bad_alloc";
        if (outcome.error) return ErrorText(outcome.error);
        return Shown(outcome.result->value);
    }

    // The outcome with the state of x appended, unless the call ran out of memory (x changed by
    // a successful call, read after the failure is disarmed).
    static std::string With(const std::string& outcome, const Decimal& x) {
        return outcome == "bad_alloc" ? outcome : outcome + ", then " + Shown(x);
    }

    uint64_t Calls() const { return calls_; }
    bool Failed() const { return failed_; }

private:
    uint64_t n_;
    bool persistent_;
    uint64_t calls_ = 0;
    bool failed_ = false;
};

// The failures recorded so far in the running test (gtest records no part for a passing check).
int FailureParts() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
}

class DecimalAllocFailureTest : public AllocFailureTest {
protected:
    // The unarmed outcome and count, then for each failure point: the outcome is bad_alloc or the
    // unarmed one, a failed call leaves the engine state and the arguments as they were, and the
    // call that follows (unarmed, the cache as the failure left it) gives the unarmed outcome.
    // Returns the unarmed outcome.
    // Outside a wide run, failure points past the first `dense` ones are spread (see
    // FailurePoints), and more thinly for the failure that lasts.
    std::string Check(const TCase& c, uint64_t dense = 150) {
        SCOPED_TRACE(c.name);
        const int start = FailureParts();
        RestoreCache();
        const std::string before = State();
        TTrial first(0, false);
        const std::string expected = c.run(first);
        const std::string afterSuccess = State();
        const uint64_t calls = first.Calls();
        for (const bool persistent : {false, true}) {
            for (const uint64_t n : FailurePoints(calls, persistent ? dense / 4 : dense)) {
                SCOPED_TRACE("failure at allocation " + std::to_string(n) + (persistent ? " and after" : ""));
                RestoreCache();
                TTrial trial(n, persistent);
                const std::string outcome = c.run(trial);
                // The count varies a little from run to run (the pads keep their storage): past
                // the last allocation the call must simply succeed.
                if (!trial.Failed()) {
                    EXPECT_EQ(outcome, expected);
                    break;
                }
                if (outcome == "bad_alloc") {
                    EXPECT_EQ(State(), before) << "the engine state changed";
                } else {
                    EXPECT_EQ(outcome, expected);
                    EXPECT_EQ(State(), afterSuccess);
                }
                TTrial next(0, false);
                EXPECT_EQ(c.run(next), expected) << "the next call";
                if (FailureParts() > start) return expected;
            }
        }
        return expected;
    }

    void CheckAll(const std::vector<TCase>& cases) {
        int failed = 0;
        for (const TCase& c : cases) {
            const int before = FailureParts();
            Check(c);
            if (FailureParts() > before) ++failed;
        }
        EXPECT_EQ(failed, 0);
    }
};

// Cases of one operand: unary operations and conversions.
std::vector<TCase> UnaryCases(const std::string& tag, const Decimal& x) {
    const auto unary = [&tag, x](std::string name, auto f) {
        return TCase{tag + " " + name, [x, f](TTrial& t) mutable {
                         Decimal a(x);
                         return t.Call({{&a}, {}}, [&] { return f(a); });
                     }};
    };
    return {
        unary("to_string", [](const Decimal& a) { return a.to_string(); }),
        unary("to_string scientific", [](const Decimal& a) { return a.to_string(TViewFormat::Scientific); }),
        unary("to_string 7 digits", [](const Decimal& a) { return a.to_string(TViewFormat::Normal, 7); }),
        unary("to_string scientific 12 digits",
              [](const Decimal& a) { return a.to_string(TViewFormat::Scientific, 12); }),
        unary("to_double", [](const Decimal& a) { return a.to_double(); }),
        unary("to_int64", [](const Decimal& a) { return a.to_int64(); }),
        unary("hash", [](const Decimal& a) { return std::hash<Decimal>{}(a); }),
        unary("minus", [](const Decimal& a) { return -a; }),
        TCase{tag + " minus of an rvalue",
              [x](TTrial& t) {
                  Decimal a(x);
                  return t.Call({{&a}, {&a}}, [&] { return -std::move(a); });
              }},
        unary("abs", [](const Decimal& a) { return abs(a); }),
        unary("copy", [](const Decimal& a) { return Decimal(a); }),
        unary("<<",
              [](const Decimal& a) {
                  std::ostringstream out;
                  out << a;
                  // A stream whose buffer could not grow reports it by badbit.
                  if (out.bad()) throw std::bad_alloc();
                  return out.str();
              }),
        unary("sqrt", [](const Decimal& a) { return sqrt(abs(a)); }),
        unary("sqrt 50", [](const Decimal& a) { return sqrt(abs(a), 50); }),
        unary("root 3", [](const Decimal& a) { return root(a, 3); }),
        unary("root 5 at 16", [](const Decimal& a) { return root(abs(a), 5, 16); }),
        unary("pow 7", [](const Decimal& a) { return pow(a, 7); }),
        unary("pow -3 at 50", [](const Decimal& a) { return pow(a, -3, 50); }),
        unary("exp", [](const Decimal& a) { return exp(a); }),
        unary("exp 16", [](const Decimal& a) { return exp(a, 16); }),
        unary("log", [](const Decimal& a) { return log(abs(a)); }),
        unary("log 50", [](const Decimal& a) { return log(abs(a), 50); }),
        unary("log10", [](const Decimal& a) { return log10(abs(a)); }),
        unary("log10 16", [](const Decimal& a) { return log10(abs(a), 16); }),
        unary("pow 1.5", [](const Decimal& a) { return pow(abs(a), Decimal("1.5")); }),
        unary("pow 0.3 at 50", [](const Decimal& a) { return pow(abs(a), Decimal("0.3"), 50); }),
    };
}

// The four rounding modes of both rounding functions.
std::vector<TCase> RoundingCases(const std::string& tag, const Decimal& x, int32_t digits, int32_t places) {
    std::vector<TCase> cases;
    const RoundingMode modes[] = {RoundingMode::HalfAwayFromZero, RoundingMode::TowardZero,
                                  RoundingMode::Floor, RoundingMode::Ceiling};
    for (const RoundingMode mode : modes) {
        const std::string m = std::to_string(static_cast<int>(mode));
        cases.push_back({tag + " round_to_digits mode " + m, [x, digits, mode](TTrial& t) {
                             Decimal a(x);
                             return t.Call({{&a}, {}}, [&] { return round_to_digits(a, digits, mode); });
                         }});
        cases.push_back({tag + " round_to_places mode " + m, [x, places, mode](TTrial& t) {
                             Decimal a(x);
                             return t.Call({{&a}, {}}, [&] { return round_to_places(a, places, mode); });
                         }});
    }
    return cases;
}

// The four operations in their copying, rvalue and compound forms, and the comparison; at the
// current precision, or at `digits` when it is not 0.
std::vector<TCase> BinaryCases(const std::string& tag, const Decimal& x, const Decimal& y,
                               int32_t digits = 0) {
    std::vector<TCase> cases;
    using Op = Decimal (*)(const Decimal&, const Decimal&);
    using RvalueOp = Decimal (*)(Decimal&&, const Decimal&);
    using Compound = Decimal& (Decimal::*)(const Decimal&);
    struct TForm {
        const char* name;
        Op op;
        RvalueOp rvalue;
        Compound compound;
    };
    const TForm forms[] = {
        {"+", [](const Decimal& a, const Decimal& b) { return a + b; },
         [](Decimal&& a, const Decimal& b) { return std::move(a) + b; }, &Decimal::operator+= },
         {"-", [](const Decimal& a, const Decimal& b) { return a - b; },
          [](Decimal&& a, const Decimal& b) { return std::move(a) - b; }, &Decimal::operator-= },
          {"*", [](const Decimal& a, const Decimal& b) { return a * b; },
           [](Decimal&& a, const Decimal& b) { return std::move(a) * b; }, &Decimal::operator*= },
           {
               "/",
               [](const Decimal& a, const Decimal& b) { return a / b; },
               [](Decimal&& a, const Decimal& b) { return std::move(a) / b; },
               &Decimal::operator/= },
          };
    // A Precision scope for the call when digits is given; made before the call is armed.
    const auto scoped = [digits](auto f) {
        return [digits, f](TTrial& t) {
            if (digits == 0) return f(t);
            const Precision scope(digits);
            return f(t);
        };
    };
    for (const TForm& form : forms) {
        const std::string name = tag + " " + form.name;
        cases.push_back({name, scoped([x, y, form](TTrial& t) {
                             const Decimal a(x), b(y);
                             return t.Call({{&a, &b}, {}}, [&] { return form.op(a, b); });
                         })});
        cases.push_back({name + " rvalue", scoped([x, y, form](TTrial& t) {
                             Decimal a(x);
                             const Decimal b(y);
                             return t.Call({{&a, &b}, {&a}}, [&] { return form.rvalue(std::move(a), b); });
                         })});
        cases.push_back({name + " rvalue aliased", scoped([x, form](TTrial& t) {
                             Decimal a(x);
                             return t.Call({{&a}, {&a}}, [&] { return form.rvalue(std::move(a), a); });
                         })});
        cases.push_back({name + " compound", scoped([x, y, form](TTrial& t) {
                             Decimal a(x);
                             const Decimal b(y);
                             return TTrial::With(
                                 t.Call({{&a, &b}, {&a}}, [&] { return &(a.*form.compound)(b) == &a; }), a);
                         })});
        cases.push_back(
            {name + " compound aliased", scoped([x, form](TTrial& t) {
                 Decimal a(x);
                 return TTrial::With(t.Call({{&a}, {&a}}, [&] { return &(a.*form.compound)(a) == &a; }), a);
             })});
    }
    cases.push_back({tag + " compare", [x, y](TTrial& t) {
                         const Decimal a(x), b(y);
                         return t.Call({{&a, &b}, {}}, [&] { return a.compare(b); });
                     }});
    return cases;
}

std::vector<TCase> TextCases(const std::string& tag, const std::string& text) {
    return {
        {tag + " from text", [text](TTrial& t) { return t.Call({}, [&] { return Decimal(text); }); }},
        {tag + " from text at 16",
         [text](TTrial& t) { return t.Call({}, [&] { return Decimal(text, 16); }); }},
        {tag + " >>",
         [text](TTrial& t) {
             Decimal target("-42.5");
             std::istringstream in(text + " tail");
             const std::string outcome = t.Call({{&target}, {&target}}, [&] {
                 in >> target;
                 return in.fail();
             });
             return TTrial::With(outcome, target);
         }},
    };
}

const std::string kLongText = "-31415926535897932384626433832795028841971.693993751058209749445923078164";

TEST_F(DecimalAllocFailureTest, TextInAndOut) {
    std::vector<TCase> cases;
    for (const std::string text : {"0", "123.456e-7", "1.5 E -3", "12x", "1e2147483648", kLongText.c_str()}) {
        for (TCase& c : TextCases(text, text)) cases.push_back(std::move(c));
    }
    CheckAll(cases);
}

TEST_F(DecimalAllocFailureTest, UnaryOperationsAndConversions) {
    std::vector<TCase> cases;
    std::vector<std::string> texts = {"2", "-7.25", "0.000123456789", "123456789012345678901234567890.5"};
    if (WideRun()) {
        texts.push_back(kLongText);
        texts.push_back("9.99999999999999999999999999999999999999e-300");
    }
    for (const std::string& text : texts) {
        for (TCase& c : UnaryCases(text, Decimal(text))) cases.push_back(std::move(c));
    }
    CheckAll(cases);
}

TEST_F(DecimalAllocFailureTest, RoundingFunctions) {
    std::vector<TCase> cases;
    for (TCase& c : RoundingCases("short", Decimal("-2.5"), 1, 0)) cases.push_back(std::move(c));
    for (TCase& c : RoundingCases("long", Decimal(kLongText), 20, 5)) cases.push_back(std::move(c));
    for (TCase& c : RoundingCases("carry", Decimal("9999.99999"), 3, -1)) cases.push_back(std::move(c));
    CheckAll(cases);
}

TEST_F(DecimalAllocFailureTest, ArithmeticInEveryForm) {
    std::vector<TCase> cases;
    const auto add = [&cases](std::vector<TCase> more) {
        for (TCase& c : more) cases.push_back(std::move(c));
    };
    add(BinaryCases("small", Decimal("1.5"), Decimal("-0.25")));
    add(BinaryCases("long", Decimal(kLongText),
                    Decimal("2.718281828459045235360287471352662497757247093699959574966967"), 50));
    add(BinaryCases("apart", Decimal("7"), Decimal("123456789012345678901234567890.1"), 16));
    add(BinaryCases("far", Decimal("1e-60"), Decimal("9.99999999999999999"), 16));
    // Near the top of the exponent range: the sum carries past it (RangeError).
    add(BinaryCases("edge", Decimal("9.999e2147483646"), Decimal("1e2147483640"), 3));
    add(BinaryCases("by zero", Decimal("3"), Decimal("0")));
    if (WideRun()) {
        const std::string longer = std::string(kLongText.substr(1)) + std::string(250, '3') + "7";
        add(BinaryCases("longer", Decimal(longer), Decimal(kLongText + "e-20"), 300));
        add(BinaryCases("tiny", Decimal("1e-2147483600"), Decimal("3e-2147483610"), 34));
    }
    CheckAll(cases);
}

// The reference value of alloc_failure_ref.txt for a name and a digit count.
Decimal Reference(const std::string& name, int32_t digits) {
    static const auto rows = ReadDataFile("alloc_failure_ref.txt");
    for (const auto& row : rows) {
        if (row.size() == 3 && row[0] == name && row[1] == std::to_string(digits)) return Decimal(row[2]);
    }
    ADD_FAILURE() << "no reference for " << name << " at " << digits;
    return Decimal();
}

// A function at p digits, its result checked against the reference first; every run starts from
// the cache as the engine starts (ln 2, ln 10 and 1/ln 10 for 166 digits, pi for 189), so that
// each one refills it.
struct TFunctionCase {
    std::string reference;
    int32_t digits;
    std::function<Decimal(int32_t)> f;
};

TEST_F(DecimalAllocFailureTest, FunctionsThatRefillTheCache) {
    std::vector<TFunctionCase> cases = {
        {"log3", 300, [](int32_t p) { return log(Decimal(3), p); }},
        {"log10_7", 300, [](int32_t p) { return log10(Decimal(7), p); }},
        {"exp1.5", 300, [](int32_t p) { return exp(Decimal("1.5"), p); }},
        {"pow2_0.3", 300, [](int32_t p) { return pow(Decimal(2), Decimal("0.3"), p); }},
        {"pi", 300, [](int32_t p) { return pi(p); }},
        {"root2_7", 300, [](int32_t p) { return root(Decimal(2), 7, p); }},
    };
    if (WideRun()) {
        cases.push_back({"log3", 500, [](int32_t p) { return log(Decimal(3), p); }});
        cases.push_back({"log10_7", 700, [](int32_t p) { return log10(Decimal(7), p); }});
        cases.push_back({"pi", 400, [](int32_t p) { return pi(p); }});
    }
    for (const TFunctionCase& c : cases) {
        RestoreCache();
        EXPECT_EQ(c.f(c.digits), Reference(c.reference, c.digits)) << c.reference << " at " << c.digits;
        Check({c.reference + " at " + std::to_string(c.digits),
               [&c](TTrial& t) { return t.Call({}, [&] { return c.f(c.digits); }); }});
    }
}

// A logarithm whose cache refill runs out of memory: the cache must not keep a part of the sum
// (with every digit claimed), which later logarithms would take for ln 2 and ln 10.
TEST_F(DecimalAllocFailureTest, LogarithmsAfterAFailedRefill) {
    const Decimal ln3 = Reference("log3", 500);
    const Decimal log7 = Reference("log10_7", 700);
    const Decimal shortLn3 = Reference("log3", 40);
    RestoreCache();
    TTrial first(0, false);
    first.Call({}, [] { return log(Decimal(3), 1000); });
    for (const uint64_t n : FailurePoints(first.Calls(), 60)) {
        SCOPED_TRACE("failure at allocation " + std::to_string(n));
        RestoreCache();
        const std::string before = State();
        TTrial trial(n, false);
        if (trial.Call({}, [] { return log(Decimal(3), 1000); }) != "bad_alloc") break;
        // A cache that claims digits it does not hold would make the next logarithms wrong (or
        // loop without end): it must be as before.
        ASSERT_EQ(State(), before);
        EXPECT_EQ(log(Decimal(3), 500), ln3);
        EXPECT_EQ(log10(Decimal(7), 700), log7);
        RestoreCache();
        EXPECT_EQ(log(Decimal(3), 40), shortLn3);
    }
}

}  // namespace
}  // namespace zorvan::testing
