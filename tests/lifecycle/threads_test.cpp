// Tests of one engine per thread: eight threads at once against one thread, first use, stops, hand-overs.
//
// This program has its own main(), which starts no engine: every thread below meets the engine as
// a program does before its first use, and the main thread starts its own only where a test says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <latch>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "float/engine.h"
#include "float/log_detail.h"
#include "float/roots_detail.h"
#include "float/zorvan.h"
#include "integer/integer.h"
#include "integer/limbs.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"
#include "platform/regional.h"

namespace zorvan {
namespace {

using Texts = std::vector<std::string>;

// e to 30 digits, mpmath: 2.718281828459045235360287471352662...
constexpr const char* kE30 = "2.71828182845904523536028747135";

std::string Shown(const TZorvan& x) { return x.ConvertToString(TViewFormat::Scientific); }

TZorvan Number(std::string_view text, int32_t digits) {
    TZorvan x(digits);
    x.Assign(text, digits);
    return x;
}

using Cases = std::initializer_list<std::pair<const char*, int32_t>>;

// op(x, p) on each case's argument read with SigDigits p, every result's shown text into out.
template <class Op>
void ShowEach(Texts& out, Cases cases, Op op) {
    for (const auto& [argument, p] : cases) {
        TZorvan x = Number(argument, p);
        op(x, p);
        out.push_back(Shown(x));
    }
}

std::string ExpOfOne() {
    TZorvan x(30);
    x.Assign(int64_t{1});
    x.Exp(30);
    return x.ConvertToString(TViewFormat::Normal);
}

// Collects the calling thread's messages into `out`, each as "message: <text>", while it lives,
// and puts that thread's previous handler back afterwards.
class MessagesInto {
public:
    explicit MessagesInto(Texts& out)
        : previous_(SetMessageHandler(
              [&out](std::string_view text) { out.push_back("message: " + std::string(text)); })) {}
    ~MessagesInto() { SetMessageHandler(std::move(previous_)); }
    MessagesInto(const MessagesInto&) = delete;
    MessagesInto& operator=(const MessagesInto&) = delete;

private:
    MessageHandler previous_;
};

std::size_t CountOf(const Texts& texts, std::string_view text) {
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), std::string(text)));
}

// The workloads: each one thread's computations, every result as its shown text. Each leaves the
// settings it changes as it found them, so that one thread can run them one after another.

Texts ExpWorkload() {
    Texts out;
    ShowEach(out, {{"1", 50}, {"-3.25", 700}, {"0.5", 3000}, {"123.456", 1500}},
             [](TZorvan& x, int32_t p) { x.Exp(p); });
    return out;
}

// Fast logarithms up to 2500 digits, which refill the ln 2 and ln 10 slots, and a few by the
// algorithms that serve below the switch-over sizes, called directly at larger sizes.
Texts LogWorkload() {
    Texts out;
    ShowEach(out, {{"2", 100}, {"10", 1200}, {"0.3", 2500}, {"7e100", 400}},
             [](TZorvan& x, int32_t p) { x.Log(p); });
    for (const auto& [argument, p] : {std::pair{"3.5", 300}, std::pair{"0.001", 200}}) {
        TZorvan x = Number(argument, p);
        log_detail::LogBy(x, p, log_detail::ReferenceLogApproximation);
        out.push_back(Shown(x));
        TZorvan y = Number(argument, p);
        roots_detail::NewtonSqrt(y, p);
        out.push_back(Shown(y));
    }
    return out;
}

// Pi from the start-up slot, then refills of the slot up to 3000 digits, then from the cache.
Texts PiWorkload() {
    Texts out;
    for (const int32_t n : {60, 1000, 3000, 200, 2999}) {
        TZorvan x(n);
        x.Pi(n);
        out.push_back(Shown(x));
    }
    return out;
}

// Roots, with this thread's own handler receiving the messages of a negative square root and of
// a precision below 1.
Texts RootsWorkload() {
    Texts out;
    const MessagesInto messages(out);
    ShowEach(out, {{"2", 50}, {"3.7", 800}, {"12345.678", 2000}, {"-1", 40}},
             [](TZorvan& x, int32_t p) { x.Sqrt(p); });
    TZorvan cube = Number("10", 500);
    cube.NRoot(3, 500);
    out.push_back(Shown(cube));
    cube.Exp(0);
    out.push_back(Shown(cube));
    return out;
}

