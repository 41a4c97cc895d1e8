// The switch between the fast paths of the float engine and the reference algorithms beside them.
//
// A fast path (a Newton iteration at doubling precision, a divide-and-conquer step, ...) and its
// reference algorithm show the same: both display texts and SigDigits, on every input, and where
// the operation rounds, the same rounded digits. What is not shown may differ: sums, products and
// quotients leave the very same limbs, but exp, the logarithms, the roots and the powers may leave
// other digits below the shown ones where they cut, and other trailing zeros where they round.
// One shown difference: Pi(n) served from a cache filled by the reference's ComputePi, where pi's
// digits after the n-th lie within a few units of that slot's last digit of a tie (after 761 digits
// pi reads ...072113 49999998...), may show a wrong last digit; from the fast slot, right to 7
// digits more, it shows pi correctly rounded. The reference algorithms stay callable through this
// switch, so that tests and benchmarks can run both on the same operands.
#pragma once

namespace zorvan {

enum class TAlgorithms { Fast, Reference };

// The calling thread's choice: Fast unless a test or benchmark chose the reference algorithms there.
TAlgorithms AlgorithmChoice();
void SetAlgorithmChoice(TAlgorithms choice);

// Sets the choice for a scope and puts back the previous one after it.
class TAlgorithmScope {
public:
    explicit TAlgorithmScope(TAlgorithms choice) : previous_(AlgorithmChoice()) { SetAlgorithmChoice(choice); }
    ~TAlgorithmScope() { SetAlgorithmChoice(previous_); }
    TAlgorithmScope(const TAlgorithmScope&) = delete;
    TAlgorithmScope& operator=(const TAlgorithmScope&) = delete;

private:
    TAlgorithms previous_;
};

}  // namespace zorvan
