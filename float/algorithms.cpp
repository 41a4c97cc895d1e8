// Each thread's choice between fast paths and reference algorithms.
#include "float/algorithms.h"

namespace zorvan {
namespace {

TAlgorithms& Choice() {
    thread_local TAlgorithms choice = TAlgorithms::Fast;
    return choice;
}

}  // namespace

TAlgorithms AlgorithmChoice() { return Choice(); }
void SetAlgorithmChoice(TAlgorithms choice) { Choice() = choice; }

}  // namespace zorvan
