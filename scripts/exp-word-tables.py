# Writes float/exp_word_tables.h: the word path's constants as 13 64-bit words, value * 2^828 floored (run from the repository root).
import mpmath
W = 13
mpmath.mp.prec = 1200
S = mpmath.mpf(2) ** (64 * W - 4)
def words(v):
    n = int(mpmath.floor(v * S))
    assert 0 <= n < 2 ** (64 * W)
    return [(n >> (64 * i)) & (2 ** 64 - 1) for i in range(W)]
def row(v):
    ws = words(v)
    return "{" + ",\n     ".join(", ".join("0x%016xULL" % w for w in ws[i:i + 4]) for i in range(0, W, 4)) + "}"
out = []
out.append("// The exponential's word path constants (float/exp_word.cpp): each value times 2^828, floored,")
out.append("// as 13 64-bit words, least significant first; written by scripts/exp-word-tables.py.")
out.append("#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace zorvan::exp_word {\n")
out.append("using TMasterWords = std::array<uint64_t, 13>;\n")
out.append("// ln 10.")
out.append("inline constexpr TMasterWords kLn10 = %s;" % row(mpmath.log(10)))
c = mpmath.mpf(144269504089) / 10 ** 11
out.append("// Where the reduction algorithm's power of two changes sign for a negative x (float/exp.cpp):")
out.append("// 0.1, 0.5 / 1.44269504089, ln 2 - 0.1 and ln 2.")
out.append("inline constexpr std::array<TMasterWords, 4> kSignBorders = {{")
for v in [mpmath.mpf(1) / 10, mpmath.mpf(1) / 2 / c, mpmath.log(2) - mpmath.mpf(1) / 10, mpmath.log(2)]:
    out.append("    %s," % row(v))
out.append("}};")
out.append("// e^(j / 32) for j = 0 .. 73 (73 / 32 < ln 10 < 74 / 32).")
out.append("inline constexpr std::array<TMasterWords, 74> kExpOfSteps = {{")
for j in range(74):
    out.append("    %s," % row(mpmath.exp(mpmath.mpf(j) / 32)))
out.append("}};")
out.append("// 1 / n! for n = 0 .. 63.")
out.append("inline constexpr std::array<TMasterWords, 64> kInverseFactorials = {{")
for n in range(64):
    out.append("    %s," % row(1 / mpmath.factorial(n)))
out.append("}};\n")
out.append("}  // namespace zorvan::exp_word")
open("float/exp_word_tables.h", "w").write("\n".join(out) + "\n")
# In the repository's one formatter version (scripts/format-check).
import subprocess
subprocess.run(["clang-format-14", "-i", "float/exp_word_tables.h"], check=True)
