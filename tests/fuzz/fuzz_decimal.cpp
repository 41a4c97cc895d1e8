// Fuzz target for zorvan::Decimal: every operator, form and function against an independent model.
//
// Input bytes: a step (operation, form, parameter kind, four parameter bytes), two bytes of
// precision, the X text up to a NUL byte, the Y text up to a NUL byte, then up to two more steps.
// A step that gives a Decimal hands it on as the next step's X. The precision is 1 .. 60 mostly,
// 1 .. 400 when the second byte's top bit is set (1 .. 200 for the costly functions: exp, the
// logarithms, the real power, pi and roots), and a value outside 1 .. 10,000,000 when only its
// second-highest bit is set (taken by the overloads with a digits argument, the others use 1 .. 60).
//
// Every Decimal made is checked: the engine invariants, its value against the model (read
// independently from the engine's limbs), both text forms exactly as the header describes them and
// read back to the value, << and >> back to the value, and hash and == on an equal value with other
// digits. Computed results must be the true value rounded half away from zero (GMP integers give
// exact references for the algebraic operations, MPFR intervals for the rest; a result too close to
// a tie to decide must lie between the rounded bounds). After every exception its type and text are
// the documented ones and every argument is unchanged to the last engine field.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "decimal_reference.h"
#include "float/engine.h"
#include "float/zorvan.h"
#include "fuzz_support.h"
#include "integer/integer.h"
#include "zorvan/decimal.h"

