// Fuzz target for the batch front end: the bytes as its whole standard input, every output line checked.
//
// The bytes go through RunBatch from a memory file, as zorvan-batch reads its standard input.
// There must be one output line per input line (a last line without a newline counts), each a
// JSON object that holds the full field set, or the fields of a run ended by an error (a part of
// the display fields in their order, "messages" and a string "error"), or only "error"; a line
// that is not JSON at all must give the last.
#include <sys/mman.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/batch.h"
#include "fuzz_support.h"
#include "integer/integer.h"

namespace zorvan::fuzz {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> SplitLines(const std::string& text, bool dropCarriageReturn) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    if (dropCarriageReturn) {
        for (std::string& line : lines) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
        }
    }
    return lines;
}

bool IsFullOutput(const Json& out) {
    static const std::vector<std::string> keys = {"x_normal",     "x_scientific",  "y_normal",
                                                  "y_scientific", "result_normal", "result_scientific",
                                                  "messages",     "error",         "allocated"};
    if (out.size() != keys.size()) return false;
    size_t i = 0;
    for (const auto& [key, value] : out.items()) {
        if (key != keys[i]) return false;
        if (i < 6 && !value.is_string()) return false;
        ++i;
    }
    for (const Json& message : out["messages"]) {
        if (!message.is_string()) return false;
    }
    return out["messages"].is_array() && (out["error"].is_null() || out["error"].is_string()) &&
           (out["allocated"].is_null() || out["allocated"].is_number_integer());
}

// A run ended by an error: some display fields in their order, the messages and the error; no
// memory line.
bool IsRunError(const Json& out) {
    static const std::vector<std::string> keys = {"x_normal",     "x_scientific",  "y_normal",
                                                  "y_scientific", "result_normal", "result_scientific"};
    if (out.size() < 2 || !out.contains("messages") || !out["messages"].is_array() ||
        !out.contains("error") || !out["error"].is_string()) {
        return false;
    }
    size_t next = 0;
    size_t i = 0;
    for (const auto& [key, value] : out.items()) {
        if (i + 2 == out.size()) return key == "messages";
        while (next < keys.size() && keys[next] != key) ++next;
        if (next == keys.size() || !value.is_string()) return false;
        ++next;
        ++i;
    }
    return false;
}

bool IsErrorOnly(const Json& out) {
    return out.size() == 1 && out.contains("error") && out["error"].is_string();
}

// The bytes as a readable file descriptor, positioned at the start.
int MemoryFile(const uint8_t* data, size_t size) {
    const int fd = memfd_create("zorvan-fuzz-batch", 0);
    Require(fd >= 0, "memfd_create failed");
    for (size_t done = 0; done < size;) {
        const ssize_t n = write(fd, data + done, size - done);
        Require(n > 0, "write to the memory file failed");
        done += static_cast<size_t>(n);
    }
    Require(lseek(fd, 0, SEEK_SET) == 0, "lseek failed");
    return fd;
}

}  // namespace
}  // namespace zorvan::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvan::fuzz;
    StartEngineOnce();
    const int fd = MemoryFile(data, size);
    std::ostringstream out;
    const int status = zorvan::RunBatch(fd, out);
    close(fd);
    Require(status == 0, "RunBatch could not read its input");
    Require(zorvan::ScratchPadsInUse() == 0, "a scratch pad was not given back");

    const std::vector<std::string> inputs =
        SplitLines(std::string(reinterpret_cast<const char*>(data), size), true);
    const std::string output = out.str();
    Require(output.empty() || output.back() == '\n', "the last output line has no newline");
    const std::vector<std::string> outputs = SplitLines(output, false);
    Require(outputs.size() == inputs.size(), "output lines " + std::to_string(outputs.size()) +
                                                 " for input lines " + std::to_string(inputs.size()));
    for (size_t i = 0; i < outputs.size(); ++i) {
        Json line;
        try {
            line = Json::parse(outputs[i]);
        } catch (const Json::exception& e) {
            Fail("output line " + std::to_string(i) + " is not JSON: " + e.what());
        }
        Require(line.is_object() && (IsFullOutput(line) || IsRunError(line) || IsErrorOnly(line)),
                "output line " + std::to_string(i) + " has none of the forms: " + outputs[i]);
        if (IsFullOutput(line))
            Require(line["error"].is_null(), "a run ended by an error shows earlier fields");
        if (inputs[i].find('\0') != std::string::npos) {
            Require(IsErrorOnly(line),
                    "input line " + std::to_string(i) + " holds a NUL byte but ran: " + outputs[i]);
        }
        if (!Json::accept(inputs[i])) {
            Require(IsErrorOnly(line),
                    "input line " + std::to_string(i) + " is no JSON but ran: " + outputs[i]);
        }
    }
    return 0;
}
