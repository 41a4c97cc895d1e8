// zorvan-batch: the test bench without a window, one JSON line in and one out per run.
#include <unistd.h>

#include <iostream>

#include "bench/batch.h"
#include "float/engine.h"

int main() {
    std::ios::sync_with_stdio(false);
    zorvan::ZorvanEngineStart();
    const int status = zorvan::RunBatch(STDIN_FILENO, std::cout);
    zorvan::ZorvanEngineStop();
    if (status != 0) std::cerr << "zorvan-batch: cannot read standard input\n";
    return status;
}
