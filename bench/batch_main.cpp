// zorvan-batch: the test bench without a window, one JSON line in and one out per run.
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <string_view>

#include "bench/batch.h"
#include "float/engine.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "--version")) {
        std::cout << zorvan::BatchUsage() << std::flush;
        return std::cout ? zorvan::kBatchExitOk : zorvan::kBatchExitWriteFailed;
    }
    if (argc > 1) {
        // Waiting for input that the caller does not mean to give would look like a hang.
        if (argc == 2) {
            std::cerr << "zorvan-batch: unknown argument '" << argv[1] << "'\n";
        } else {
            std::cerr << "zorvan-batch: too many arguments\n";
        }
        std::cerr << zorvan::BatchUsage();
        return zorvan::kBatchExitUsage;
    }
    // A reader that goes away is a write error like any other, reported below, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
    zorvan::ZorvanEngineStart();
    const int status = zorvan::RunBatch(STDIN_FILENO, std::cout);
    zorvan::ZorvanEngineStop();
    if (status == zorvan::kBatchExitReadFailed) std::cerr << "zorvan-batch: cannot read standard input\n";
    if (status == zorvan::kBatchExitWriteFailed) std::cerr << "zorvan-batch: cannot write standard output\n";
    return status;
}
