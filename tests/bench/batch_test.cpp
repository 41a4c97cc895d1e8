// zorvan-batch tests: the program run on JSON lines, its output lines checked field by field.
#include "bench/batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using Json = nlohmann::ordered_json;

// The result of one run through the shell. Only text ended by a newline becomes a line, so an
// unfinished last line of output is not seen.
struct BatchRun {
    std::vector<std::string> lines;  // raw output lines
    // Stays -1 when the command could not be started or did not exit normally, a value no exit
    // code (0 to 255) can have.
    int status = -1;
};

// Runs zorvan-batch with `input` as standard input (or with `redirect` as the shell's redirection);
// `outputRedirect` follows it (e.g. "2>&1 >/dev/full" to read the standard error instead).
BatchRun RunBatch(const std::string& input, const std::string& redirect = "",
                  const std::string& outputRedirect = "") {
    // The process id keeps test processes running side by side from overwriting each other's
    // input. Within one process the runs follow one another and reuse the name.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zorvan-batch-input-" + std::to_string(::getpid()) + ".jsonl");
    {
        // Binary mode passes the bytes on as they are. The enclosing block closes the stream, so
        // the input is fully written before the shell opens the file.
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    // The order matters to the shell: in "2>&1 >/dev/full" the standard error is first joined to
    // the pipe, and only then does the standard output leave it.
    const std::string command = std::string("'") + ZORVAN_BATCH_PATH + "' " +
                                (redirect.empty() ? "< '" + file.string() + "'" : redirect) + " " +
                                outputRedirect;
    BatchRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    std::string output;
    char buffer[4096];
    // Reads to the end of the output before pclose. A program still writing into a full pipe would
    // otherwise wait or be cut off.
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(file);
    // "a\nb" gives the single line "a": the loop ends when no further newline is found. Empty
    // lines are kept as empty strings.
    for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        run.lines.push_back(output.substr(start, end - start));
    }
    return run;
}

// Expects a clean exit and parses each output line. A line that is not JSON makes parse throw,
// which fails the calling test.
std::vector<Json> RunJson(const std::string& input) {
    const BatchRun run = RunBatch(input);
    EXPECT_EQ(run.status, 0);
    std::vector<Json> out;
    for (const std::string& line : run.lines) out.push_back(Json::parse(line));
    return out;
}

// One request line; `extra` is spliced in before the closing brace.
std::string Request(int op, const std::string& x, const std::string& y, long long digits,
                    const std::string& extra = "") {
    // dump escapes whatever x and y hold, so quotes or control characters in them still give a
    // valid request line.
    std::string text = Json{{"op", op}, {"x", x}, {"y", y}, {"digits", digits}}.dump();
    // The last character is the closing brace, so the text lands just before it. It has to begin
    // with a comma, as in ,"decimal_separator":",".
    text.insert(text.size() - 1, extra);
    return text + "\n";
}

// The output line of a malformed line.
std::string ErrorLine(const std::string& error) { return Json{{"error", error}}.dump(); }

TEST(Batch, DefaultRunGivesTheWindowsFields) {
    const auto out = RunJson(Request(0, "4.91234567891e-5", "41", 30));
    ASSERT_EQ(out.size(), 1u);
    const Json& r = out[0];
    std::vector<std::string> keys;
    for (const auto& item : r.items()) keys.push_back(item.key());
    // ordered_json keeps the members as they were read, so this checks the order of the fields as
    // well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"x_normal", "x_scientific", "y_normal", "y_scientific",
                                              "result_normal", "result_scientific", "messages", "error",
                                              "allocated"}));
    // The exponent -5 moves the point five places to the left, so 4.91234567891 gets four zeros
    // after the point.
    EXPECT_EQ(r["x_normal"], "0.0000491234567891");
    EXPECT_EQ(r["x_scientific"], "4.91234567891 E -5");
    EXPECT_EQ(r["y_normal"], "41");
    EXPECT_EQ(r["y_scientific"], "4.1 E 1");
    // 41 + 0.0000491234567891 needs 18 digits, which fit in the 30 asked for, so nothing is
    // rounded.
    EXPECT_EQ(r["result_normal"], "41.0000491234567891");
    EXPECT_EQ(r["result_scientific"], "4.10000491234567891 E 1");
    EXPECT_EQ(r["messages"], Json::array());
    EXPECT_TRUE(r["error"].is_null());
    ASSERT_TRUE(r["allocated"].is_number_integer());
    // Only the sign is checked, as the test claims no exact figure for the memory.
    EXPECT_GT(r["allocated"].get<long long>(), 0);
}

