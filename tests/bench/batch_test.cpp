// zorvan-batch tests: the program run on JSON lines, its output lines checked field by field.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

struct BatchRun {
    std::vector<std::string> lines;  // raw output lines
    int status = -1;
};

// Runs zorvan-batch with `input` as standard input (or with `redirect` as the shell's redirection).
BatchRun RunBatch(const std::string& input, const std::string& redirect = "") {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zorvan-batch-input-" + std::to_string(::getpid()) + ".jsonl");
    {
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    const std::string command = std::string("'") + ZORVAN_BATCH_PATH + "' " +
                                (redirect.empty() ? "< '" + file.string() + "'" : redirect);
    BatchRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot start " << command;
        return run;
    }
    std::string output;
    char buffer[4096];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::filesystem::remove(file);
    for (size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        run.lines.push_back(output.substr(start, end - start));
    }
    return run;
}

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
    std::string text = Json{{"op", op}, {"x", x}, {"y", y}, {"digits", digits}}.dump();
    text.insert(text.size() - 1, extra);
    return text + "\n";
}

TEST(Batch, DefaultRunGivesTheWindowsFields) {
    const auto out = RunJson(Request(0, "4.91234567891e-5", "41", 30));
    ASSERT_EQ(out.size(), 1u);
    const Json& r = out[0];
    std::vector<std::string> keys;
    for (const auto& item : r.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"x_normal", "x_scientific", "y_normal", "y_scientific",
                                              "result_normal", "result_scientific", "messages", "error",
                                              "allocated"}));
    EXPECT_EQ(r["x_normal"], "0.0000491234567891");
    EXPECT_EQ(r["x_scientific"], "4.91234567891 E -5");
    EXPECT_EQ(r["y_normal"], "41");
    EXPECT_EQ(r["y_scientific"], "4.1 E 1");
    EXPECT_EQ(r["result_normal"], "41.0000491234567891");
    EXPECT_EQ(r["result_scientific"], "4.10000491234567891 E 1");
    EXPECT_EQ(r["messages"], Json::array());
    EXPECT_TRUE(r["error"].is_null());
    ASSERT_TRUE(r["allocated"].is_number_integer());
    EXPECT_GT(r["allocated"].get<long long>(), 0);
}

TEST(Batch, FieldsCarryOverFromLineToLine) {
    const auto out = RunJson(Request(4, "1.5", "ignored", 30) +       // X^2: Y fields as at creation
                             Request(0, "1", "2", 30) +               // sets every field
                             Request(9, "5", "5", 30) +               // comparison keeps ResultS
                             Request(14, "ignored", "ignored", 30) +  // Pi: X fields cleared, Y kept
                             Request(6, "4", "1.5", 30));             // error after X's fields
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0]["y_normal"], "xxx");
    EXPECT_EQ(out[0]["y_scientific"], "xxx");
    EXPECT_EQ(out[0]["result_normal"], "2.25");

    EXPECT_EQ(out[1]["result_scientific"], "3.0 E 0");
    EXPECT_EQ(out[2]["result_normal"], "0 (X=Y)");
    EXPECT_EQ(out[2]["result_scientific"], "3.0 E 0");

    EXPECT_EQ(out[3]["x_normal"], "");
    EXPECT_EQ(out[3]["x_scientific"], "");
    EXPECT_EQ(out[3]["y_normal"], "5");
    EXPECT_EQ(out[3]["y_scientific"], "5.0 E 0");

    EXPECT_EQ(out[4]["error"], "'1.5' is not a valid integer value.");
    EXPECT_EQ(out[4]["x_normal"], "4");
    EXPECT_EQ(out[4]["y_normal"], "5");
    EXPECT_EQ(out[4]["result_normal"], out[3]["result_normal"]);
    EXPECT_EQ(out[4]["result_scientific"], out[3]["result_scientific"]);
    EXPECT_EQ(out[4]["allocated"], out[3]["allocated"]);
}

TEST(Batch, FailedFirstRunHasNoMemoryLineYet) {
    const auto out = RunJson(Request(7, "2", "x", 30));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["error"], "'x' is not a valid integer value.");
    EXPECT_TRUE(out[0]["allocated"].is_null());
    EXPECT_EQ(out[0]["result_normal"], "");
}

TEST(Batch, EngineMessagesAreListedInOrder) {
    const auto out = RunJson(Request(0, "12x5", "1-2", 30) + Request(3, "7", "0", 30));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["messages"], (Json{"Invalid character in number", "Misplaced + or - sign"}));
    EXPECT_EQ(out[0]["result_normal"], "13");
    EXPECT_EQ(out[1]["messages"], Json{"Can't divide by 0"});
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
    };
    std::string input = Request(0, "1", "2", 30);
    for (const std::string& line : bad) input += line + "\n";
    input += Request(4, "3", "ignored", 30);
    const auto out = RunJson(input);
    ASSERT_EQ(out.size(), std::size(bad) + 2);
    for (size_t i = 1; i <= std::size(bad); ++i) {
        SCOPED_TRACE(bad[i - 1]);
        ASSERT_EQ(out[i].size(), 1u) << out[i].dump();
        EXPECT_TRUE(out[i]["error"].is_string());
    }
    // The malformed lines changed no field.
    EXPECT_EQ(out.back()["y_normal"], "2");
    EXPECT_EQ(out.back()["result_normal"], "9");
}

TEST(Batch, DigitsAreClampedAsTheSpinnerWould) {
    const std::string thousandZeros(1000, '0');
    const struct {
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
    for (const auto& c : cases) input += Request(0, c.x, "0", c.digits);
    const auto out = RunJson(input);
    ASSERT_EQ(out.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].digits);
        EXPECT_EQ(out[i]["x_normal"], cases[i].normal);
    }
}

TEST(Batch, SeparatorsOfTheLine) {
    const auto out = RunJson(
        Request(0, "4,91234567891e-5", "4.1", 30, R"(,"decimal_separator":",","thousands_separator":".")") +
        Request(0, "1,234.5", "0", 30));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0]["result_normal"], "41,0000491234567891");
    EXPECT_EQ(out[0]["result_scientific"], "4,10000491234567891 E 1");
    EXPECT_EQ(out[1]["x_normal"], "1234.5") << "defaults again on a line without separators";
}

TEST(Batch, ExitStatus) {
    const BatchRun last = RunBatch(Request(0, "1", "2", 30).substr(0, Request(0, "1", "2", 30).size() - 1));
    EXPECT_EQ(last.status, 0);
    EXPECT_EQ(last.lines.size(), 1u) << "a last line without a newline is run";
    EXPECT_NE(RunBatch("", "< /").status, 0) << "a directory as standard input cannot be read";
    EXPECT_EQ(RunBatch("").status, 0);
    EXPECT_TRUE(RunBatch("").lines.empty());
}

}  // namespace