// Divisions by short and long divisors and integer powers, and this thread's own handler receiving
// "Can't divide by 0" between them.
Texts DivideWorkload() {
    Texts out;
    const MessagesInto messages(out);
    const TZorvan zero = Number("0", 20);
    const std::pair<const char*, int32_t> cases[] = {
        {"7", 200}, {"3.14159", 3000}, {"-0.000123", 900}, {"3.1415926535897932384626433832795", 3000}};
    for (const auto& [divisor, p] : cases) {
        TZorvan x = Number("1", p);
        x.Divide(Number(divisor, p), p);
        out.push_back(Shown(x));
        x.Divide(zero, p);
        out.push_back(Shown(x));
    }
    TZorvan a = Number("1.0001", 500);
    a.IntPower(12345, 500);
    out.push_back(Shown(a));
    TZorvan b = Number("2", 100);
    b.IntPower(-77, 100);
    out.push_back(Shown(b));
    return out;
}

Texts PowerWorkload() {
    Texts out;
    const std::pair<std::pair<const char*, const char*>, int32_t> powers[] = {
        {{"2.5", "1.75"}, 300}, {{"10", "0.3333"}, 1500}, {{"0.97", "-41.5"}, 60}};
    for (const auto& [operands, p] : powers) {
        TZorvan x = Number(operands.first, p);
        x.Power(Number(operands.second, p), p);
        out.push_back(Shown(x));
    }
    ShowEach(out, {{"2", 300}, {"12345", 1500}, {"0.5", 50}}, [](TZorvan& x, int32_t p) { x.Log10(p); });
    return out;
}

// An integer-only thread that changes its limb base: products and powers in bases 1000, 10 and
// 1000000, the base this thread's alone. It never starts the float engine.
Texts IntegerWorkload() {
    Texts out;
    for (const int32_t base : {1000, 10, 1000000}) {
        SetBaseVal(base);
        out.push_back("base " + std::to_string(BaseVal()));
        TInteger a(int64_t{0});
        a.Assign(std::string_view("98765432109876543210123456789"));
        TInteger b(int64_t{-987654321987});
        a.Power(40);
        a.Multiply(b);
        out.push_back(a.ConvertToDecimalString(false));
        a.Square();
        out.push_back(a.ConvertToDecimalString(false));
    }
    out.push_back(ZorvanEngineStarted() ? "float engine started" : "float engine not started");
    IntegerEngineStop();
    return out;
}

// Texts in and out with ',' as the decimal and '.' as the thousands separator in this thread.
Texts SeparatorsWorkload() {
    Texts out;
    SetRegionalSeparators(',', '.');
    out.push_back(std::string(1, DecimalSeparator()) + ThousandSeparator());
    for (const auto& [text, p] : {std::pair{"1234567,125", 40}, std::pair{"0,5", 120}}) {
        TZorvan x = Number(text, p);
        out.push_back(x.ConvertToString(TViewFormat::Normal));
        x.Sqrt(p);
        out.push_back(x.ConvertToString(TViewFormat::Normal));
        x.Exp(p);
        out.push_back(Shown(x));
    }
    TInteger n(int64_t{0});
    n.Assign(std::string_view("12345678901234567890"));
    out.push_back(n.ConvertToDecimalString(true));
    ResetRegionalSeparators();
    return out;
}

struct Workload {
    const char* name;
    Texts (*run)();
};

constexpr Workload kWorkloads[] = {
    {"Exp", ExpWorkload},         {"Log", LogWorkload},
    {"Pi", PiWorkload},           {"Roots", RootsWorkload},
    {"Divide", DivideWorkload},   {"Power", PowerWorkload},
    {"Integer", IntegerWorkload}, {"Separators", SeparatorsWorkload},
};

// A workload twice in a row, the second time with the caches the first one left.
Texts RunTwice(const Workload& w) {
    Texts out = w.run();
    const Texts again = w.run();
    out.insert(out.end(), again.begin(), again.end());
    return out;
}