TEST(Batch, FieldsCarryOverFromLineToLine) {
    // All five requests go to one process, because the point is what each line inherits from those
    // before it. Reordering them changes the expected values below.
    const auto out = RunJson(Request(4, "1.5", "ignored", 30) +       // X^2: Y fields as at creation
                             Request(0, "1", "2", 30) +               // sets every field
                             Request(9, "5", "5", 30) +               // comparison keeps ResultS
                             Request(14, "ignored", "ignored", 30) +  // Pi: X fields cleared, Y kept
                             Request(6, "4", "1.5", 30));             // error after X's fields
    ASSERT_EQ(out.size(), 5u);
    // X^2 does not touch the Y fields, so on the first line they still show the text they start
    // with.
    EXPECT_EQ(out[0]["y_normal"], "xxx");
    EXPECT_EQ(out[0]["y_scientific"], "xxx");
    EXPECT_EQ(out[0]["result_normal"], "2.25");

    EXPECT_EQ(out[1]["result_scientific"], "3.0 E 0");
    // The comparison writes the normal result alone. The scientific one is still 1 + 2 from the
    // line before.
    EXPECT_EQ(out[2]["result_normal"], "0 (X=Y)");
    EXPECT_EQ(out[2]["result_scientific"], "3.0 E 0");

    EXPECT_EQ(out[3]["x_normal"], "");
    EXPECT_EQ(out[3]["x_scientific"], "");
    // The 5 comes from the comparison line. The "ignored" given as Y with Pi is not read, or it
    // would have raised a message or an error.
    EXPECT_EQ(out[3]["y_normal"], "5");
    EXPECT_EQ(out[3]["y_scientific"], "5.0 E 0");

    EXPECT_EQ(out[4]["error"], "'1.5' is not a valid integer value.");
    // X is shown before Y is checked, so the 4 is there although the run ended in an error.
    EXPECT_EQ(out[4]["x_normal"], "4");
}

