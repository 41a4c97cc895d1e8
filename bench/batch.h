// The headless front end: JSON lines in, one run each through the runner, JSON lines out.
//
// Input line:  {"op": 0..20, "x": "<text>", "y": "<text>", "digits": <integer>,
//               "decimal_separator": ".", "thousands_separator": ","}   (separators optional)
// Output line: {"x_normal", "x_scientific", "y_normal", "y_scientific", "result_normal",
//               "result_scientific": strings as the window shows them, "messages": the engine's
//               message texts in order, "error": null or the standard error box's text,
//               "allocated": the memory line's number, null while the line shows none}
// A run ended by an error gives only the display fields it wrote, then "messages" and "error": the
// others keep their texts in the session for the next lines but are left out of its line.
// A line that cannot be read as such a request gives {"error": "..."} and changes nothing: not
// JSON (a NUL byte included), arrays and objects nested deeper than kMaxNestingDepth, a number
// beyond a double, a member that is none of the fields above (its name in the error), a missing or
// mistyped field, "op" outside 0..20, a separator pair that RegionalSeparatorsProblem refuses, a
// line longer than kMaxLineBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace zorvan {

// The longest line read, the newline not counted: a longer one gets an error without being parsed,
// and its bytes are skipped up to its newline without being held.
inline constexpr size_t kMaxLineBytes = size_t{64} << 20;  // 64 MiB

// The deepest nesting of arrays and objects a line may hold; the request object is level 1.
inline constexpr int32_t kMaxNestingDepth = 64;

// The answer to a line that ran out of memory outside its run (reading it, writing the answer):
// the error line of a line that changes nothing, with the run's text for exhausted memory.
inline constexpr std::string_view kOutOfMemoryLine = R"({"error":"Out of memory."})";

// RunBatch's exit statuses.
inline constexpr int kBatchExitOk = 0;
inline constexpr int kBatchExitReadFailed = 1;
inline constexpr int kBatchExitWriteFailed = 2;
// The program's status for an argument other than --help or --version.
inline constexpr int kBatchExitUsage = 2;

// The text of --help and --version: what the program does, its fields, its exit statuses and the
// line limit. Each line ends with a newline.
std::string BatchUsage();

struct TBatchRequest;

// The display fields of one window, carried from line to line as between presses of "Do it".
class TBatchSession {
public:
    TBatchSession();
    // Runs one input line and returns its output line (without the newline). Running out of memory
    // anywhere gives kOutOfMemoryLine, or the run's line with "Out of memory." as its error when the
    // run itself ran out; the engine's cache is then as the line found it.
    std::string RunLine(std::string_view line);
    // As RunLine, but frees `line` once it is read, before the run: the memory line then counts
    // no copy of it.
    std::string RunLineFreeing(std::string line);

    // The fields as the window shows them at creation.
    std::string XNormal = "xxx";
    std::string XScientific = "xxx";
    std::string YNormal = "xxx";
    std::string YScientific = "xxx";
    std::string ResultNormal;
    std::string ResultScientific;
    std::string AllocLine = "Allocated memory:";
    bool MoveEnabled = false;

private:
    std::string Run(TBatchRequest& request);
};

// Cuts a byte stream, given in pieces of any size, into lines. Each byte is looked at once, and a
// line longer than the limit is dropped as it comes, so memory stays within the limit plus a piece.
class TLineReader {
public:
    struct TLine {
        std::string text;          // without the newline; empty for a line that was too long
        bool tooLong = false;      // longer than the limit: its bytes are gone
        bool outOfMemory = false;  // could not be held for want of memory: its bytes are gone
    };

    explicit TLineReader(size_t maxLineBytes = kMaxLineBytes);
    // Takes the next piece of the stream. Call Next until it gives nothing before the next Feed.
    void Feed(std::string_view bytes);
    // The end of the stream: a last line without a newline counts.
    void Finish();
    // The next complete line, or nothing until more bytes (or the end) come.
    std::optional<TLine> Next();

private:
    size_t maxLineBytes_;
    std::string buffer_;                    // bytes from start_ on are not yet given out
    size_t start_ = 0;                      // where the next line begins in buffer_
    size_t scanned_ = 0;                    // buffer_ holds no newline between start_ and here
    bool skipping_ = false;                 // dropping the bytes of a line that is too long or not held
    bool skipOutOfMemory_ = false;          // the line being dropped was not held for want of memory
    size_t skippedLines_ = 0;               // dropped lines that ended and are not given out yet
    bool firstSkippedOutOfMemory_ = false;  // the kind of the first of them (the rest were not held)
    bool finished_ = false;
};

// Reads lines from the file descriptor `input` until its end, writing one output line each to
// `out` (a last line without a newline counts). Returns kBatchExitOk, kBatchExitReadFailed when
// `input` cannot be read, or kBatchExitWriteFailed at once when `out` fails.
int RunBatch(int input, std::ostream& out);
// The same with another line limit (tests use a small one).
int RunBatch(int input, std::ostream& out, size_t maxLineBytes);

}  // namespace zorvan