TEST(EngineThreads, EightThreadsAtOnceComputeWhatOneThreadComputes) {
    // The reference: every workload on this thread, each from a stopped engine as in a new thread.
    std::vector<Texts> expected;
    for (const Workload& w : kWorkloads) {
        ZorvanEngineStop();
        expected.push_back(RunTwice(w));
    }
    // The workloads really show what the threads must keep apart.
    const Texts& roots = expected[3];
    const Texts& divide = expected[4];
    const Texts& integer = expected[6];
    const Texts& separators = expected[7];
    EXPECT_EQ(CountOf(divide, "message: Can't divide by 0"), 8u);
    EXPECT_EQ(CountOf(roots, "message: Can't take the square root of a negative number"), 2u);
    EXPECT_EQ(CountOf(roots, "message: Precision must be at least 1"), 2u);
    EXPECT_EQ(CountOf(integer, "float engine not started"), 2u);
    EXPECT_EQ(separators.front(), ",.");
    EXPECT_EQ(separators[1], "1234567,125");

    // This thread's own engine, handler and override stay as set while the others run.
    ZorvanEngineStart();
    Texts mainMessages;
    const MessagesInto recorder(mainMessages);
    SetRegionalSeparators('.', ',');

    std::vector<Texts> results(std::size(kWorkloads));
    std::latch go(static_cast<std::ptrdiff_t>(std::size(kWorkloads)));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < std::size(kWorkloads); ++i) {
        threads.emplace_back([&, i] {
            go.arrive_and_wait();
            results[i] = RunTwice(kWorkloads[i]);
        });
    }
    for (std::thread& t : threads) t.join();

    for (std::size_t i = 0; i < std::size(kWorkloads); ++i) {
        SCOPED_TRACE(kWorkloads[i].name);
        EXPECT_EQ(results[i], expected[i]);
    }
    EXPECT_TRUE(mainMessages.empty());
    EXPECT_TRUE(ZorvanEngineStarted());
    EXPECT_EQ(BaseVal(), 1000000);
    EXPECT_EQ(CachedPi().SigDigits, 189);
    EXPECT_EQ(ScratchPadsInUse(), 0);
    EXPECT_EQ(DecimalSeparator(), '.');
    ResetRegionalSeparators();
}

// A new thread finds nothing started and nothing installed or switched, whatever the starting
// thread has, and its first float number starts its whole engine.
TEST(EngineThreads, ANewThreadStartsItsOwnEngineOnFirstUse) {
    ZorvanEngineStart();
    SetRegionalSeparators(',', '.');
    Texts mainMessages;
    const MessagesInto recorder(mainMessages);
    int mainPumpCalls = 0;
    const MessagePump previousPump = SetMessagePump([&mainPumpCalls] { ++mainPumpCalls; });
    TZorvan big = Number("2", 400);
    big.Log(400);  // this thread's ln 2 slot now records more than the start-up's 170 digits

    struct Seen {
        bool floatStartedAtEntry = true, integerStartedAtEntry = true;
        bool handlerAtEntry = true, pumpAtEntry = true;
        char decimalAtEntry = 0;
        std::string e;
        bool floatStartedAfter = false;
        int32_t base = 0, ln2Digits = 0, piDigits = 0;
    } seen;
    std::thread([&seen] {
        seen.floatStartedAtEntry = ZorvanEngineStarted();
        seen.integerStartedAtEntry = IntegerEngineStarted();
        seen.handlerAtEntry = static_cast<bool>(SetMessageHandler({}));
        ProcessMessages();
        seen.pumpAtEntry = static_cast<bool>(SetMessagePump({}));
        seen.decimalAtEntry = DecimalSeparator();
        seen.e = ExpOfOne();
        seen.floatStartedAfter = ZorvanEngineStarted();
        seen.base = BaseVal();
        seen.ln2Digits = CachedLn2().SigDigits;
        seen.piDigits = CachedPi().SigDigits;
    }).join();

    EXPECT_FALSE(seen.floatStartedAtEntry);
    EXPECT_FALSE(seen.integerStartedAtEntry);
    EXPECT_FALSE(seen.handlerAtEntry);
    EXPECT_FALSE(seen.pumpAtEntry);
    EXPECT_EQ(mainPumpCalls, 0);
    EXPECT_EQ(seen.decimalAtEntry, '.');
    EXPECT_EQ(seen.e, kE30);
    EXPECT_TRUE(seen.floatStartedAfter);
    EXPECT_EQ(seen.base, 1000000);
    EXPECT_EQ(seen.ln2Digits, 170);
    EXPECT_EQ(seen.piDigits, 189);

    // This thread's settings are as it left them.
    EXPECT_GT(CachedLn2().SigDigits, 170);
    EXPECT_EQ(DecimalSeparator(), ',');
    ProcessMessages();
    EXPECT_EQ(mainPumpCalls, 1);
    EXPECT_TRUE(mainMessages.empty());
    SetMessagePump(previousPump);
    ResetRegionalSeparators();
}

