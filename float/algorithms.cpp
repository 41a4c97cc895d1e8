// The engine-wide choice between fast paths and reference algorithms.
#include "float/algorithms.h"

namespace zorvan {
namespace {

TAlgorithms& Choice() {
    static TAlgorithms choice = TAlgorithms::Fast;
    return choice;
}

}  // namespace

TAlgorithms AlgorithmChoice() { return Choice(); }
void SetAlgorithmChoice(TAlgorithms choice) { Choice() = choice; }

}  // namespace zorvan
