// zorvan-batch's line handling with each allocation failing in turn: the line's answer or "Out of memory".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "alloc_failure.h"
#include "bench/batch.h"
#include "test_support.h"

namespace zorvan::testing {
namespace {

using Json = nlohmann::ordered_json;

std::string Request(int op, const std::string& x, const std::string& y, int digits) {
    return Json{{"op", op}, {"x", x}, {"y", y}, {"digits", digits}}.dump();
}

// An answer without its memory line, whose number differs from run to run.
std::string WithoutAllocated(const std::string& answer) {
    Json json = Json::parse(answer);
    json.erase("allocated");
    return json.dump();
}

// True for the two answers of a line that ran out of memory: kOutOfMemoryLine, or the run's line
// with "Out of memory." as its error.
bool IsOutOfMemory(const std::string& answer) {
    if (answer == kOutOfMemoryLine) return true;
    const Json json = Json::parse(answer);
    return json.contains("error") && json["error"] == "Out of memory.";
}

class BatchAllocFailureTest : public AllocFailureTest {
protected:
    // Runs `line` in a session that has run `before`, unarmed and then with each allocation
    // failing in turn: the answer is the unarmed one or an "Out of memory" answer, after which the
    // engine state is as it was; then `next` gets its own answer in the same session.
    void Check(const std::string& before, const std::string& line, const std::string& next) {
        SCOPED_TRACE(line.substr(0, 120));
        TBatchSession base;
        if (!before.empty()) base.RunLine(before);
        RestoreCache();
        const std::string stateBefore = State();
        TBatchSession first = base;
        const auto unarmed = RunArmed(0, false, [&] { return first.RunLine(line); });
        ASSERT_TRUE(unarmed.result.has_value());
        const uint64_t calls = failing_new::Calls();
        const std::string expected = WithoutAllocated(unarmed.result->value);
        const std::string stateAfter = State();
        TBatchSession reference;
        const std::string nextExpected = WithoutAllocated(reference.RunLine(next));
        for (const uint64_t n : FailurePoints(calls, 600)) {
            SCOPED_TRACE("failure at allocation " + std::to_string(n));
            RestoreCache();
            TBatchSession session = base;
            const auto outcome = RunArmed(n, false, [&] { return session.RunLine(line); });
            const bool failed = failing_new::Failed();
            ASSERT_TRUE(outcome.result.has_value()) << "the line's handling let an exception out";
            const std::string& answer = outcome.result->value;
            if (!failed) {
                EXPECT_EQ(WithoutAllocated(answer), expected);
                break;
            }
            if (IsOutOfMemory(answer)) {
                EXPECT_EQ(State(), stateBefore);
            } else {
                EXPECT_EQ(WithoutAllocated(answer), expected);
                EXPECT_EQ(State(), stateAfter);
            }
            EXPECT_EQ(WithoutAllocated(session.RunLine(next)), nextExpected) << "the next line";
            if (HasFailure()) return;
        }
    }
};

const std::string kNext = Request(0, "1.25", "-3", 30);

TEST_F(BatchAllocFailureTest, RequestsOfEveryKind) {
    const std::string digits(3000, '7');
    const std::vector<std::string> lines = {
        Request(0, "4.91234567891e-5", "41", 30),
        Request(3, "2", "3", 100),
        Request(11, "3", "", 40),
        Request(14, "", "", 50),
        Request(15, "2.5", "1", 30),
        Request(16, "-2.5", "0", 30),
        Request(7, "3", "1.5", 30),                  // the integer power of a fraction: an error box
        Request(2, "1" + digits, "3" + digits, 60),  // long operands
        "{\"op\": 0, \"x\": \"1\"}",                 // a field missing
        "not json",
    };
    for (const std::string& line : lines) {
        Check("", line, kNext);
        if (HasFailure()) return;
    }
}

// A logarithm and pi for more digits than the cache holds, after a line that set the fields.
TEST_F(BatchAllocFailureTest, RequestsThatRefillTheCache) {
    Check(kNext, Request(11, "3", "", 400), kNext);
    Check(kNext, Request(12, "7", "", 300), kNext);
    Check(kNext, Request(14, "", "", 400), kNext);
}

// The program's loop: every line read from a file descriptor is answered, whichever allocation
// fails, the reading's included (a line longer than the reader's first buffer).
TEST_F(BatchAllocFailureTest, EveryLineOfAStreamIsAnswered) {
    const std::string input = Request(0, "1", "2", 30) + "\n" +
                              Request(3, std::string(200000, '3'), "7", 40) + "\n" + "bad\n" +
                              Request(1, "5", "0.5", 30) + "\n";
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zorvan-alloc-failure-" + std::to_string(::getpid()) + ".jsonl");
    {
        std::ofstream out(file, std::ios::binary);
        out << input;
    }
    // Output into storage taken before the run, so that writing allocates nothing.
    class TFixedBuffer : public std::streambuf {
    public:
        explicit TFixedBuffer(std::string& storage) { setp(storage.data(), storage.data() + storage.size()); }
        std::string Text() const { return std::string(pbase(), pptr()); }
    };
    const auto run = [&](uint64_t n) {
        std::string storage(1 << 16, '\0');
        TFixedBuffer buffer(storage);
        std::ostream out(&buffer);
        const int fd = ::open(file.c_str(), O_RDONLY);
        const auto outcome = RunArmed(n, false, [&] { return RunBatch(fd, out); });
        ::close(fd);
        std::vector<std::string> lines;
        const std::string text = buffer.Text();
        for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(text.substr(start, end - start));
        }
        if (outcome.result) {
            EXPECT_EQ(outcome.result->value, kBatchExitOk);
        } else {
            // Only the session's own fields, made before the first line is read, may fail so.
            EXPECT_TRUE(outcome.badAlloc && lines.empty()) << "an exception left RunBatch after a line";
            lines.assign(4, std::string(kOutOfMemoryLine));
        }
        return lines;
    };
    RestoreCache();
    const std::vector<std::string> expected = run(0);
    const uint64_t calls = failing_new::Calls();
    ASSERT_EQ(expected.size(), 4u);
    for (const uint64_t n : FailurePoints(calls, 300)) {
        SCOPED_TRACE("failure at allocation " + std::to_string(n));
        RestoreCache();
        const std::vector<std::string> lines = run(n);
        const bool failed = failing_new::Failed();
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            if (!IsOutOfMemory(lines[i])) {
                EXPECT_EQ(WithoutAllocated(lines[i]), WithoutAllocated(expected[i])) << i;
            }
        }
        if (!failed || HasFailure()) break;
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace zorvan::testing
