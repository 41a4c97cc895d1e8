// zorvan-batch: the test bench without a window, one JSON line in and one out per run.
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "bench/batch.h"
#include "float/engine.h"

int main() {
    std::ios::sync_with_stdio(false);
    // A reader that goes away is a write error like any other, reported below, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    zorvan::ZorvanEngineStart();
    const int status = zorvan::RunBatch(STDIN_FILENO, std::cout);
    zorvan::ZorvanEngineStop();
    if (status == zorvan::kBatchExitReadFailed) std::cerr << "zorvan-batch: cannot read standard input\n";
    if (status == zorvan::kBatchExitWriteFailed) std::cerr << "zorvan-batch: cannot write standard output\n";
    return status;
}