// An integer alone starts only that thread's integer engine, at base 100000, beside a thread whose
// float engine runs at 1000000.
TEST(EngineThreads, AnIntegerOnlyThreadKeepsItsOwnBase) {
    ZorvanEngineStart();
    int32_t base = 0;
    bool floatStarted = true;
    TDigits limbs;
    std::thread([&] {
        const TInteger n(int64_t{123456789});
        base = BaseVal();
        floatStarted = ZorvanEngineStarted();
        limbs = n.fDigits;
    }).join();
    EXPECT_EQ(base, 100000);
    EXPECT_FALSE(floatStarted);
    EXPECT_EQ(limbs, (TDigits{56789, 1234}));
    EXPECT_EQ(BaseVal(), 1000000);
}

// One thread stops and restarts its engine in the middle of another thread's work: the other
// keeps its running engine and its refilled cache, and goes on computing.
TEST(EngineThreads, AStopInOneThreadLeavesAnotherThreadsEngineRunning) {
    // The work before and after the other thread's stop; run here in one go for the reference.
    TZorvan x(1500);
    const auto before = [&x](Texts& out) {
        x.Pi(1500);  // refills the pi slot
        out.push_back(Shown(x));
    };
    const auto after = [&x](Texts& out) {
        TZorvan y = Number("2", 1500);
        y.Log(1500);
        out.push_back(Shown(y));
        x.Pi(1500);  // from the slot the first part filled
        out.push_back(Shown(x));
    };
    ZorvanEngineStop();
    Texts expected;
    before(expected);
    after(expected);

    std::latch worked(1), stopped(1);
    Texts computed;
    bool startedAfterTheStop = false;
    int32_t piDigitsBefore = 0, piDigitsAfter = 0;
    bool stopperStarted = true, stopperIntegerStarted = true;
    std::string stopperE;

    std::thread computing([&] {
        before(computed);
        piDigitsBefore = CachedPi().SigDigits;
        worked.count_down();
        stopped.wait();
        startedAfterTheStop = ZorvanEngineStarted();
        piDigitsAfter = CachedPi().SigDigits;
        after(computed);
    });
    std::thread stopping([&] {
        ZorvanEngineStart();
        worked.wait();
        ZorvanEngineStop();
        stopperStarted = ZorvanEngineStarted();
        stopperIntegerStarted = IntegerEngineStarted();
        ZorvanEngineStart();
        ZorvanEngineStop();
        stopperE = ExpOfOne();  // its own engine comes back on first use
        stopped.count_down();
    });
    computing.join();
    stopping.join();

    EXPECT_FALSE(stopperStarted);
    EXPECT_FALSE(stopperIntegerStarted);
    EXPECT_EQ(stopperE, kE30);
    EXPECT_TRUE(startedAfterTheStop);
    EXPECT_GT(piDigitsBefore, 1500);
    EXPECT_EQ(piDigitsAfter, piDigitsBefore);
    EXPECT_EQ(computed, expected);
}

// Numbers own their digits: one made in a thread that has ended is used in another; an integer
// from a thread of another base is re-split by Assign.
TEST(EngineThreads, NumbersOutliveTheThreadThatMadeThem) {
    ZorvanEngineStart();
    std::optional<TZorvan> fromThread;
    std::optional<TInteger> integerFromThread;
    std::string integerText;
    std::thread([&] {
        TZorvan x(500);
        x.Pi(500);
        fromThread = x;
    }).join();
    std::thread([&] {  // integers alone: this thread's base stays 100000
        TInteger n(int64_t{0});
        n.Assign(std::string_view("-31415926535897932384626433832795028841971"));
        n.Power(7);
        integerText = n.ConvertToDecimalString(false);
        integerFromThread = n;
    })
        .join();

    TZorvan pi(500);
    pi.Pi(500);
    TZorvan three = Number("3", 500);
    pi.Multiply(three, 500);
    fromThread->Multiply(three, 500);
    EXPECT_EQ(Shown(*fromThread), Shown(pi));

    EXPECT_EQ(integerFromThread->GetBase(), 100000);
    EXPECT_FALSE(HasEngineBase(*integerFromThread));
    TInteger here;
    here.Assign(*integerFromThread);
    EXPECT_EQ(here.GetBase(), 1000000);
    EXPECT_TRUE(here.CheckInvariants());
    EXPECT_EQ(here.ConvertToDecimalString(false), integerText);
}

}  // namespace
}  // namespace zorvan

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    zorvan::ZorvanEngineStop();
    return status;
}
