// TInteger: signed integer of unlimited size in power-of-ten limbs, with each thread's base and pool.
//
// Representation (the float engine reads and writes these fields directly):
//   Sign     -1, 0 or +1.
//   fDigits  limbs, least significant first; value = Sign * sum(fDigits[i] * Base^i).
//   Base     this integer's limb base, a power of ten from 10 to 1000000, fixed at creation and
//            reset to BaseVal only by assignment from a signed 64-bit value.
// Normal form: at least one limb; every limb in 0 .. Base-1; non-zero top limb unless the value
// is zero; zero is exactly one limb 0 with Sign 0, and Sign is 0 only for zero. Every operation
// leaves a normal-form result from normal-form inputs, except the raw mutators SetDigitLength and
// SetSign. CheckInvariants() tests all of it.
//
// Engine state (one per thread, started in each thread explicitly by IntegerEngineStart or on first
// use there, freed when the thread ends): BaseVal, BaseDigits and the scratch-pad pool. Pads are
// taken and given back strictly last taken, first given back; TScratchPad does both for a scope.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "integer/digit_count.h"
#include "integer/limb_vector.h"

namespace zorvan {

using TDigits = TLimbVector;

class TInteger {
public:
    int32_t Sign = 0;
    TDigits fDigits;
    int32_t Base;

    // Create: Base = BaseVal, value 0.
    TInteger();
    // Create(v): Base = BaseVal, value v (every value, -2^63 included).
    explicit TInteger(int64_t v);

    // Copy of x's value in the receiver's own Base (re-split through text when the bases
    // differ). Assigning an integer to itself leaves it unchanged.
    void Assign(const TInteger& x);
    // Base := BaseVal, value v. -2^63 is accepted: its magnitude is taken as unsigned.
    void Assign(int64_t v);
    // One limb when |v| < Base, otherwise Assign(v).
    void AssignSmall(int64_t v);
    // The number formed by all digits of s in order; a '-' anywhere makes it negative; every
    // other character is skipped. Keeps the receiver's Base. Never fails.
    void Assign(std::string_view s);
    void AssignZero();  // one limb 0, Sign 0, Base unchanged
    void AssignOne();   // one limb 1, Sign +1, Base unchanged

    bool IsZero() const { return Sign == 0; }
    void SetSign(int32_t n) { Sign = n > 0 ? 1 : (n < 0 ? -1 : 0); }
    int32_t GetBase() const { return Base; }
    // Decimal digits per limb of this integer's own Base.
    int32_t GetBasePower() const;
    // Decimal digits of the magnitude: GetBasePower() * (limbs - 1) + digits of the top limb
    // (a top limb 0 adds nothing), so zero gives 0.
    int32_t DigitCount() const;
    // Exactly n limbs: cuts high limbs or appends zero limbs. No trim, Sign untouched.
    void SetDigitLength(int32_t n);
    // Restores normal form: drops zero limbs at the top, gives zero Sign 0. A nonzero top limb
    // leaves nothing to do, so only the other case leaves the header.
    void Trim() {
        if (fDigits.empty() || fDigits.back() == 0) TrimZeroTop();
    }
    // Trim for an empty integer or one with a zero top limb.
    void TrimZeroTop();

    // Decimal text ("0" for zero, '-' in front when negative); with separators the regional
    // thousands separator splits the digits into groups of three from the right. Trims first.
    std::string ConvertToDecimalString(bool withSeparators);

    // Receiver := receiver + x. x may be the receiver itself.
    void Add(const TInteger& x);
    // |receiver| := |receiver| + |x|; Sign stays (a zero result gets 0).
    void AbsAdd(const TInteger& x);
    // The smaller magnitude is taken from the larger; the result has the larger one's Sign.
    // Shows "Subtract error" when an operand breaks normal form and a borrow finds no limb.
    void AbsSubtract(const TInteger& x);
    // +1, 0, -1 comparing magnitudes only; operands in normal form.
    int32_t AbsCompare(const TInteger& x) const;

    // Receiver := receiver * x. x may be the receiver itself.
    void Multiply(const TInteger& x);
    // Multiply(x) formed in `product`, a scratch pad the caller holds (not x, not the receiver):
    // the receiver takes the product's limbs and the pad goes on holding the old ones.
    void Multiply(const TInteger& x, TInteger& product);
    // When the receiver's limbs fit inline but sit in a heap buffer, as after Multiply(x, pad) on
    // short factors: they go back inside the receiver and the heap buffer to `pad` (which must be
    // inline), so that neither allocates again. Otherwise nothing changes.
    void ReturnStorage(TInteger& pad) noexcept;
    // Receiver := receiver * v, every value of v including -2^63.
    void Multiply(int64_t v);
    // Receiver := receiver^2 (Sign +1, or 0 for zero).
    void Square();
    // Receiver := receiver^n; n = 0 gives 1, n < 0 gives 0. Calls ProcessMessages once per squaring.
    void Power(int64_t n);