TEST(Batch, ErrorLinesCarryOnlyTheFieldsTheirRunWrote) {
    // Spelled out as an array, since a default Json would be null and would not compare equal to
    // an empty list.
    const Json none = Json::array();
    const struct {
        std::string line;
        Json expected;
    } cases[] = {
        // Y is no integer: X was shown, then the run stopped.
        {Request(6, "4", "1.5", 30),
         {{"x_normal", "4"},
          {"x_scientific", "4.0 E 0"},
          {"messages", none},
          {"error", "'1.5' is not a valid integer value."}}},
        {Request(7, "1e5x", "y", 30),
         {{"x_normal", "100000"},
          {"x_scientific", "1.0 E 5"},
          {"messages", {"Invalid character in number"}},
          {"error", "'y' is not a valid integer value."}}},
        // X's exponent is no integer: X's fields were cleared, then the run stopped.
        {Request(0, "1e99999999999", "2", 30),
         {{"x_normal", ""},
          {"x_scientific", ""},
          {"messages", none},
          {"error", "'99999999999' is not a valid integer value."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case runs in a new session and again after a successful 1 + 2, whose fields would
        // show up in the error line if it printed kept ones.
        for (const bool first : {true, false}) {
            zorvan::TBatchSession session;
            if (!first) session.RunLine(Request(0, "1", "2", 30));
            // The whole object is compared, so a field too many fails the test just as a missing
            // one does.
            EXPECT_EQ(Json::parse(session.RunLine(c.line)), c.expected)
                << (first ? "as the first line" : "after a run");
            // The window's fields are kept for the lines after it: the comparison shows the
            // Scientific result of the last run that wrote one, and empty before any did.
            const Json compare = Json::parse(session.RunLine(Request(9, "2", "2", 30)));
            EXPECT_EQ(compare["result_normal"], "0 (X=Y)");
            // None of the failing lines got as far as a result. The field is therefore empty in a
            // new session, and holds the 3.0 E 0 of 1 + 2 in the other.
            EXPECT_EQ(compare["result_scientific"], first ? "" : "3.0 E 0");
        }
    }
}

TEST(Batch, EngineMessagesAreListedInOrder) {
    const auto out = RunJson(Request(0, "12x5", "1-2", 30) + Request(3, "7", "0", 30));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["messages"], (Json{"Invalid character in number", "Misplaced + or - sign"}));
    // Reading stops at the offending character: "12x5" counts as 12 and "1-2" as 1, which makes
    // 13.
    EXPECT_EQ(out[0]["result_normal"], "13");
    EXPECT_EQ(out[1]["messages"], Json{"Can't divide by 0"});
    // The division by 0 leaves X as the result. It is reported as a message, so the error field
    // stays null and the line counts as run.
    EXPECT_EQ(out[1]["result_normal"], "7");
    EXPECT_TRUE(out[1]["error"].is_null());
}

TEST(Batch, MalformedLinesGetAnErrorAndTheRunGoesOn) {
    const std::string bad[] = {
        "not json",
        "",
        "[1, 2]",
        R"({"op": 21, "x": "1", "y": "2", "digits": 30})",
        R"({"op": -1, "x": "1", "y": "2", "digits": 30})",
        R"({"op": 0, "x": 1, "y": "2", "digits": 30})",
        R"({"op": 0, "x": "1", "digits": 30})",
        R"({"op": 0, "x": "1", "y": "2", "digits": 2.5})",
        R"({"op": 0, "x": "1", "y": "2", "digits": 30, "decimal_separator": ",,"})",
        // A number beyond a double: the whole line, a field, a member nobody reads.
        "1e400",
        R"({"op": 0, "x": "1", "y": "2", "digits": 1e400})",
        R"({"op": 0, "x": "1", "y": "2", "digits": 30, "z": -1e309})",
        // The parser alone would stop at the NUL byte and run the object before it.
        std::string(R"({"op": 0, "x": "1", "y": "2", "digits": 30})") + '\0' + " junk {{{",
        R"({"op": 99999999999999999999999, "x": "1", "y": "2", "digits": 30})",
        R"({"op": -99999999999999999999999, "x": "1", "y": "2", "digits": 30})",
        R"({"op": 1e400, "x": "1", "y": "2", "digits": 30})",
        R"({"op": 0, "x": "1", "y": "2", "digits": 30, "decimal_separator": "\u00e9"})",
    };
    // A good line before and one after the bad ones: the first sets the fields, the last shows
    // that they are unchanged and that the program still answers.
    std::string input = Request(0, "1", "2", 30);
    // The newline is added here, so the empty string in the table becomes an empty line, which
    // must be answered too.
    for (const std::string& line : bad) input += line + "\n";
    input += Request(4, "3", "ignored", 30);
    const auto out = RunJson(input);
    ASSERT_EQ(out.size(), std::size(bad) + 2);
    // Answer 0 belongs to the good line in front, so bad[i - 1] is the input of answer i.
    for (size_t i = 1; i <= std::size(bad); ++i) {
        SCOPED_TRACE(bad[i - 1]);
        // Exactly one member: a malformed line is answered with its error and none of the window's
        // fields.
        ASSERT_EQ(out[i].size(), 1u) << out[i].dump();
        EXPECT_TRUE(out[i]["error"].is_string());
    }
    // The malformed lines changed no field.
    EXPECT_EQ(out.back()["y_normal"], "2");
    // 3 squared. X^2 reads no Y, which is why the Y checked above can still be the 2 of the first
    // line.
    EXPECT_EQ(out.back()["result_normal"], "9");
}

TEST(Batch, UnknownFieldsAreNamedAndTheLineIsNotRun) {
    // Four times the 100 characters the error keeps, so the cut and the "..." after it are both
    // exercised.
    const std::string longName(400, 'k');
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        // Misspelled, the separator would be dropped and "1,5" read as 15.
        {R"({"op":0,"x":"1,5","y":"1","digits":30,"decimal_seperator":","})",
         R"(unknown field "decimal_seperator")"},
        {R"({"Op":0,"x":"1","y":"1","digits":30})", R"(unknown field "Op")"},
        {R"({"op":0,"x":"1","y":"1","digits":30,"":1})", R"(unknown field "")"},
        {R"({"op":0,"x":"1","y":"1","digits":30,"pad":[{"op":1}]})", R"(unknown field "pad")"},
        // The first unknown name is given, before a field that is missing; a long one is cut.
        {R"({"op":0,"digts":30,"x":"1","y":"1","extra":null})", R"(unknown field "digts")"},
        {R"({"op":0,"x":"1","y":"1","digits":30,")" + longName + R"(":1})",
         "unknown field \"" + longName.substr(0, 100) + "...\""},
    };
    // One session serves all cases, so a refused line that still changed a field would be noticed
    // by the X^2 at the end.
    zorvan::TBatchSession session;
    const Json before = Json::parse(session.RunLine(Request(0, "1", "2", 30)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 100));
        // Compares the raw text, so spacing and escaping of the answer are checked too, which a
        // parsed comparison would miss.
        EXPECT_EQ(session.RunLine(c.line), ErrorLine(c.error));
    }
    // None of them ran: X^2 keeps the first line's Y.
    const Json after = Json::parse(session.RunLine(Request(4, "3", "ignored", 30)));
    EXPECT_EQ(after["y_normal"], before["y_normal"]);
    EXPECT_EQ(after["result_normal"], "9");
    // A repeated known name is no unknown field: its last value counts.
    EXPECT_EQ(
        Json::parse(session.RunLine(R"({"op":0,"x":"1","x":"5","y":"1","digits":30})"))["result_normal"],
        "6");
}