namespace zorvan::fuzz {
namespace {

// exp, and the real power through it, refuse an argument t (x, or y ln |x|) from |t| of about
// 1488522234.87 on, where t / ln 2 rounds to 2^31 - 1 or more, though e^t is representable up to
// |t| near 2^31 ln 10: the header documents this limit. t is estimated in long double; below this
// bound (with a margin for the estimate) exp must give the value.
constexpr long double kExpReducedLimit = 1488522234.0L;

// Longest X or Y text taken from the input, in bytes.
constexpr size_t kMaxOperand = 400;
// The step at the front of the input plus up to two read after the texts.
constexpr int kMaxSteps = 3;
constexpr int32_t kMaxPrecisionCheap = 400;
constexpr int32_t kMaxPrecisionCostly = 200;
// The model's own copy of the upper limit. The number is also spelled out in kPrecisionHigh, so
// the two must change together.
constexpr int32_t kMaxPrecisionDigits = 10'000'000;

// These texts are compared with what() character for character, so rewording one in the library
// makes this target fail until it is changed here too.
constexpr std::string_view kExponentRange = "Exponent out of range";
constexpr std::string_view kExpTooBig = "EXP ERROR:  Number too big for TZorvan!";
constexpr std::string_view kPrecisionLow = "Precision must be at least 1";
constexpr std::string_view kPrecisionHigh = "Precision must be at most 10000000";
constexpr std::string_view kInt64Range = "Number out of range for a 64-bit integer";

// The input's operation byte is reduced modulo kOpCount to one of these, so 25 means kAdd while
// there are 24 operations. Adding or moving an entry changes what stored inputs do. kOpNames
// follows the same order.
enum TOp : uint8_t {
    kRoundedText,
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kNegate,
    kAbs,
    kCompare,
    kSqrt,
    kRoot,
    kPowInt,
    kPow,
    kExp,
    kLog,
    kLog10,
    kPi,
    kRoundToDigits,
    kRoundToPlaces,
    kToString,
    kToDouble,
    kToInt64,
    kStreamText,
    kIntegers,
    kMoveAndCopy,
    kOpCount
};

// Indexed by TOp. A name too few would still compile and leave a null pointer at the end, which
// must not be turned into a std::string for gContext.
const char* const kOpNames[kOpCount] = {
    "Decimal(text, digits)",
    "+",
    "-",
    "*",
    "/",
    "unary -",
    "abs",
    "compare",
    "sqrt",
    "root",
    "pow(x, n)",
    "pow(x, y)",
    "exp",
    "log",
    "log10",
    "pi",
    "round_to_digits",
    "round_to_places",
    "to_string",
    "to_double",
    "to_int64",
    ">>",
    "integers",
    "move and copy",
};

// Seven input bytes. form picks among the variants of an operation (overload, aliasing, rounding
// mode), kind picks how Parameter turns raw into a number.
struct TStep {
    uint8_t op = 0;
    uint8_t form = 0;
    uint8_t kind = 0;
    uint32_t raw = 0;
};

// raw is built with its lowest byte first: the bytes 01 02 00 00 give 0x0201 = 513. op stays as
// read here; the entry point reduces it once all steps are in.
TStep ReadStep(TByteReader& in) {
    TStep s;
    s.op = in.Byte();
    s.form = in.Byte();
    s.kind = in.Byte();
    for (int i = 0; i < 4; ++i) s.raw |= static_cast<uint32_t>(in.Byte()) << (8 * i);
    return s;
}

// A Decimal with its value in the model and a text that writes it.
struct TOperand {
    // The three fields must agree: v is the value of d, and text is something the constructor
    // reads as v. The steps compute their expected results from v and text, never from d.
    Decimal d;
    TValue v;
    std::string text;
};

// Every engine field of a Decimal.
struct TSnapshot {
    // Compared limb by limb, so two equal values stored with different trailing zeros give
    // different snapshots.
    TDigits limbs;
    int32_t sign = 0;
    int32_t base = 0;
    int32_t exponent = 0;
    int32_t sigDigits = 0;
    bool operator==(const TSnapshot&) const = default;
};

// Taken before an operation and again after it, to show whether an argument was touched in its
// representation and not only in its value.
TSnapshot Snap(const Decimal& d) {
    const TZorvan& e = d.engine();
    return {e.Mantissa.fDigits, e.Mantissa.Sign, e.Mantissa.Base, e.Exponent, e.SigDigits};
}

// Limbs are stored lowest first, so they are printed from the back to read like the number. They
// are not padded: a lower limb holding 0025 shows as 25.
std::string Shown(const TSnapshot& s) {
    std::string text = "limbs";
    for (auto it = s.limbs.rbegin(); it != s.limbs.rend(); ++it) text += " " + std::to_string(*it);
    return text + " sign " + std::to_string(s.sign) + " Exponent " + std::to_string(s.exponent) +
           " SigDigits " + std::to_string(s.sigDigits);
}

// What the step was, for the failure report.
std::string gContext;

// The message is an argument, so it is built even when the check passes; an expression in it such
// as messages[0] must be valid in both cases. Callers also dereference optionals right after a
// Check and so count on a failure not returning.
void Check(bool ok, const std::string& what) {
    if (!ok) Fail(gContext + ": " + what);
}

// Stricter than ==: an operation that only drops trailing zeros from its argument, or changes
// SigDigits, is reported too.
void CheckUnchanged(const Decimal& d, const TSnapshot& before, const std::string& name) {
    const TSnapshot after = Snap(d);
    Check(after == before, name + " changed: " + Shown(before) + " -> " + Shown(after));
}

// The digits of the mantissa as the limbs hold them (trailing zeros kept) and the value they give.
TValue ValueOf(const Decimal& d, std::string* rawDigits = nullptr) {
    const TZorvan& e = d.engine();
    // The limb width is worked out from the base instead of assumed: base 10000 takes four rounds
    // and gives perLimb 4. power has 64 bits because it may pass the 32-bit range before it
    // reaches the base.
    const int32_t base = e.Mantissa.Base;
    int perLimb = 0;
    int64_t power = 1;
    while (power < base) {
        power *= 10;
        ++perLimb;
    }
    // The loop stops at the first power of ten not below the base, so only equality proves the
    // base is one. perLimb > 0 refuses base 1, which would leave the padding below without a
    // width.
    Check(power == base && perLimb > 0, "a limb base that is no power of ten: " + std::to_string(base));
    // Zero returns before the limbs are read, and as the model's single form of zero, whatever
    // exponent the engine holds.
    if (e.Mantissa.Sign == 0) {
        if (rawDigits != nullptr) rawDigits->clear();
        return TValue{};
    }
    const TDigits& limbs = e.Mantissa.fDigits;
    // The highest limb is written without padding, each lower one filled up to perLimb digits.
    // With base 10000 and limbs {25, 3} the digits are "3" and then "0025", so "30025"; without
    // the zeros it would read "325".
    std::string digits = std::to_string(limbs.back());
    // Starts one below the highest limb, which is already written, and runs down to limb 0.
    for (size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(limbs[i]);
        digits.append(static_cast<size_t>(perLimb) - limb.size(), '0');
        digits += limb;
    }
    // Handed out before MakeValue drops the trailing zeros, because MakeOperand compares them with
    // the digits written in the text.
    if (rawDigits != nullptr) *rawDigits = digits;
    return MakeValue(e.Mantissa.Sign, digits, e.Exponent);
}

// What a call under test threw. An exception becomes a plain value here, so that the checks can
// compare it with the model after the call has ended.
struct TThrown {
    enum class TKind { None, Domain, Range, Parse } kind = TKind::None;
    std::string what;
};

// Runs the call once and sorts its exception into the three documented types. Anything else thrown
// from std::exception is a failure at once, so callers need to handle only the kinds of TThrown.
template <class F>
TThrown Run(F&& f) {
    // Handlers are tried in order, so the particular types stand before std::exception.
    // std::bad_alloc derives from it and would otherwise be reported as an undocumented exception.
    try {
        f();
    } catch (const DomainError& e) {
        return {TThrown::TKind::Domain, e.what()};
    } catch (const RangeError& e) {
        return {TThrown::TKind::Range, e.what()};
    } catch (const ParseError& e) {
        return {TThrown::TKind::Parse, e.what()};
    } catch (const std::bad_alloc&) {
        Check(false, "std::bad_alloc");
    } catch (const std::exception& e) {
        Check(false, std::string("an undocumented exception: ") + e.what());
    }
    return {};
}

std::string Thrown(const TThrown& t) {
    switch (t.kind) {
        case TThrown::TKind::None:
            return "nothing thrown";
        case TThrown::TKind::Domain:
            return "DomainError " + t.what;
        case TThrown::TKind::Range:
            return "RangeError " + t.what;
        case TThrown::TKind::Parse:
            return "ParseError " + t.what;
    }
    return "";
}

// A computed result that is out of range may be refused with either text, since exp and the real
// power have one of their own. Exact operations are held to kExponentRange alone by CheckExact.
bool IsRangeMessage(const std::string& what) { return what == kExponentRange || what == kExpTooBig; }

// Meant for refused counts only: anything from 1 up gets the text for the upper limit, even a
// valid 5.
std::string PrecisionMessage(int64_t p) { return std::string(p < 1 ? kPrecisionLow : kPrecisionHigh); }

// Taken as 64 bits so that any 32-bit parameter can be passed unchanged.
bool ValidPrecision(int64_t p) { return p >= 1 && p <= kMaxPrecisionDigits; }

// The checks on every Decimal made; returns its value.
TValue CheckDecimal(const Decimal& d, const std::string& name) {
    // First, because ValueOf relies on the normal form: it takes the last limb as the leading
    // digits and does not look at the order or size of the others.
    Check(d.engine().CheckInvariants(), name + ": the mantissa left normal form");
    const TValue v = ValueOf(d);
    Check(d.sign() == v.sign && d.is_zero() == v.IsZero(),
          name + ": sign() or is_zero() disagrees with the digits");
    // The expected texts are made from v, which was read out of the limbs, so a printing error
    // cannot hide behind a matching reading error.
    const std::string scientific = d.to_string(TViewFormat::Scientific);
    const std::string normal = d.to_string();
    Check(scientific == ScientificText(v),
          name + ": Scientific form " + scientific + ", not " + ScientificText(v));
    Check(normal == NormalText(v), name + ": Normal form " + normal + ", not " + NormalText(v));
    const std::hash<Decimal> hash;
    const size_t h = hash(d);
    for (const std::string& text :
         {scientific, normal, ExactText(MakeValue(v.sign, v.digits + "000", v.exponent))}) {
        const std::string padded = v.IsZero() ? "0.000" : text;
        std::optional<Decimal> back;
        const TThrown t = Run([&] { back.emplace(padded); });
        // Must come before the next check, which dereferences back; the optional is empty when the
        // constructor threw.
        Check(t.kind == TThrown::TKind::None, name + ": " + padded + " does not read back: " + Thrown(t));
        // Equality is tried in both directions and through compare, since all of these must agree.
        Check(*back == d && d == *back && back->compare(d) == 0,
              name + ": " + padded + " reads back to another value");
        Check(hash(*back) == h, name + ": equal values hash differently: " + padded);
    }
    // Two numbers go through one stream with a space between them, so >> must stop at the end of
    // the first and then skip to the second. The targets start as 3 and 4, so a read that leaves
    // its target alone shows up for other values.
    std::stringstream io;
    io << d << ' ' << scientific << '\n';
    Decimal a(3), b(4);
    io >> a >> b;
    Check(!io.fail() && a == d && b == d, name + ": << and >> do not give the value back from " + io.str());
    return v;
}

// The checks on a computed result at precision p against what the reference wants.
TValue CheckValue(const TOutcome& want, const Decimal& r, int32_t p, const std::string& name) {
    // The general checks come first; only a well-formed Decimal is then held against the
    // reference.
    const TValue v = CheckDecimal(r, name);
    // v has no trailing zeros, so this counts the digits the value needs: a result of 0.5 passes
    // at any precision.
    Check(static_cast<int64_t>(v.digits.size()) <= p,
          name + " has more than " + std::to_string(p) + " digits");
    // A Decimal was returned, so the two error outcomes fail outright. Their counterpart for a
    // call that threw is CheckThrown.
    switch (want.kind) {
        case TOutcome::TKind::Value:
            Check(v == want.value, name + " is " + ScientificText(v) + ", not " + ScientificText(want.value));
            break;
        case TOutcome::TKind::RangeError:
            Check(false, name + " gave " + ScientificText(v) + " for a result out of range");
            break;
        case TOutcome::TKind::DomainError:
            Check(false, name + " gave " + ScientificText(v) + " instead of " + want.messages[0]);
            break;
        // Both ends count. If the true value may round to 1.23 or to 1.24 at three digits, either
        // result is accepted.
        case TOutcome::TKind::Unknown:
            Check(Compare(want.low, v) <= 0 && Compare(v, want.high) <= 0,
                  name + " is " + ScientificText(v) + ", outside " + ScientificText(want.low) + " .. " +
                      ScientificText(want.high));
            break;
    }
    return v;
}

// The other half of CheckValue, for a call that threw. A step that runs a computed operation goes
// to exactly one of the two.
void CheckThrown(const TOutcome& want, const TThrown& t, const std::string& name) {
    const std::string got = name + ": " + Thrown(t);
    switch (want.kind) {
        case TOutcome::TKind::Value:
            Check(false, got + " for the representable " + ScientificText(want.value));
            break;
        case TOutcome::TKind::RangeError:
            Check(t.kind == TThrown::TKind::Range && IsRangeMessage(t.what),
                  got + " for a result out of range");
            break;
        // Any one of the listed texts will do, but messages must not be empty: its first entry
        // goes into the report text, which is built even when the check passes.
        case TOutcome::TKind::DomainError: {
            bool listed = false;
            for (const std::string& m : want.messages) listed = listed || t.what == m;
            Check(t.kind == TThrown::TKind::Domain && listed,
                  got + " instead of DomainError " + want.messages[0]);
            break;
        }
        // An undecided result may be refused only if at least one of its bounds is out of range.
        // With both bounds representable the operation owed a value.
        case TOutcome::TKind::Unknown:
            Check(t.kind == TThrown::TKind::Range && IsRangeMessage(t.what),
                  got + " for an undecided result");
            Check(!InRange(want.low) || !InRange(want.high), got + " for a result between " +
                                                                 ScientificText(want.low) + " and " +
                                                                 ScientificText(want.high));
            break;
    }
}

// p must be the refused count itself, because it also selects which of the two texts is expected.
void CheckPrecisionThrown(int64_t p, const TThrown& t, const std::string& name) {
    Check(t.kind == TThrown::TKind::Range && t.what == PrecisionMessage(p),
          name + ": " + Thrown(t) + " for precision " + std::to_string(p));
}

// The checks of an exact result (rounding functions, negation, construction): a value or a RangeError.
std::optional<TValue> CheckExact(const std::optional<TValue>& want, const std::string& rangeMessage,
                                 const TThrown& t, const std::optional<Decimal>& r, const std::string& name) {
    // An empty want stands for a result that does not fit, and then only a RangeError with exactly
    // this text is right. The empty return tells the caller there is no Decimal to hand on.
    if (!want) {
        Check(t.kind == TThrown::TKind::Range && t.what == rangeMessage,
              name + ": " + Thrown(t) + " instead of RangeError " + rangeMessage);
        return std::nullopt;
    }
    // r is filled only when nothing was thrown, so this check has to stand before *r.
    Check(t.kind == TThrown::TKind::None,
          name + ": " + Thrown(t) + " for the representable " + ScientificText(*want));
    const TValue v = CheckDecimal(*r, name);
    Check(v == *want, name + " is " + ScientificText(v) + ", not " + ScientificText(*want));
    return v;
}

// Turns a rounded model value into the form CheckExact takes, where no value means that a
// RangeError is due.
std::optional<TValue> InRangeOrNothing(const TValue& v) {
    if (InRange(v)) return v;
    return std::nullopt;
}

// Reads `text` through >> (with `prefix` before it and `suffix` after it) and checks it against
// the constructor: a text the constructor reads comes in whole with its value; any other either
// fails, leaving the target as it was, or reads a prefix that the constructor reads to the same.
void CheckStream(const std::string& text, const TReading& want, const std::string& prefix,
                 const std::string& suffix) {
    std::istringstream in(prefix + text + suffix);
    // The target starts from a known value, so that a failed read which still writes to it is
    // noticed.
    Decimal got(7);
    const TSnapshot before = Snap(got);
    in >> got;
    // Only fail() counts as failure. A number that ends with the text also sets the end-of-file
    // flag, and that is a good read.
    const bool failed = in.fail();
    std::string consumed;
    if (!failed) {
        // Noted before clear() wipes it. At the end of the file the whole text was consumed;
        // otherwise tellg() tells how much was, and it works only on a stream without error flags.
        const bool eof = in.eof();
        in.clear();
        const std::streamoff end =
            eof ? static_cast<std::streamoff>(in.str().size()) : std::streamoff(in.tellg());
        consumed = in.str().substr(0, static_cast<size_t>(end));
    }
    in.clear();
    const std::string rest = failed ? "" : in.str().substr(consumed.size());
    const std::string name = ">> on \"" + prefix + text + suffix + "\"";
    // Failing is right for a text the constructor refuses for its grammar or its range, and wrong
    // for one it reads as a number.
    if (failed) {
        CheckUnchanged(got, before, name + ": the target of a failed read");
        Check(want.kind != TReading::TKind::Number, name + " failed on a number");
        return;
    }
    const TValue v = CheckDecimal(got, name);
    if (want.kind == TReading::TKind::Number) {
        Check(v == want.value, name + " read " + ScientificText(v) + ", not " + ScientificText(want.value));
        // What is left must be the suffix and nothing else: with "12" and the suffix " rest", the
        // read has to stop right after the 2.
        Check(rest == suffix, name + " left \"" + rest + "\"");
        return;
    }
    // From here on the text as a whole is not a number, yet >> succeeded. That is allowed for a
    // bad text with a good start, but not for a well-formed number whose exponent is too big.
    Check(want.kind != TReading::TKind::RangeError, name + " read a number out of range");
    // Leading white space is skipped by >>, so it is cut off before the consumed part is given to
    // the model. If >> takes 12 from "12x", then "12" alone must read as 12.
    const size_t start = consumed.find_first_not_of(" \t\n\v\f\r");
    const std::string read = start == std::string::npos ? "" : consumed.substr(start);
    const TReading part = ReadText(read);
    Check(part.kind == TReading::TKind::Number && part.value == v,
          name + " read " + ScientificText(v) + " from \"" + read +
              "\", which the constructor does not read so");
}

// Checks one input text in two ways, through the constructor and through >>, against the model's
// own reading, and gives the steps an operand in any case.
TOperand MakeOperand(const std::string& text, const std::string& name) {
    const TReading want = ReadText(text);
    std::optional<Decimal> d;
    const TThrown t = Run([&] { d.emplace(text); });
    gContext = "Decimal(\"" + text + "\")";
    CheckStream(text, want, "", "");
    switch (want.kind) {
        case TReading::TKind::ParseError:
            Check(t.kind == TThrown::TKind::Parse, Thrown(t) + " instead of ParseError");
            break;
        case TReading::TKind::RangeError:
            Check(t.kind == TThrown::TKind::Range && t.what == kExponentRange,
                  Thrown(t) + " instead of RangeError");
            break;
        case TReading::TKind::Number: {
            Check(t.kind == TThrown::TKind::None, Thrown(t) + " for a number");
            std::string raw;
            const TValue v = ValueOf(*d, &raw);
            Check(v == want.value, name + " is " + ScientificText(v) + ", not " + ScientificText(want.value));
            // Every digit the text writes is kept, trailing zeros too.
            std::string written;
            // Collects the digits a text writes: the cut at e or E leaves out the exponent's
            // digits, and zeros are skipped until another digit has been seen. "00.1200e5" gives
            // "1200", and the limbs must hold exactly that.
            for (char c : text.substr(0, text.find_first_of("eE"))) {
                if (c >= '0' && c <= '9' && (c != '0' || !written.empty())) written.push_back(c);
            }
            Check(raw == written, name + " keeps the digits " + raw + " of " + written);
            CheckDecimal(*d, name);
            return TOperand{*d, v, text};
        }
    }
    // A text that was rightly refused becomes zero, so the steps can still run. Its text becomes
    // "0" as well, which keeps the three fields in agreement.
    return TOperand{Decimal(), TValue{}, "0"};
}

// The text is written from the model's value, so trailing zeros that r may hold in its limbs are
// not in it.
TOperand FromResult(const Decimal& r, const TValue& v) { return TOperand{r, v, NormalText(v)}; }

// ---- Parameters ----

int32_t Clamp32(int64_t v) {
    // Positions worked out from a 64-bit exponent can leave the 32-bit range. Clamped, they stay
    // at the end they ran past instead of wrapping to the other side.
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The step's integer: small, any, near either end of int32, near X's leading or last digit's
// position (as a count of places), near the precision limit, or 0 .. 63.
int32_t Parameter(const TStep& s, const TValue& x) {
    // The low byte as a signed offset, -128 .. 127.
    const int64_t small = static_cast<int8_t>(s.raw & 0xff);
    switch (s.kind % 8) {
        case 0:
            return static_cast<int32_t>(small);
        case 1:
            return static_cast<int32_t>(s.raw);
        case 2:
            // The lowest four int32 values, where negating or subtracting inside the library could
            // overflow.
            return std::numeric_limits<int32_t>::min() + static_cast<int32_t>(s.raw & 3);
        case 3:
            return std::numeric_limits<int32_t>::max() - static_cast<int32_t>(s.raw & 3);
        case 4:
            // For X = 0.00123, held as 0.123 * 10^-2, this is 2 plus the offset: two places stop
            // just before the 1, three keep it.
            return Clamp32(-x.exponent + small);
        case 5:
            // The same X gives 3 + 2 = 5 plus the offset: five places keep every digit, four cut
            // the last one.
            return Clamp32(static_cast<int64_t>(x.digits.size()) - x.exponent + small);
        case 6:
            // The offset reaches both sides of the limit, so accepted and refused counts both
            // occur.
            return Clamp32(kMaxPrecisionDigits + small);
        default:
            return static_cast<int32_t>(s.raw & 63);
    }
}

RoundingMode ModeOf(uint8_t form) {
    // The form byte indexes this list modulo 8, so form 9 means TowardZero. Reordering it changes
    // which mode a stored input uses.
    constexpr RoundingMode kModes[] = {
        RoundingMode::HalfAwayFromZero, RoundingMode::TowardZero, RoundingMode::Floor,
        RoundingMode::Ceiling,          RoundingMode::HalfEven,   RoundingMode::HalfTowardZero,
        RoundingMode::AwayFromZero,     RoundingMode::ZeroFiveUp,
    };
    return kModes[form % 8];
}

// ---- The steps ----

TComputed ComputedOf(uint8_t op) {
    // The default also takes any operation not listed, so a new computed one needs its own case or
    // it would be checked against pi.
    switch (op) {
        case kAdd:
            return TComputed::Add;
        case kSubtract:
            return TComputed::Subtract;
        case kMultiply:
            return TComputed::Multiply;
        case kDivide:
            return TComputed::Divide;
        case kSqrt:
            return TComputed::Sqrt;
        case kRoot:
            return TComputed::Root;
        case kPowInt:
            return TComputed::PowInt;
        case kPow:
            return TComputed::Pow;
        case kExp:
            return TComputed::Exp;
        case kLog:
            return TComputed::Log;
        case kLog10:
            return TComputed::Log10;
        default:
            return TComputed::Pi;
    }
}

// Called with the four arithmetic operations only; the default branch is division.
Decimal Binary(uint8_t op, const Decimal& a, const Decimal& b) {
    switch (op) {
        case kAdd:
            return a + b;
        case kSubtract:
            return a - b;
        case kMultiply:
            return a * b;
        default:
            return a / b;
    }
}

// The cast to an rvalue is repeated in each expression because a named parameter is an lvalue;
// without it the copying operators would be chosen. b may be the same object as a.
Decimal BinaryMoved(uint8_t op, Decimal&& a, const Decimal& b) {
    switch (op) {
        case kAdd:
            return std::move(a) + b;
        case kSubtract:
            return std::move(a) - b;
        case kMultiply:
            return std::move(a) * b;
        default:
            return std::move(a) / b;
    }
}

void Compound(uint8_t op, Decimal& a, const Decimal& b) {
    switch (op) {
        case kAdd:
            a += b;
            break;
        case kSubtract:
            a -= b;
            break;
        case kMultiply:
            a *= b;
            break;
        default:
            a /= b;
            break;
    }
}

// The six forms of an operator: copying, rvalue, compound, and each with both operands one object.
std::optional<TOperand> RunOperator(const TStep& s, const TOperand& x, const TOperand& y, int32_t p) {
    // Forms 3 to 5 repeat forms 0 to 2 with a as both operands. y then takes no part, and the
    // reference gets x twice.
    const int form = s.form % 6;
    const bool aliased = form >= 3;
    static const char* const kForms[] = {"a op b", "move(a) op b", "a op= b",
                                         "a op a", "move(a) op a", "a op= a"};
    gContext = std::string(kOpNames[s.op]) + " in the form " + kForms[form] + " at precision " +
               std::to_string(p) + ", a = " + ScientificText(x.v) +
               ", b = " + ScientificText(aliased ? x.v : y.v);
    const TOutcome want = Reference(ComputedOf(s.op), x.v, aliased ? x.v : y.v, 0, p);
    // Copies, because the moving and compound forms overwrite a, while x is still needed for later
    // steps.
    Decimal a(x.d), b(y.d);
    const TSnapshot sa = Snap(a), sb = Snap(b);
    Decimal r;
    const TThrown t = Run([&] {
        // The scope ends with the lambda, also when an exception leaves it, so every check below
        // runs at the thread's usual precision.
        const Precision scope(p);
        switch (form) {
            case 0:
                r = Binary(s.op, a, b);
                break;
            case 1:
                r = BinaryMoved(s.op, std::move(a), b);
                break;
            case 2:
                // A compound operator leaves its result in a; it is copied to r so that all forms
                // are checked alike.
                Compound(s.op, a, b);
                r = a;
                break;
            case 3:
                r = Binary(s.op, a, a);
                break;
            case 4:
                // Here the source to be reused is also the right-hand operand, so an operator that
                // overwrote its left side before it had finished reading the right one would give
                // a wrong result.
                r = BinaryMoved(s.op, std::move(a), a);
                break;
            default:
                Compound(s.op, a, a);
                r = a;
                break;
        }
    });
    CheckUnchanged(b, sb, "b");
    if (t.kind != TThrown::TKind::None) {
        CheckThrown(want, t, "the result");
        // Holds for the moving and compound forms too: an operation that throws must leave a as it
        // was, to the last field.
        CheckUnchanged(a, sa, "a after the exception");
        return std::nullopt;
    }
    // Only the copying forms promise an unchanged a after success; the others may reuse it or
    // store the result in it.
    if (form == 0 || form == 3) CheckUnchanged(a, sa, "a");
    const TValue v = CheckValue(want, r, p, "the result");
    return FromResult(r, v);
}

// |v| as a long double (infinity beyond its range, zero below it).
long double Magnitude(const TValue& v) {
    return v.IsZero() ? 0.0L : std::strtold(ExactText(MakeValue(1, v.digits, v.exponent)).c_str(), nullptr);
}

// True when exp's argument t (x for exp, y ln |x| for the real power) lies beyond the reduction
// that exp covers.
bool ExpArgumentBeyondReduction(uint8_t op, const TValue& x, const TValue& y) {
    // The limit concerns the size of the argument alone, so the sign is dropped: a large negative
    // x counts as well.
    if (op == kExp) return Magnitude(x) >= kExpReducedLimit;
    // A zero base has no logarithm to estimate, and other operations do not go through exp in this
    // sense.
    if (op != kPow || x.IsZero()) return false;
    // ln |x| = ln(0.digits) + exponent ln 10, the first term in (-ln 10, 0].
    const long double lead = std::strtold(("0." + x.digits).c_str(), nullptr);
    // The logarithm is taken in two parts because 10^exponent itself may be far outside long
    // double. For x = 100, held as 0.1 * 10^3, it is -2.3026 + 6.9078 = 4.6052.
    const long double lnX = std::log(lead) + static_cast<long double>(x.exponent) * std::log(10.0L);
    // With x = 100 and y = 4e8 the estimate is about 1.84e9, beyond the limit; with y = 1e8 it is
    // about 4.6e8 and exp must deliver.
    return Magnitude(y) * std::fabs(lnX) >= kExpReducedLimit;
}

// sqrt, root, the powers, exp, the logarithms and pi, by the overload with a digits argument
// (which may be refused) or by the thread's precision.
std::optional<TOperand> RunFunction(const TStep& s, const TOperand& x, const TOperand& y, int32_t p,
                                    int32_t explicitP) {
    // An odd form passes the digit count as an argument, an even one sets it for the thread. Only
    // the first can carry a refused count.
    const bool withDigits = (s.form & 1) != 0;
    const int32_t digits = withDigits ? explicitP : p;
    // Worked out for every operation so that it shows in the report, though only root and the
    // integer power use it.
    const int32_t n = Parameter(s, x.v);
    gContext = std::string(kOpNames[s.op]) + (withDigits ? " with digits " : " at precision ") +
               std::to_string(digits) + ", x = " + ScientificText(x.v) + ", y = " + ScientificText(y.v) +
               ", n = " + std::to_string(n);
    const Decimal a(x.d), b(y.d);
    const TSnapshot sa = Snap(a), sb = Snap(b);
    Decimal r;
    const TThrown t = Run([&] {
        std::optional<Precision> scope;
        // Opened only for the overloads without a digits argument. The others run at the thread's
        // default, so one that ignored its argument in favour of the thread's precision would be
        // caught.
        if (!withDigits) scope.emplace(p);
        switch (s.op) {
            case kSqrt:
                r = withDigits ? sqrt(a, digits) : sqrt(a);
                break;
            case kRoot:
                r = withDigits ? root(a, n, digits) : root(a, n);
                break;
            case kPowInt:
                r = withDigits ? pow(a, n, digits) : pow(a, n);
                break;
            case kPow:
                r = withDigits ? pow(a, b, digits) : pow(a, b);
                break;
            case kExp:
                r = withDigits ? exp(a, digits) : exp(a);
                break;
            case kLog:
                r = withDigits ? log(a, digits) : log(a);
                break;
            case kLog10:
                r = withDigits ? log10(a, digits) : log10(a);
                break;
            default:
                r = withDigits ? pi(digits) : pi();
                break;
        }
    });
    CheckUnchanged(a, sa, "x");
    CheckUnchanged(b, sb, "y");
    // Settled before the reference is asked, since that works only for precisions from 1 up.
    if (!ValidPrecision(digits)) {
        CheckPrecisionThrown(digits, t, "the result");
        return std::nullopt;
    }
    const TOutcome want = Reference(ComputedOf(s.op), x.v, y.v, n, digits);
    if (t.kind != TThrown::TKind::None) {
        // The one refusal accepted without asking the reference: exactly this text, and an
        // argument beyond the limit. It has to stand before CheckThrown, which would reject it
        // whenever the true value is representable. A value returned in that region is still
        // checked in full below.
        if (t.kind == TThrown::TKind::Range && t.what == kExpTooBig &&
            ExpArgumentBeyondReduction(s.op, x.v, y.v)) {
            return std::nullopt;
        }
        CheckThrown(want, t, "the result");
        return std::nullopt;
    }
    const TValue v = CheckValue(want, r, digits, "the result");
    return FromResult(r, v);
}

std::optional<TOperand> RunRoundedText(const TOperand& x, int32_t digits) {
    gContext = "Decimal(\"" + x.text + "\", " + std::to_string(digits) + ")";
    std::optional<Decimal> r;
    const TThrown t = Run([&] { r.emplace(x.text, digits); });
    // The model reads the text afresh, because rounding has to start from all the digits written
    // and not from an already rounded value.
    const TReading reading = ReadText(x.text);
    if (reading.kind == TReading::TKind::ParseError) {
        Check(t.kind == TThrown::TKind::Parse, Thrown(t) + " instead of ParseError");
        return std::nullopt;
    }
    if (reading.kind == TReading::TKind::RangeError) {
        Check(t.kind == TThrown::TKind::Range && t.what == kExponentRange,
              Thrown(t) + " instead of RangeError");
        return std::nullopt;
    }
    // Text errors are judged ahead of the digit count, so a refused count is expected to show only
    // for a text that reads as a number.
    if (!ValidPrecision(digits)) {
        CheckPrecisionThrown(digits, t, "the result");
        // A Precision scope refuses the same count and leaves the thread's precision.
        const TThrown scope = Run([&] { const Precision refused(digits); });
        CheckPrecisionThrown(digits, scope, "Precision(" + std::to_string(digits) + ")");
        // No scope is open at this point, so the precision in force must be the default.
        Check(precision() == kDefaultDecimalPrecision, "a refused Precision scope changed the precision");
        return std::nullopt;
    }
    // Rounding can carry into a new leading digit: 9.99 to two digits is 10, one exponent higher.
    // At the top of the exponent range that carry no longer fits, and a RangeError is expected.
    const std::optional<TValue> v =
        CheckExact(InRangeOrNothing(RoundToDigits(reading.value, digits, RoundingMode::HalfAwayFromZero)),
                   std::string(kExponentRange), t, r, "the result");
    if (!v) return std::nullopt;
    return FromResult(*r, *v);
}

std::optional<TOperand> RunRounding(const TStep& s, const TOperand& x, int32_t p) {
    // Both functions share this path. The parameter is a count of significant digits for one and
    // of places after the point for the other.
    const bool toDigits = s.op == kRoundToDigits;
    const RoundingMode mode = ModeOf(s.form);
    const int32_t n = Parameter(s, x.v);
    gContext = std::string(kOpNames[s.op]) + "(" + ScientificText(x.v) + ", " + std::to_string(n) +
               ", mode " + std::to_string(static_cast<int>(mode)) + ") at precision " + std::to_string(p);
    const Decimal a(x.d);
    const TSnapshot sa = Snap(a);
    std::optional<Decimal> r;
    const TThrown t = Run([&] {
        // Not rounded again to the thread's precision.
        const Precision scope(p);
        r.emplace(toDigits ? round_to_digits(a, n, mode) : round_to_places(a, n, mode));
    });
    CheckUnchanged(a, sa, "x");
    // Only a digit count has limits. A count of places may be any int32, negative ones included,
    // so those all go on to the comparison.
    if (toDigits && !ValidPrecision(n)) {
        CheckPrecisionThrown(n, t, "the result");
        return std::nullopt;
    }
    const TValue exact = toDigits ? RoundToDigits(x.v, n, mode) : RoundToPlaces(x.v, n, mode);
    const std::optional<TValue> v =
        CheckExact(InRangeOrNothing(exact), std::string(kExponentRange), t, r, "the result");
    if (!v) return std::nullopt;
    return FromResult(*r, *v);
}

void RunToString(const TStep& s, const TOperand& x) {
    const TViewFormat format = (s.form & 1) != 0 ? TViewFormat::Scientific : TViewFormat::Normal;
    // The second form bit chooses a parameter from the whole int32 range, refused values included;
    // without it the count is 0 .. 69.
    const int32_t digits = (s.form & 2) != 0 ? Parameter(s, x.v) : static_cast<int32_t>(s.raw % 70);
    gContext = "to_string(" + ScientificText(x.v) + ", " + std::to_string(static_cast<int>(format)) + ", " +
               std::to_string(digits) + ")";
    std::string text;
    const TSnapshot before = Snap(x.d);
    const TThrown t = Run([&] { text = x.d.to_string(format, digits); });
    CheckUnchanged(x.d, before, "x");
    // Zero is allowed here and asks for every digit, which is why ValidPrecision is not used.
    if (digits < 0 || digits > kMaxPrecisionDigits) {
        Check(t.kind == TThrown::TKind::Range && (t.what == kPrecisionLow || t.what == kPrecisionHigh),
              Thrown(t) + " for digits " + std::to_string(digits));
        return;
    }
    const TValue shown = digits == 0 ? x.v : RoundToDigits(x.v, digits, RoundingMode::HalfAwayFromZero);
    // The number itself is in range; only the carry from rounding it for display can push it out.
    if (!InRange(shown)) {
        Check(t.kind == TThrown::TKind::Range && t.what == kExponentRange,
              Thrown(t) + " for a carry out of range");
        return;
    }
    Check(t.kind == TThrown::TKind::None, Thrown(t));
    const std::string want = format == TViewFormat::Scientific ? ScientificText(shown) : NormalText(shown);
    Check(text == want, "\"" + text + "\", not \"" + want + "\"");
    // The text is read back twice, by the model and then by the constructor, and compared with the
    // rounded value, not with x.
    const TReading back = ReadText(text);
    Check(back.kind == TReading::TKind::Number && back.value == shown,
          "the text does not read back to what it shows");
    Check(Decimal(text) == Decimal(ExactText(shown)), "Decimal(text) is not the value shown");
}

void RunToDouble(const TOperand& x) {
    gContext = "to_double(" + ScientificText(x.v) + ")";
    const double got = x.d.to_double();
    // The C library reads decimal text to the nearest double, ties to even.
    const double want = std::strtod(ExactText(x.v).c_str(), nullptr);
    // Compared by bits, so that -0.0 and 0.0, which are equal under ==, count as different.
    Check(std::bit_cast<uint64_t>(got) == std::bit_cast<uint64_t>(want),
          "got " + std::to_string(got) + ", want " + std::to_string(want));
}

void RunToInt64(const TOperand& x) {
    gContext = "to_int64(" + ScientificText(x.v) + ")";
    int64_t got = 0;
    const TThrown t = Run([&] { got = x.d.to_int64(); });
    std::optional<int64_t> want;
    // An exponent of 0 or less means |x| < 1, which is cut to 0 whatever the sign.
    if (x.v.IsZero() || x.v.exponent <= 0) {
        want = 0;
    } else if (x.v.exponent <= 19) {
        // The first exponent digits are the whole part and the rest is cut off: 12.7 is 0.127 *
        // 10^2 and gives "12". A number with fewer digits is filled with zeros: 1200 is 0.12 *
        // 10^4, so "12" becomes "1200".
        std::string whole = x.v.digits.substr(0, static_cast<size_t>(std::min<int64_t>(x.v.exponent, 19)));
        whole.resize(static_cast<size_t>(x.v.exponent), '0');
        // At most 19 digits, so at most 9999999999999999999, which still fits in 64 unsigned bits;
        // stoull cannot overflow.
        const unsigned __int128 magnitude = std::stoull(whole);
        // The negative side reaches one further: 9223372036854775808 is accepted with a minus sign
        // and refused without.
        const unsigned __int128 limit =
            static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max()) + (x.v.sign < 0 ? 1 : 0);
        if (magnitude <= limit) {
            // Negated in 128 bits, because the magnitude of the smallest int64 has no positive
            // int64 counterpart.
            want = x.v.sign < 0 ? static_cast<int64_t>(-static_cast<__int128>(magnitude))
                                : static_cast<int64_t>(magnitude);
        }
    }
    // want is still empty for an exponent above 19 and for a magnitude over the limit; both must
    // be refused.
    if (!want) {
        Check(t.kind == TThrown::TKind::Range && t.what == kInt64Range, Thrown(t) + " beyond int64");
        return;
    }
    Check(t.kind == TThrown::TKind::None && got == *want,
          Thrown(t) + ", got " + std::to_string(got) + ", want " + std::to_string(*want));
}

void RunCompare(const TStep& s, const TOperand& x, const TOperand& y) {
    const bool aliased = (s.form & 1) != 0;
    // An odd form compares x with itself, the same object on both sides.
    const TOperand& other = aliased ? x : y;
    gContext = "compare(" + ScientificText(x.v) + ", " + ScientificText(other.v) + ")";
    const int want = Compare(x.v, other.v);
    const int c = x.d.compare(other.d);
    Check(c == want, "compare gave " + std::to_string(c));
    // Swapping the operands must flip the sign and leave 0 as 0.
    Check(other.d.compare(x.d) == -want, "the reverse comparison");
    Check((x.d == other.d) == (want == 0) && (x.d < other.d) == (want < 0) && (x.d > other.d) == (want > 0) &&
              ((x.d <=> other.d) == 0) == (want == 0),
          "the comparison operators");
    // Equal values may be held with different trailing zeros, and a hash table needs the same hash
    // for them all the same.
    if (want == 0)
        Check(std::hash<Decimal>{}(x.d) == std::hash<Decimal>{}(other.d), "equal values hash differently");
}

std::optional<TOperand> RunNegateOrAbs(const TStep& s, const TOperand& x) {
    gContext =
        std::string(kOpNames[s.op]) + "(" + ScientificText(x.v) + "), form " + std::to_string(s.form % 3);
    Decimal a(x.d);
    const TSnapshot sa = Snap(a);
    Decimal r;
    // Starts as x with all its digits, and only the sign is changed below: none of these forms may
    // round to the thread's precision.
    TValue want = x.v;
    if (s.op == kAbs) {
        r = abs(a);
        // A zero keeps sign 0.
        want.sign = want.sign < 0 ? 1 : want.sign;
        CheckUnchanged(a, sa, "x");
    } else if (s.form % 3 == 0) {
        r = -a;
        want = Negated(want);
        CheckUnchanged(a, sa, "x");
    } else if (s.form % 3 == 1) {
        // a is not checked afterwards, since the rvalue form may take over its digits.
        r = -std::move(a);
        want = Negated(want);
    } else {
        // Unary plus, so want stays as x.
        r = +a;
        CheckUnchanged(a, sa, "x");
    }
    const TValue v = CheckDecimal(r, "the result");
    Check(v == want, ScientificText(v) + ", not " + ScientificText(want));
    return FromResult(r, v);
}

std::optional<TOperand> RunIntegers(const TStep& s) {
    // The product wraps modulo 2^64 and spreads the four bytes over all 64 bits.
    const uint64_t spread = static_cast<uint64_t>(s.raw) * 0x9E3779B97F4A7C15ULL;
    // The shift of 0 .. 63 gives numbers of every length, and being arithmetic it keeps the sign,
    // so negative ones occur too.
    int64_t v = static_cast<int64_t>(spread) >> (s.raw & 63);
    switch (s.form % 4) {
        case 1:
            // The value whose magnitude does not fit in int64, where a constructor that simply
            // negates would overflow.
            v = std::numeric_limits<int64_t>::min();
            break;
        case 2:
            v = std::numeric_limits<int64_t>::max();
            break;
        case 3:
            v = static_cast<int32_t>(s.raw);
            break;
        default:
            break;
    }
    // The top six bits of raw, 0 .. 63, so the shift stays below the width of the type.
    const uint64_t u = spread >> (s.raw >> 26);
    gContext = "integers " + std::to_string(v) + " and " + std::to_string(u);
    // The casts pick one constructor each: long long, unsigned long long, int and unsigned.
    const Decimal a(static_cast<long long>(v));
    const Decimal b(static_cast<unsigned long long>(u));
    const Decimal c(static_cast<int>(static_cast<int32_t>(s.raw)));
    const Decimal d(static_cast<unsigned>(s.raw));
    Check(a.to_string() == std::to_string(v) && a.to_int64() == v, "long long: " + a.to_string());
    // Not taken through to_int64 as the signed one is, because u may be larger than int64 holds.
    Check(b.to_string() == std::to_string(u), "unsigned long long: " + b.to_string());
    Check(c.to_string() == std::to_string(static_cast<int32_t>(s.raw)), "int: " + c.to_string());
    Check(d.to_string() == std::to_string(s.raw), "unsigned: " + d.to_string());
    for (const Decimal* e : {&a, &b, &c, &d}) CheckDecimal(*e, "an integer");
    return FromResult(a, ValueOf(a));
}

void RunMoveAndCopy(const TOperand& x, const TOperand& y) {
    gContext = "move and copy of " + ScientificText(x.v) + " and " + ScientificText(y.v);
    Decimal a(x.d), b(y.d);
    Decimal c(std::move(a));
    Check(ValueOf(c) == x.v, "the move constructor's target");
    // The moved-from object must be a zero that passes all the checks, not merely something that
    // can be destroyed.
    Check(a.is_zero() && CheckDecimal(a, "the moved-from").IsZero(),
          "the move constructor leaves its source zero");  // NOLINT
    c = std::move(b);
    // By now c held x, so after the move assignment c has y and b has x: the two are exchanged,
    // not one emptied.
    Check(ValueOf(c) == y.v && ValueOf(b) == x.v, "move assignment swaps");  // NOLINT
    Decimal e(42);
    e = c;
    // Every engine field is compared, so a copy that only kept the value would fail.
    Check(Snap(e) == Snap(c), "copy assignment");
    const Decimal& same = e;
    // Assigns e to itself through a reference; copying over its own limbs must not lose them.
    e = same;
    Check(ValueOf(e) == y.v, "self assignment");
    CheckDecimal(b, "the swapped");
}

std::optional<TOperand> RunStep(const TStep& s, const TOperand& x, const TOperand& y, int32_t p,
                                int32_t explicitP) {
    // An empty return, from a check without a Decimal result or from an expected error, leaves X
    // as it is for the next step.
    switch (s.op) {
        case kRoundedText:
            return RunRoundedText(x, (s.form & 1) != 0 ? explicitP : Parameter(s, x.v));
        case kAdd:
        case kSubtract:
        case kMultiply:
        case kDivide:
            return RunOperator(s, x, y, p);
        case kNegate:
        case kAbs:
            return RunNegateOrAbs(s, x);
        case kCompare:
            RunCompare(s, x, y);
            return std::nullopt;
        case kSqrt:
        case kRoot:
        case kPowInt:
        case kPow:
        case kExp:
        case kLog:
        case kLog10:
        case kPi:
            return RunFunction(s, x, y, p, explicitP);
        case kRoundToDigits:
        case kRoundToPlaces:
            return RunRounding(s, x, p);
        case kToString:
            RunToString(s, x);
            return std::nullopt;
        case kToDouble:
            RunToDouble(x);
            return std::nullopt;
        case kToInt64:
            RunToInt64(x);
            return std::nullopt;
        case kStreamText: {
            static const char* const kPrefixes[] = {"", " ", "\n\t "};
            static const char* const kSuffixes[] = {"", " rest", ",", ";5"};
            gContext = ">>";
            // The form selects both parts independently: form 5 takes prefix 5 % 3 = 2 and suffix
            // 5 / 3 = 1, so "\n\t " before the text and " rest" after it.
            CheckStream(x.text, ReadText(x.text), kPrefixes[s.form % 3], kSuffixes[(s.form / 3) % 4]);
            return std::nullopt;
        }
        case kIntegers:
            return RunIntegers(s);
        default:
            RunMoveAndCopy(x, y);
            return std::nullopt;
    }
}

// These get the lower precision bound. The square root and the integer power are not among them
// and run up to kMaxPrecisionCheap.
bool Costly(uint8_t op) {
    return op == kRoot || op == kPow || op == kExp || op == kLog || op == kLog10 || op == kPi;
}

}  // namespace
}  // namespace zorvan::fuzz

