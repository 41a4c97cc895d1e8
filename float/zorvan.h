// TZorvan: decimal floating-point number of unlimited size, declared here, defined across float/.
//
// Representation:
//   Mantissa   a TFloatInt in normal form; its digits d1..dn (n = DigitCount, no leading zero)
//              and its Sign. Trailing zero digits are allowed and do not change the value.
//   Exponent   signed 32-bit: value = Sign * 0.d1d2...dn * 10^Exponent, i.e. Exponent is the
//              position of the leading digit relative to the decimal point. A zero's Exponent
//              varies (0 for a new number, 1 after AssignZero, -f after a cancelling sum).
//   SigDigits  unsigned 16-bit: the digits the number is meant to carry (16 for a new number).
//              It governs display, rounding defaults and how much a product keeps; it does not
//              bound the mantissa. A precision stored in it keeps only its low 16 bits.
// Every operation works in place on the receiver and leaves its argument's value unchanged
// (an argument's mantissa may gain trailing zeros). Every exponent is computed in 64 bits; an
// operation whose result exponent would leave the 32-bit range shows "Exponent out of range" and
// leaves the receiver unchanged. Engine messages go through ShowMessage (platform/message_box.h).
// The engine is single-threaded; the first TZorvan, or any operation after a stop, starts it (float/engine.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "float/floatint.h"

namespace zorvan {

enum class TViewFormat : int32_t { Normal = 0, Scientific = 1 };

class TZorvan {
public:
    TFloatInt Mantissa;
    uint16_t SigDigits = 16;
    int32_t Exponent = 0;

    // ---- Number model and conversions (float/model.cpp) ----
    TZorvan();                                  // value 0, SigDigits 16, Exponent 0
    explicit TZorvan(uint16_t sigDigits);       // value 0 with the given SigDigits
    ~TZorvan() = default;
    TZorvan(const TZorvan&) = default;
    TZorvan& operator=(const TZorvan&) = default;

    void SetSigDigits(uint16_t sigDigits) { SigDigits = sigDigits; }
    void Assign(const TZorvan& x);                       // digits, Exponent and SigDigits of x
    void Assign(const TZorvan& x, uint16_t sigDigits);   // digits and Exponent of x
    void Assign(int64_t v);                              // Exponent = DigitCount (0 for 0)
    void Assign(int64_t v, uint16_t sigDigits);
    void Assign(int v) { Assign(static_cast<int64_t>(v)); }
    void Assign(int v, uint16_t sigDigits) { Assign(static_cast<int64_t>(v), sigDigits); }

    void AssignZero();   // mantissa 0, Exponent 1
    void AssignHalf();   // mantissa 5, Exponent 0
    void AssignOne();    // mantissa 1, Exponent 1
    void AssignTwo();
    void AssignThree();
    void AssignFour();

    bool IsZero() const;
    int32_t GetBasePower() const;
    // IntDigits := max(Exponent, 0); FracDigits := DigitCount - Exponent (mantissa digits after
    // the point, negative when the last digit stands left of it).
    void GetDigitSplit(int32_t& intDigits, int32_t& fracDigits) const;
    void ShiftLeftBase(int32_t n);    // appends n zero limbs; value unchanged; n < 0: right
    void ShiftRightBase(int32_t n);   // drops n limbs (truncates); all limbs: AssignZero
    // v := the value from the leading limbs; false with a message (v = 0) when |Exponent| > 4932.
    bool ConvertToExtended(long double& v) const;

    // True when the representation keeps the invariants at the top of this file.
    bool CheckInvariants() const;

    // ---- Text forms (float/text.cpp) ----
    // Reads s (see the grammar there); on a complaint shows its message, keeps what was read
    // before it and returns false. Throws EConvertError for an unreadable exponent text.
    bool ParseNumber(std::string_view s);
    void Assign(std::string_view s);
    void Assign(std::string_view s, uint16_t sigDigits);
    void Assign(const char* s) { Assign(std::string_view(s)); }
    void Assign(const char* s, uint16_t sigDigits) { Assign(std::string_view(s), sigDigits); }
    void Assign(const std::string& s) { Assign(std::string_view(s)); }
    void Assign(const std::string& s, uint16_t sigDigits) { Assign(std::string_view(s), sigDigits); }
    // Via 18-digit scientific text.
    void Assign(long double v);
    std::string ConvertToString(TViewFormat format) const;
    std::string ConvertToString(int32_t format) const;   // 1: Scientific, else Normal

    // ---- Addition and comparison (float/add.cpp) ----
    void Add(const TZorvan& x);
    void Subtract(const TZorvan& x);
    void ChangeSign();
    int32_t Compare(const TZorvan& y) const;

    // ---- Rounding (float/round.cpp) ----
    void RoundToPrec(int32_t n);
    void RoundToPrec();
    void Trunc(int32_t a);
    void Floor(int32_t a);
    void Ceiling(int32_t a);
    void Round(int32_t a);
    void IncLastDigit();

    // ---- Products and quotients (float/multiply.cpp, float/reciprocal.cpp) ----
    void Multiply(const TZorvan& x);
    void Multiply(const TZorvan& x, int32_t p);
    void MultiplyExact(const TZorvan& x);
    void Square(int32_t p);
    void SquareExact();
    void Reciprocal(int32_t p);
    void Divide(const TZorvan& x, int32_t p);

    // ---- Integer powers and roots (float/powers.cpp, float/roots.cpp) ----
    void IntPower(int32_t n, int32_t p);
    void Sqrt(int32_t p);
    void NRoot(int32_t n, int32_t p);
    void StripTrailingZeros();

    // ---- Exponential and the constant cache (float/exp.cpp, float/cache.cpp) ----
    void Exp(int32_t p);
    void ComputeLogConstants(int32_t n);
    void AGMRatio(const TZorvan& a0, const TZorvan& b0, int32_t n);
    void ExpSeries(int32_t p);
    bool ConvertToInt64(int64_t& v) const;

    // ---- Pi (float/pi.cpp) ----
    void Pi(int32_t n);
    void GetPi(int32_t n);
    void ComputePi(int32_t m);

    // ---- Logarithms and real powers (float/log.cpp) ----
    void Log(int32_t p);
    void Log10(int32_t p);
    void Power(const TZorvan& y, int32_t p);
    void LogOnePlusSeries(int32_t n);
    void LogNewton(int32_t n);
    void LogCore(int32_t n);
};

}  // namespace zorvan