TEST(Batch, ErrorsSayWhatIsWrongInTheToolsOwnWords) {
    // Columns count bytes from 1. In "not json" the n could still begin null, so the first wrong
    // byte is the o at column 2. In the tab case the opening quote of x's value is byte 13 and the
    // b byte 14, which puts the tab at 15.
    const struct {
        std::string line;
        std::string error;
    } cases[] = {
        {"not json", "not a JSON line: unexpected 'o' at column 2"},
        {"", "not a JSON line: the line is empty"},
        {" \t ", "not a JSON line: the line is empty"},
        {R"({"op":0,"x":"1")", "not a JSON line: the line ends after column 15 before the value is complete"},
        {R"({"op":0,"x":"1"}x)", "not a JSON line: unexpected 'x' at column 17"},
        {R"({"op":0 "x":"1"})", "not a JSON line: unexpected string at column 9"},
        {R"({"op":0,"x" 12})", "not a JSON line: unexpected number at column 13"},
        {R"({"op":0,"x":tru})", "not a JSON line: unexpected '}' at column 16"},
        {"{\"op\":0,\"x\":\"b\tc\"}",
         "not a JSON line: control character U+0009 in a string at column 15 (it must be escaped)"},
        {R"({"op":0,"x":"\q"})", "not a JSON line: invalid escape in a string at column 15"},
        {"{\"op\":0,\"x\":\"\xc3(\"}", "not a JSON line: invalid UTF-8 in a string at column 15"},
        {R"({"op":0,"x":"abc)", "not a JSON line: the line ends inside a string after column 16"},
        {"\xc3\xa9", "not a JSON line: unexpected byte 0xC3 at column 1"},
        {"\x01", "not a JSON line: unexpected control character U+0001 at column 1"},
        {std::string(R"({"op":0})") + '\0' + "x", "not a JSON line: a NUL byte at column 9"},
        {"1e400", "the number at column 1 is beyond the range of a double"},
        {R"({"op":0,"x":"1","y":"2","digits":-1e309})",
         "the number at column 34 is beyond the range of a double"},
        // A missing field says so; a mistyped one says what it must be.
        {R"({"op":0,"x":"1","y":"2"})", "\"digits\" is missing"},
        {R"({"x":"1","y":"2","digits":30})", "\"op\" is missing"},
        {R"({"op":0,"y":"2","digits":30})", "\"x\" is missing"},
        {R"({"op":0,"x":"1","digits":30})", "\"y\" is missing"},
        {R"({"op":0,"x":"1","y":"2","digits":"30"})", "\"digits\" must be an integer"},
        {R"({"op":0,"x":"1","y":null,"digits":30})", "\"y\" must be a string"},
    };
    zorvan::TBatchSession session;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // ErrorLine escapes the quotes around field names when it dumps, so the table can hold the
        // messages as a reader would see them.
        EXPECT_EQ(session.RunLine(c.line), ErrorLine(c.error));
    }
}

TEST(Batch, DigitsAreClampedAsTheSpinnerWould) {
    const std::string thousandZeros(1000, '0');
    // The digits are held between 2 and 1000, and a number needing more shows as "****". 1e999 has
    // 1000 digits, so it appears at 1000 but not at 999. -5 becomes 2, too few for 123.
    const struct {
        // Wide enough for 1LL << 40, a value that does not fit in 32 bits.
        long long digits;
        const char* x;
        std::string normal;
    } cases[] = {
        {5000, "1e1000", "****"},  // 1000 digits; 5000 would show all 1001
        {1000, "1e999", "1" + thousandZeros.substr(1)},
        {999, "1e999", "****"},
        {-5, "123", "****"},  // 2 digits
        {3, "123", "123"},
        {1LL << 40, "1e1000", "****"},
    };
    std::string input;
    // Adding 0 keeps the request simple. Only the X field is looked at below.
    for (const auto& c : cases) input += Request(0, c.x, "0", c.digits);
    const auto out = RunJson(input);
    ASSERT_EQ(out.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].digits);
        EXPECT_EQ(out[i]["x_normal"], cases[i].normal);
    }
}

