// The headless front end: JSON lines in, one run each through the runner, JSON lines out.
//
// Input line:  {"op": 0..20, "x": "<text>", "y": "<text>", "digits": <integer>,
//               "decimal_separator": ".", "thousands_separator": ","}   (separators optional)
// Output line: {"x_normal", "x_scientific", "y_normal", "y_scientific", "result_normal",
//               "result_scientific": strings as the window shows them, "messages": the engine's
//               message texts in order, "error": null or the standard error box's text,
//               "allocated": the memory line's number, null while the line shows none}
// A line that cannot be read as such a request gives {"error": "..."} and changes nothing.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zorvan {

// The display fields of one window, carried from line to line as between presses of "Do it".
class TBatchSession {
public:
    TBatchSession();
    // Runs one input line and returns its output line (without the newline).
    std::string RunLine(std::string_view line);

    // The fields as the window shows them at creation.
    std::string XNormal = "xxx";
    std::string XScientific = "xxx";
    std::string YNormal = "xxx";
    std::string YScientific = "xxx";
    std::string ResultNormal;
    std::string ResultScientific;
    std::string AllocLine = "Allocated memory:";
    bool MoveEnabled = false;
};

// Reads lines from the file descriptor `input` until its end, writing one output line each to
// `out` (a last line without a newline counts). Returns the exit status: 0, or 1 when `input`
// cannot be read.
int RunBatch(int input, std::ostream& out);

}  // namespace zorvan