    // True when the representation is in normal form (see the top of this file) with a Base that
    // is a power of ten from 10 to 1000000. It does not ask for Base = BaseVal: an integer made
    // before a base change keeps its own (Assign re-splits it); the operations check that.
    bool CheckInvariants() const;
};

// The calling thread's integer state.
int32_t BaseVal();
int32_t BaseDigits();

// Sets BaseVal and BaseDigits from `size` (clamped to 10 .. 1000000; a size between two powers of
// ten gives the power whose loop count it reaches) and rebuilds the pool with 20 free pads. Shows
// the base-change warning first when pads are in use.
void SetBaseVal(int32_t size);

// The next free pad holding a copy of x, the value v, or 0. The pool grows by one pad when all are
// in use. Must be paired with ReleaseScratchPad in reverse order of taking.
TInteger& GetNextScratchPad(const TInteger& x);
TInteger& GetNextScratchPad(int64_t v);
TInteger& GetNextScratchPad();
// Gives back the most recently taken pad, which `pad` must be: any other pad stops the program
// with "Zorvan: scratch pad released out of order" on stderr (in every build). With no pad in use
// (after SetBaseVal or IntegerEngineStop destroyed the pool, or before the engine started) it
// does nothing, so a guard that outlives the pool it took from is harmless as long as no pad of
// the new pool is in use when it gives back.
void ReleaseScratchPad(TInteger& pad);

// True when x's limbs are in the engine's current base. Add, AbsAdd, AbsSubtract, AbsCompare,
// Multiply, Square and Power need it of the receiver and the argument (their pads are in
// BaseVal, and limbs of two bases combine into a wrong value); assertion builds check it.
inline bool HasEngineBase(const TInteger& x) { return x.Base == BaseVal(); }

// Pool inspection, for tests and invariant checks.
int32_t ScratchPadsInUse();
int32_t ScratchPadCount();

// Start-up of the calling thread's integer engine: SetBaseVal(100000), a pool of 20 pads. Called
// before any integer exists there; first use of BaseVal in a thread starts it too. Shut-down
// discards the thread's pool; the thread's end frees it.
void IntegerEngineStart();
void IntegerEngineStop();
// True from a start (explicit or by first use) to the next stop; asking starts nothing.
bool IntegerEngineStarted();

// RAII pad: takes a pad on construction, gives it back on destruction. Scopes nest, so pads go
// back last taken, first given back, also when an exception unwinds.
class TScratchPad {
public:
    TScratchPad() : pad_(GetNextScratchPad()) {}
    explicit TScratchPad(const TInteger& x) : pad_(GetNextScratchPad(x)) {}
    explicit TScratchPad(int64_t v) : pad_(GetNextScratchPad(v)) {}
    ~TScratchPad() { ReleaseScratchPad(pad_); }
    TScratchPad(const TScratchPad&) = delete;
    TScratchPad& operator=(const TScratchPad&) = delete;
    TInteger& operator*() const { return pad_; }
    TInteger* operator->() const { return &pad_; }

private:
    TInteger& pad_;
};

// The text of the base-change warning (character 13 between its two lines).
inline constexpr std::string_view kBaseChangeWarning =
    "Warning - Base value changed,\rall scratchpad variables have been released";
inline constexpr std::string_view kSubtractErrorMessage = "Subtract error";

// Counted from the integer's own Base, which for Base = BaseVal is BaseDigits; reading it this way
// never starts the engine.
inline int32_t TInteger::GetBasePower() const { return BasePowerOf(Base); }

inline int32_t TInteger::DigitCount() const {
    if (fDigits.empty()) return 0;
    const int64_t limbs = static_cast<int64_t>(fDigits.size());
    const int64_t count = int64_t{GetBasePower()} * (limbs - 1) + DecimalDigitCount(fDigits.back());
    return count < INT32_MAX ? static_cast<int32_t>(count) : INT32_MAX;
}

// The reduction bound of the lazy-carry product and square: a running limb sum is reduced as soon
// as it reaches it.
inline constexpr int64_t kLazyCarryBound = int64_t{1} << 48;

}  // namespace zorvan