TEST(Batch, SeparatorsOfTheLine) {
    // With the separators swapped, the dot in Y's "4.1" is a thousands separator, so Y is 41 and
    // not 4.1. The second request names no separators, to show that those of the first do not stay
    // in force.
    const auto out = RunJson(
        Request(0, "4,91234567891e-5", "4.1", 30, R"(,"decimal_separator":",","thousands_separator":".")") +
        Request(0, "1,234.5", "0", 30));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["result_normal"], "41,0000491234567891");
    EXPECT_EQ(out[0]["result_scientific"], "4,10000491234567891 E 1");
    EXPECT_EQ(out[1]["x_normal"], "1234.5") << "defaults again on a line without separators";
}

TEST(Batch, ExitStatus) {
    // Cuts the final newline off the request, so the input ends in the middle of a line.
    const BatchRun last = RunBatch(Request(0, "1", "2", 30).substr(0, Request(0, "1", "2", 30).size() - 1));
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(last.lines.size(), 1u) << "a last line without a newline is run";
    // The shell can open the directory, but reading from it fails. That must not pass for an empty
    // input, which exits with 0.
    EXPECT_NE(RunBatch("", "< /").status, 0) << "a directory as standard input cannot be read";
    EXPECT_EQ(RunBatch("").status, 0);
    EXPECT_TRUE(RunBatch("").lines.empty());
}

// A request line (without the newline) with `padBytes` blanks before its closing brace.
std::string PaddedRequest(size_t padBytes) {
    std::string text = Request(0, "1", "2", 30);
    text.resize(text.size() - 2);  // without "}\n"
    // Blanks at this place are plain JSON whitespace, so the line can be made as long as needed
    // while the request remains 1 + 2.
    return text + std::string(padBytes, ' ') + "}";
}

TEST(Batch, IntegersBeyondSixtyFourBitsAreClampedToo) {
    // 1e999 written out: a 1 and 999 zeros, exactly as many digits as the upper bound allows.
    const std::string thousandDigits = "1" + std::string(999, '0');
    const struct {
        // Kept as text because Request takes a long long, which cannot hold these values.
        // 18446744073709551615 is the largest unsigned 64-bit integer, 9223372036854775808 is one
        // above the largest signed one, and -9223372036854775809 one below the smallest.
        const char* digits;
        const char* x;
        std::string normal;
    } cases[] = {
        {"99999999999999999999999", "1e999", thousandDigits},  // 1000 digits: all shown
        {"18446744073709551615", "1e999", thousandDigits},
        {"9223372036854775808", "1e999", thousandDigits},
        {"-99999999999999999999999", "123", "****"},  // 2 digits
        {"-9223372036854775809", "123", "****"},
    };
    std::string input;
    for (const auto& c : cases) {
        // Put together by hand so that the digits reach the program as a bare JSON number, not as
        // a string.
        input += std::string(R"({"op":0,"x":")") + c.x + R"(","y":"0","digits":)" + c.digits + "}\n";
    }
    const auto out = RunJson(input);
    ASSERT_EQ(out.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].digits);
        // The value is clamped by its sign and the line is run. It is not refused the way an op of
        // the same size is.
        EXPECT_TRUE(out[i]["error"].is_null()) << out[i].dump();
        EXPECT_EQ(out[i]["x_normal"], cases[i].normal);
    }
}

TEST(Batch, NestingIsBoundedButAllowedUpToTheLimit) {
    // The request object is one level; "y" adds `arrays` more.
    const auto nested = [](int32_t arrays) {
        // Opens and closes the given number of arrays inside the request object. With 2 the line
        // ends in "y":[[]]}, which is three levels deep.
        return R"({"op":0,"x":"1","digits":30,"y":)" + std::string(arrays, '[') + std::string(arrays, ']') +
               "}";
    };
    zorvan::TBatchSession session;
    // Read to its end: what is wrong is the field, not the nesting.
    EXPECT_EQ(session.RunLine(nested(zorvan::kMaxNestingDepth - 1)), R"({"error":"\"y\" must be a string"})");
    // 64 arrays and the object around them make 65 levels, one more than allowed. The call above
    // has 63 arrays and stops exactly at the limit.
    EXPECT_EQ(session.RunLine(nested(zorvan::kMaxNestingDepth)),
              R"({"error":"arrays and objects nest deeper than 64 levels"})");
    // Fifty thousand open brackets give the same error at once, holding nothing per level.
    EXPECT_EQ(session.RunLine(std::string(50000, '[')),
              R"({"error":"arrays and objects nest deeper than 64 levels"})");
}