// Runs one input. Bytes are taken in a fixed order, the first step, the precision, both texts and
// the remaining steps, so changing that order changes the meaning of stored inputs. X is then
// carried from step to step while Y stays the same, and what outlives the steps is checked at the
// end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvan;
    using namespace zorvan::fuzz;
    StartEngineOnce();
    TByteReader in(data, size);
    std::vector<TStep> steps{ReadStep(in)};
    const uint8_t low = in.Byte();
    const uint8_t high = in.Byte();
    // For example, a low byte of 200 gives 1 + 20 = 21 digits.
    int32_t p = 1 + low % 60;
    int32_t explicitP = p;
    if ((high & 0x80) != 0) {
        // The seven low bits of high and all of low form one number: 0x81 and 0x90 give 400, and 1
        // + 400 % 400 is precision 1.
        p = explicitP = 1 + (((high & 0x7f) << 8) | low) % kMaxPrecisionCheap;
    } else if ((high & 0x40) != 0) {
        static const int32_t kRefused[] = {0, -1, std::numeric_limits<int32_t>::min(), kMaxPrecision + 1,
                                           std::numeric_limits<int32_t>::max()};
        // Only the explicit count is refused. p stays within 1 .. 60, so operations without a
        // digits argument still run.
        explicitP = kRefused[low % 5];
    }
    const std::string xText = in.Text(kMaxOperand, 0);
    const std::string yText = in.Text(kMaxOperand, 0);
    // Seven bytes make a whole step, so a shorter rest of the input is ignored.
    while (steps.size() < static_cast<size_t>(kMaxSteps) && in.Remaining() >= 7)
        steps.push_back(ReadStep(in));
    // Must come before the loop below, which uses op for the cost bound and as an index into
    // kOpNames.
    for (TStep& s : steps) s.op %= kOpCount;

    // Done before the first Decimal is made, so that the check at the end sees the messages of
    // this input alone.
    ClearMessages();
    TOperand x = MakeOperand(xText, "X");
    const TOperand y = MakeOperand(yText, "Y");
    for (const TStep& s : steps) {
        const bool costly = Costly(s.op);
        // Folds instead of cutting: a costly step at 250 runs with 1 + 249 % 200 = 50 digits, so
        // the larger counts do not all end up at the bound.
        const auto bound = [costly](int32_t q) {
            return costly && q > kMaxPrecisionCostly ? 1 + (q - 1) % kMaxPrecisionCostly : q;
        };
        // A refused explicit count is passed on unchanged; folding it could turn it into a valid
        // one and skip the refusal being tested.
        std::optional<TOperand> r =
            RunStep(s, x, y, bound(p), ValidPrecision(explicitP) ? bound(explicitP) : explicitP);
        if (r) x = std::move(*r);
    }
    gContext = "after the steps";
    // Errors are to arrive as exceptions, so nothing may have been sent to the message handler,
    // even by steps that threw.
    Check(Messages().empty(),
          "a message reached the caller's handler: " + (Messages().empty() ? "" : Messages()[0]));
    // Every Precision scope has ended by now, including those left by an exception.
    Check(precision() == kDefaultDecimalPrecision, "the thread's precision was not put back");
    Check(ScratchPadsInUse() == 0, "a scratch pad was not given back");
    // These constants outlive a single input, so one damaged here would spoil later results far
    // from the cause.
    for (TZorvan* constant : {&CachedLn2(), &CachedLn10(), &CachedInvLn10(), &CachedPi()}) {
        Check(constant->CheckInvariants(), "a cached constant left normal form");
    }
    return 0;
}
