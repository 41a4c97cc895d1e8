// The headless front end: reading a request line, one run through the runner, writing the fields.
#include "bench/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "bench/runner.h"
#include "platform/message_box.h"
#include "platform/regional.h"

namespace zorvan {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kMemoryPrefix = "Allocated memory: ";

// A line that is not a valid request; its message goes to the line's "error".
class EMalformedLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TBatchRequest {
    int32_t op = 0;
    std::string x;
    std::string y;
    int32_t digits = kStartDigits;
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
};

std::string RequiredString(const Json& line, const char* key) {
    const auto it = line.find(key);
    if (it == line.end() || !it->is_string()) {
        throw EMalformedLine(std::string("\"") + key + "\" must be a string");
    }
    return it->get<std::string>();
}

char OptionalSeparator(const Json& line, const char* key, char fallback) {
    const auto it = line.find(key);
    if (it == line.end()) return fallback;
    if (!it->is_string() || it->get_ref<const std::string&>().size() != 1) {
        throw EMalformedLine(std::string("\"") + key + "\" must be a string of one ASCII character");
    }
    const char c = it->get_ref<const std::string&>()[0];
    if (static_cast<unsigned char>(c) >= 0x80) {
        throw EMalformedLine(std::string("\"") + key + "\" must be a string of one ASCII character");
    }
    return c;
}

// The digits as the spinner would hold them: outside 2 .. 1000 the nearer limit.
int32_t ClampedDigits(const Json& line) {
    const auto it = line.find("digits");
    if (it == line.end() || !it->is_number_integer()) throw EMalformedLine("\"digits\" must be an integer");
    if (it->is_number_unsigned()) {
        const auto value = it->get<uint64_t>();
        return value > static_cast<uint64_t>(kMaxDigits) ? kMaxDigits
                                                         : std::max(kMinDigits, static_cast<int32_t>(value));
    }
    const auto value = it->get<int64_t>();
    if (value < kMinDigits) return kMinDigits;
    if (value > kMaxDigits) return kMaxDigits;
    return static_cast<int32_t>(value);
}

TBatchRequest ParseRequest(std::string_view text) {
    Json line;
    try {
        line = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw EMalformedLine(std::string("not a JSON line: ") + e.what());
    }
    if (!line.is_object()) throw EMalformedLine("a line must be a JSON object");
    TBatchRequest request;
    const auto op = line.find("op");
    const bool opInRange =
        op != line.end() && op->is_number_integer() &&
        (op->is_number_unsigned() ? op->get<uint64_t>() < static_cast<uint64_t>(kOpListRowCount)
                                  : op->get<int64_t>() >= 0 && op->get<int64_t>() < kOpListRowCount);
    if (!opInRange) throw EMalformedLine("\"op\" must be an integer from 0 to 20");
    request.op = static_cast<int32_t>(op->get<int64_t>());
    request.x = RequiredString(line, "x");
    request.y = RequiredString(line, "y");
    request.digits = ClampedDigits(line);
    request.decimalSeparator = OptionalSeparator(line, "decimal_separator", '.');
    request.thousandsSeparator = OptionalSeparator(line, "thousands_separator", ',');
    return request;
}

// The session's fields as the runner's display.
class TBatchDisplay : public TRunnerDisplay {
public:
    TBatchDisplay(TBatchSession& session, const TBatchRequest& request)
        : session_(session), request_(request) {}

    std::string XText() const override { return request_.x; }
    std::string YText() const override { return request_.y; }
    int32_t OperationIndex() const override { return request_.op; }
    int32_t MaxDigits() const override { return request_.digits; }
    void SetField(TDisplayField field, const std::string& text) override {
        switch (field) {
            case TDisplayField::N1NormLbl:
                session_.XNormal = text;
                break;
            case TDisplayField::N1SciLbl:
                session_.XScientific = text;
                break;
            case TDisplayField::N2NormLbl:
                session_.YNormal = text;
                break;
            case TDisplayField::N2SciLbl:
                session_.YScientific = text;
                break;
            case TDisplayField::ResultN:
                session_.ResultNormal = text;
                break;
            case TDisplayField::ResultS:
                session_.ResultScientific = text;
                break;
            case TDisplayField::AllocLbl:
                session_.AllocLine = text;
                break;
        }
    }
    void EnableMoveBtn() override { session_.MoveEnabled = true; }
    void SetBusyCursor(bool) override {}
    void ShowStopBtn(bool) override {}

private:
    TBatchSession& session_;
    const TBatchRequest& request_;
};

// The number of the memory line, when it shows one.
Json AllocatedNumber(const std::string& line) {
    if (line.compare(0, kMemoryPrefix.size(), kMemoryPrefix) != 0) return nullptr;
    int64_t value = 0;
    const char* first = line.data() + kMemoryPrefix.size();
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return nullptr;
    return value;
}

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Puts the previous engine message handler back when the line is done.
class TMessageCollector {
public:
    TMessageCollector()
        : previous_(SetMessageHandler([this](std::string_view text) { messages_.emplace_back(text); })) {}
    ~TMessageCollector() { SetMessageHandler(std::move(previous_)); }
    TMessageCollector(const TMessageCollector&) = delete;
    TMessageCollector& operator=(const TMessageCollector&) = delete;
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    MessageHandler previous_;
};

}  // namespace

TBatchSession::TBatchSession() = default;

std::string TBatchSession::RunLine(std::string_view line) {
    TBatchRequest request;
    try {
        request = ParseRequest(line);
    } catch (const EMalformedLine& e) {
        Json out;
        out["error"] = e.what();
        return Dump(out);
    }
    SetRegionalSeparators(request.decimalSeparator, request.thousandsSeparator);
    std::optional<std::string> error;
    Json messages = Json::array();
    {
        TMessageCollector collector;
        TBatchDisplay display(*this, request);
        try {
            TestBtnClick(display);
        } catch (...) {
            error = ErrorBoxText(ErrorMessageOf(std::current_exception()));
        }
        for (const std::string& message : collector.Messages()) messages.push_back(message);
    }
    Json out;
    out["x_normal"] = XNormal;
    out["x_scientific"] = XScientific;
    out["y_normal"] = YNormal;
    out["y_scientific"] = YScientific;
    out["result_normal"] = ResultNormal;
    out["result_scientific"] = ResultScientific;
    out["messages"] = std::move(messages);
    out["error"] = error ? Json(*error) : Json(nullptr);
    out["allocated"] = AllocatedNumber(AllocLine);
    return Dump(out);
}

int RunBatch(int input, std::ostream& out) {
    constexpr size_t kReadChunk = 1 << 16;
    TBatchSession session;
    std::string pending;
    std::vector<char> chunk(kReadChunk);
    const auto runLine = [&](std::string line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out << session.RunLine(line) << '\n' << std::flush;
    };
    for (;;) {
        const ssize_t got = read(input, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return 1;
        if (got == 0) break;
        pending.append(chunk.data(), static_cast<size_t>(got));
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            runLine(pending.substr(0, end));
            pending.erase(0, end + 1);
        }
    }
    if (!pending.empty()) runLine(std::move(pending));
    return 0;
}

}  // namespace zorvan
