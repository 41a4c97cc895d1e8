// The main() of every benchmark program: '.' and ',' as separators, the engine started for the
// whole run (integer engine, base 1000000, constant cache), Google Benchmark's runs, engine stop.
#include <benchmark/benchmark.h>

#include "float/engine.h"
#include "platform/regional.h"

int main(int argc, char** argv) {
    zorvan::SetRegionalSeparators('.', ',');
    zorvan::ZorvanEngineStart();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    zorvan::ZorvanEngineStop();
    return 0;
}
