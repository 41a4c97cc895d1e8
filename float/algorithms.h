// The switch between the fast paths of the float engine and the reference algorithms beside them.
//
// Every fast path (a Newton iteration at doubling precision, a divide-and-conquer step, ...) shows
// exactly what its reference algorithm shows: the same display texts on every input, and where the
// operation rounds, the same correctly rounded mantissa. The reference algorithms stay callable
// through this switch, so that tests and benchmarks can run both on the same operands.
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