TEST(Batch, SeparatorsThatCouldBeTakenForPartOfANumberAreRefused) {
    const std::string decimalRefused =
        "the decimal separator cannot be a digit, '+', '-', 'E', 'e', a blank or a control character";
    const std::string thousandsRefused =
        "the thousands separator cannot be a digit, '+', '-', 'E', 'e' or a control character";
    const std::string equal = "the decimal and the thousands separator cannot be the same character";
    const struct {
        char decimal;
        char thousands;
        // A reference to one of the three strings above, which live until the test ends, so the
        // table copies no text.
        const std::string& error;
    } cases[] = {
        {'0', ',', decimalRefused},
        {'7', ',', decimalRefused},
        {'+', ',', decimalRefused},
        {'-', ',', decimalRefused},
        {'E', ',', decimalRefused},
        {'e', ',', decimalRefused},
        {' ', ',', decimalRefused},
        {'\t', ',', decimalRefused},
        {'\x7f', ',', decimalRefused},
        {'.', '9', thousandsRefused},
        {'.', '+', thousandsRefused},
        {'.', '-', thousandsRefused},
        {'.', 'E', thousandsRefused},
        {'.', 'e', thousandsRefused},
        {'.', '\n', thousandsRefused},
        {'.', '\x01', thousandsRefused},
        {'.', '.', equal},
        {',', ',', equal},
    };
    zorvan::TBatchSession session;
    // Sets Y to 2, to be compared at the end. The refused requests carry 5 and 6, so a trace of
    // them would be visible.
    const Json before = Json::parse(session.RunLine(Request(0, "1", "2", 30)));
    for (const auto& c : cases) {
        // Shown as character codes, because a tab or another control character would be unreadable
        // in the test's output.
        SCOPED_TRACE(::testing::Message()
                     << "decimal " << int{c.decimal} << ", thousands " << int{c.thousands});
        std::string text = Request(0, "5", "6", 30);
        text.resize(text.size() - 2);  // without "}\n"
        // dump writes control characters as escapes. Put in raw they would make the line invalid
        // JSON, and the separator check would not be reached.
        const std::string pair = Json{{"decimal_separator", std::string(1, c.decimal)},
                                      {"thousands_separator", std::string(1, c.thousands)}}
                                     .dump();
        // Joins two objects into one: the request has lost its closing brace, and the pair drops
        // its opening one and supplies the brace at the end.
        text += "," + pair.substr(1);
        EXPECT_EQ(session.RunLine(text), ErrorLine(c.error));
    }
    // The probes that once ran without end answer at once.
    EXPECT_EQ(session.RunLine(R"({"op":5,"x":"2","y":"","digits":2,"decimal_separator":" "})"),
              ErrorLine(decimalRefused));
    EXPECT_EQ(session.RunLine(R"({"op":6,"x":"1","y":"3","digits":50,"decimal_separator":"0"})"),
              ErrorLine(decimalRefused));
    // Nothing changed: X^2 reads X alone, Y keeps the first line's text.
    const Json after = Json::parse(session.RunLine(Request(4, "3", "ignored", 30)));
    EXPECT_EQ(after["y_normal"], before["y_normal"]);
    EXPECT_EQ(after["result_normal"], "9");
    // A blank still serves as the thousands separator.
    const Json blank = Json::parse(session.RunLine(
        R"({"op":4,"x":"1 234,5","y":"","digits":30,"decimal_separator":",","thousands_separator":" "})"));
    // The blank is skipped when X is read, and the normal form uses the line's decimal comma. The
    // square of 1234.5 is 1523990.25.
    EXPECT_EQ(blank["x_normal"], "1234,5");
    EXPECT_EQ(blank["result_normal"], "1523990,25");
}

TEST(Batch, EveryCorpusInputIsAnsweredAndTheRunGoesOn) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZORVAN_BATCH_CORPUS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Without this, the request added below would continue an unfinished last line and be
        // swallowed by it. An empty input needs no newline, as it holds no line.
        if (!input.empty() && input.back() != '\n') input += '\n';
        // Every line now ends in a newline, so their count is the number of answers expected:
        // "a\nb" becomes two lines. The added request brings one more.
        const size_t lines = static_cast<size_t>(std::count(input.begin(), input.end(), '\n'));
        const auto out = RunJson(input + Request(0, "1", "2", 30));
        ASSERT_EQ(out.size(), lines + 1);
        EXPECT_EQ(out.back()["result_normal"], "3");
        ++files;
    }
    // Keeps the test from passing with nothing checked when the directory is empty or nearly so.
    EXPECT_GE(files, 10u);
}

// zorvan-batch run with `arguments` and a request line as standard input; `streams` is "2>&1 >/dev/null"
// to read the standard error alone, "2>/dev/null" for the standard output alone.
BatchRun RunWithArguments(const std::string& arguments, const std::string& streams) {
    // The arguments travel in the place of the output redirection. The shell accepts words after
    // "< file" as arguments, so the input is still supplied.
    return RunBatch(Request(0, "1", "2", 30), "", arguments + " " + streams);
}

TEST(Batch, HelpAndVersionPrintTheUsageOtherArgumentsAreRefusedWithIt) {
    const BatchRun help = RunWithArguments("--help", "2>/dev/null");
    EXPECT_EQ(help.status, 0);
    // An ASSERT, since the next check reads the first line and must not do so on an empty list.
    ASSERT_GT(help.lines.size(), 10u);
    // rfind with position 0 can match only at the start, so this tests what the line begins with.
    EXPECT_EQ(help.lines[0].rfind("Usage: zorvan-batch", 0), 0u) << help.lines[0];
    std::string text;
    for (const std::string& line : help.lines) text += line + "\n";
    for (const char* part :
         {"--help", "--version", "Zorvan (Version 2.0)", "\"op\"", "\"x\"", "\"y\"", "\"digits\"",
          "\"decimal_separator\"", "\"thousands_separator\"", "\"result_normal\"", "\"allocated\"",
          "\"error\"", "67108864", "0 ", "1 ", "2 "}) {
        EXPECT_NE(text.find(part), std::string::npos) << part;
    }
    EXPECT_TRUE(RunWithArguments("--help", "2>&1 >/dev/null").lines.empty())
        << "nothing on the standard error";
    const BatchRun version = RunWithArguments("--version", "2>/dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.lines, help.lines);
    // Two arguments are refused even when each would be accepted alone, and '' reaches the program
    // as one empty argument.
    for (const char* wrong : {"-h", "--hlep", "file.jsonl", "--help --version", "''"}) {
        SCOPED_TRACE(wrong);
        const BatchRun refused = RunWithArguments(wrong, "2>&1 >/dev/null");
        EXPECT_EQ(refused.status, 2);
        ASSERT_GE(refused.lines.size(), 1u);
        // The first line on the standard error names the problem. What follows must be the same
        // usage text that --help prints.
        EXPECT_EQ(std::vector<std::string>(refused.lines.begin() + 1, refused.lines.end()), help.lines);
        EXPECT_TRUE(RunWithArguments(wrong, "2>/dev/null").lines.empty()) << "no line is read";
    }
}

// The lines a reader gives for `stream` fed in pieces of `piece` bytes (0: pieces of a random
// size up to 100000 bytes); a line that was too long reads as "<too long>".
std::vector<std::string> ReadLines(const std::string& stream, size_t limit, size_t piece,
                                   std::mt19937& random) {
    // The reader keeps its state across pieces, so one reader must take the whole stream. The
    // limit counts the bytes of a line without its newline.
    zorvan::TLineReader reader(limit);
    std::vector<std::string> lines;
    // Takes out every line that is ready. Next gives nothing once no complete line is left, and
    // the caller then has to feed more.
    const auto drain = [&] {
        while (auto line = reader.Next())
            lines.push_back(line->tooLong ? "<too long>" : std::move(line->text));
    };
    for (size_t at = 0; at < stream.size();) {
        const size_t size = piece != 0 ? piece : std::uniform_int_distribution<size_t>(1, 100000)(random);
        const std::string_view bytes = std::string_view(stream).substr(at, size);
        reader.Feed(bytes);
        // Advances by what was really cut out: substr shortens the last piece at the end of the
        // stream, so the loop ends exactly there.
        at += bytes.size();
        drain();
    }
    // The last line may have no newline, and the reader cannot know it is over until told. The
    // drain after this picks it up.
    reader.Finish();
    drain();
    return lines;
}

TEST(Batch, LineReaderAssemblesLinesFromPiecesOfAnySize) {
    std::mt19937 random(zorvan::testing::TestSeed(20240601));
    std::string longLine(5 << 20, 'x');  // several MiB, every byte distinct from its neighbours
    // The letters advance by 7 and shift by one more every 26 bytes: a, h, o, v at first, and b
    // where the second block begins. Without the shift all blocks would be alike, and a lost or
    // doubled one could be told only by the length.
    for (size_t i = 0; i < longLine.size(); ++i) longLine[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    // The line holding "\r" must come back as it is, since a newline alone ends a line. 70000
    // bytes do not fit in one piece of 65536, so that line always spans pieces of this size.
    const std::vector<std::string> lines = {"first", longLine, "", "\r", std::string(70000, 'y'),
                                            "z",     "last"};
    std::string stream;
    for (const std::string& line : lines) stream += line + "\n";
    stream.pop_back();  // the last line has no newline
    // Single bytes put a boundary at every place, 1 << 20 holds several short lines in one piece,
    // and 0 asks for random sizes.
    for (const size_t piece :
         {size_t{1}, size_t{7}, size_t{4096}, size_t{65536}, size_t{1} << 20, size_t{0}}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(ReadLines(stream, zorvan::kMaxLineBytes, piece, random), lines);
    }
}

TEST(Batch, LineReaderDropsLinesOverTheLimit) {
    std::mt19937 random(zorvan::testing::TestSeed(20240602));
    constexpr size_t kLimit = 1000;
    const std::string atLimit(kLimit, 'a');
    // 1000 bytes are still accepted, 1001 are not. The last line is too long and has no newline,
    // so it can be reported only after Finish.
    const std::string stream = atLimit + "\n" + std::string(kLimit + 1, 'b') + "\nshort\n" +
                               std::string(50 * kLimit, 'c') + "\n\n" + std::string(kLimit + 1, 'd');
    // "short" and the empty line come after lines that were dropped, which shows that reading
    // resumes right behind the next newline.
    const std::vector<std::string> expected = {atLimit,      "<too long>", "short",
                                               "<too long>", "",           "<too long>"};
    // Pieces one byte below, at and above the limit move the piece boundary around the point where
    // a line becomes too long.
    for (const size_t piece : {size_t{1}, size_t{999}, size_t{1000}, size_t{1001}, size_t{4096}, size_t{0}}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(ReadLines(stream, kLimit, piece, random), expected);
    }
}

TEST(Batch, LineOverTheLimitGetsAnErrorAndTheNextLineIsAnswered) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zorvan-batch-limit-" + std::to_string(::getpid()) + ".jsonl");
    {
        std::ofstream out(file, std::ios::binary);
        // The middle line has over 300000 bytes against the limit of 200000 passed below. The
        // lines around it are short.
        out << Request(0, "1", "2", 30) << PaddedRequest(300000) << "\n" << Request(4, "3", "", 30);
    }
    const int input = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(input, 0);
    std::ostringstream out;
    // This is the library's function, called in this process on a descriptor, not the helper above
    // that starts the program. It is used because it takes the limit as a parameter. A line that
    // is too long does not change the exit code.
    EXPECT_EQ(zorvan::RunBatch(input, out, 200000), zorvan::kBatchExitOk);
    ::close(input);
    std::filesystem::remove(file);
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // The long line gets one answer of its own, so the answers still match the input line by line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Json::parse(lines[0])["result_normal"], "3");
    EXPECT_EQ(lines[1], R"({"error":"a line must not be longer than 200000 bytes"})");
    EXPECT_EQ(Json::parse(lines[2])["result_normal"], "9");
}

TEST(Batch, OutputThatCannotBeWrittenEndsTheRunWithAnError) {
    // Writing to /dev/full fails as on a full disk, and >&- leaves the program without a standard
    // output. In both, the standard error has already been joined to the pipe, so the message can
    // be read.
    for (const char* output : {"2>&1 >/dev/full", "2>&1 >&-"}) {
        SCOPED_TRACE(output);
        const BatchRun run = RunBatch(Request(0, "1", "2", 30) + Request(0, "1", "2", 30), "", output);
        EXPECT_EQ(run.status, zorvan::kBatchExitWriteFailed);
        // Two requests but a single message: the failure is reported once for the run, not for
        // each answer.
        EXPECT_EQ(run.lines, std::vector<std::string>{"zorvan-batch: cannot write standard output"});
    }
}

TEST(Batch, MemoryLineAfterALongLineCountsNoBufferOfIt) {
    // 16 MiB, large enough that a buffer of this size left in the figure stands out clearly from
    // the 1 MiB allowed below.
    constexpr size_t kLong = 16 << 20;
    const std::string shortLine = Request(0, "1", "2", 30);
    const struct {
        const char* what;
        std::string line;
    } cases[] = {
        {"a long run of blanks between members", PaddedRequest(kLong) + "\n"},
        {"a long X", Request(0, "1" + std::string(kLong, '0'), "2", 30)},
    };
    // The second answer is the reference, as the long line also comes second below: both figures
    // are taken after one short request has run.
    const auto reference = RunJson(shortLine + shortLine);
    ASSERT_EQ(reference.size(), 2u);
    const auto figure = reference[1]["allocated"].get<long long>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = RunJson(shortLine + c.line + shortLine);
        ASSERT_EQ(out.size(), 3u);
        // The answer to a long X may itself be long, so only its first 200 characters go into the
        // failure text.
        ASSERT_TRUE(out[1]["error"].is_null()) << out[1].dump().substr(0, 200);
        // The long line's own bytes, held once, would be sixteen times the tolerance.
        EXPECT_NEAR(out[1]["allocated"].get<long long>(), figure, 1 << 20);
    }
}

}  // namespace
