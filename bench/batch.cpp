// The headless front end: reading a request line, one run through the runner, writing the fields.
#include "bench/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <exception>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "bench/runner.h"
#include "float/engine.h"
#include "platform/message_box.h"
#include "platform/regional.h"

namespace zorvan {

// A request as read from its line.
struct TBatchRequest {
    int32_t op = 0;
    std::string x;
    std::string y;
    int32_t digits = kStartDigits;
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
};

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kMemoryPrefix = "Allocated memory: ";
// A parser's message quotes the text it choked on; longer than this it is cut.
constexpr size_t kMaxErrorBytes = 300;
// An unknown field's name, as quoted in its error; longer than this it is cut.
constexpr size_t kMaxNameBytes = 100;

// A line that is not a valid request; its message goes to the line's "error".
class EMalformedLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `text` cut to `limit` bytes, at the start of a UTF-8 sequence, with "..." when cut.
std::string CutErrorText(std::string text, size_t limit = kMaxErrorBytes) {
    if (text.size() <= limit) return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "...";
}

// The byte at a column of a line as a reader would name it.
std::string DescribeByte(unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (byte >= 0x80) return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
    if (byte < 0x20 || byte == 0x7F)
        return std::string("control character U+00") + kHex[byte >> 4] + kHex[byte & 0xF];
    return std::string("'") + static_cast<char>(byte) + "'";
}

// What the parser found wrong in `text`, in this program's words. `position` is the count of bytes
// it had read, so the column (from 1) of the byte it stopped at; `lastToken` the token it was
// reading, which for a misplaced string or number is that whole token. The parser's own message
// serves only to tell its kinds of fault apart.
std::string SyntaxError(std::string_view text, size_t position, const std::string& lastToken,
                        const nlohmann::detail::exception& error) {
    const std::string_view what = error.what();
    const auto says = [&](std::string_view part) { return what.find(part) != std::string_view::npos; };
    const auto column = [](size_t value) { return std::to_string(value); };
    // The token ends at `position`, so it starts at position - size + 1 (both count from 1).
    const size_t tokenStart = position >= lastToken.size() ? position - lastToken.size() + 1 : 1;
    if (dynamic_cast<const nlohmann::detail::out_of_range*>(&error) != nullptr) {
        return "the number at column " + column(tokenStart) + " is beyond the range of a double";
    }
    const std::string prefix = "not a JSON line: ";
    if (text.find_first_not_of(" \t") == std::string_view::npos) return prefix + "the line is empty";
    if (says("missing closing quote")) {
        return prefix + "the line ends inside a string after column " + column(text.size());
    }
    if (position > text.size()) {
        return prefix + "the line ends after column " + column(text.size()) + " before the value is complete";
    }
    const auto byte = static_cast<unsigned char>(text[position - 1]);
    if (says("invalid string: control character")) {
        return prefix + DescribeByte(byte) + " in a string at column " + column(position) +
               " (it must be escaped)";
    }
    if (says("invalid string: ill-formed UTF-8"))
        return prefix + "invalid UTF-8 in a string at column " + column(position);
    if (says("invalid string")) return prefix + "invalid escape in a string at column " + column(position);
    if (says("unexpected string literal"))
        return prefix + "unexpected string at column " + column(tokenStart);
    if (says("unexpected number literal"))
        return prefix + "unexpected number at column " + column(tokenStart);
    return prefix + "unexpected " + DescribeByte(byte) + " at column " + column(position);
}

// One member of the request object, as far as a request needs to know it.
struct TMember {
    enum class Kind { String, Integer, Fraction, Other };
    Kind kind = Kind::Other;
    std::string text;     // a string's text
    int64_t integer = 0;  // an integer, the int64 range's nearer end beyond it
};

// The request members of the line. Reads the JSON as events, so nothing but the wanted members'
// values is kept, and stops at a nesting deeper than kMaxNestingDepth.
class TRequestReader {
public:
    explicit TRequestReader(std::string_view text) : text_(text) {}

    bool null() { return Scalar(TMember{}); }
    bool boolean(bool) { return Scalar(TMember{}); }
    bool number_integer(int64_t value) { return Scalar(TMember{TMember::Kind::Integer, {}, value}); }
    bool number_unsigned(uint64_t value) {
        const auto top = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        return Scalar(TMember{TMember::Kind::Integer, {}, static_cast<int64_t>(std::min(value, top))});
    }
    // The parser gives an integer beyond 64 bits as a double, with its text.
    bool number_float(double value, const std::string& text) {
        if (text.find_first_of(".eE") != std::string::npos)
            return Scalar(TMember{TMember::Kind::Fraction, {}, 0});
        constexpr double kBound = 9.0e18;  // below the int64 limits, exactly a double
        int64_t integer = 0;
        if (value >= kBound) {
            integer = std::numeric_limits<int64_t>::max();
        } else if (value <= -kBound) {
            integer = std::numeric_limits<int64_t>::min();
        } else {
            integer = static_cast<int64_t>(value);
        }
        return Scalar(TMember{TMember::Kind::Integer, {}, integer});
    }
    bool string(std::string& value) {
        if (!WantedHere()) return Scalar(TMember{});
        return Scalar(TMember{TMember::Kind::String, std::move(value)});
    }
    bool binary(Json::binary_t&) { return Scalar(TMember{}); }
    bool start_object(size_t) { return Open(true); }
    bool key(std::string& name) {
        if (depth_ != 1) return true;
        // Only the first unknown name is kept, and only its start: a line of them holds no more.
        if (!unknown_ && std::find(std::begin(kWanted), std::end(kWanted), name) == std::end(kWanted)) {
            unknown_ = CutErrorText(name, kMaxNameBytes);
        }
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) {
        error_ = SyntaxError(text_, position, lastToken, error);
        return false;
    }

    bool IsObject() const { return isObject_; }
    const std::string& Error() const { return error_; }
    // The first member name of the request object that is no request field, cut to kMaxNameBytes.
    const std::optional<std::string>& Unknown() const { return unknown_; }
    TMember* Find(std::string_view name) {
        for (auto& [key, member] : members_) {
            if (key == name) return &member;
        }
        return nullptr;
    }

private:
    static constexpr std::string_view kWanted[] = {
        "op", "x", "y", "digits", "decimal_separator", "thousands_separator"};

    // A member of the request object whose value a request reads.
    bool WantedHere() const {
        return depth_ == 1 && isObject_ &&
               std::find(std::begin(kWanted), std::end(kWanted), key_) != std::end(kWanted);
    }
    bool Scalar(TMember value) {
        if (!WantedHere()) return true;
        // A repeated name takes the last value, as a parsed object would.
        if (TMember* member = Find(key_)) {
            *member = std::move(value);
        } else {
            members_.emplace_back(key_, std::move(value));
        }
        return true;
    }
    bool Open(bool object) {
        if (depth_ == 0) {
            isObject_ = object;
        } else {
            Scalar(TMember{});
        }
        if (++depth_ > kMaxNestingDepth) {
            error_ = "arrays and objects nest deeper than " + std::to_string(kMaxNestingDepth) + " levels";
            return false;
        }
        return true;
    }
    bool Close() {
        --depth_;
        return true;
    }

    std::string_view text_;
    int32_t depth_ = 0;
    bool isObject_ = false;
    std::string key_;
    std::vector<std::pair<std::string, TMember>> members_;
    std::optional<std::string> unknown_;
    std::string error_;
};

std::string Missing(const char* key) { return std::string("\"") + key + "\" is missing"; }

std::string RequiredString(TRequestReader& line, const char* key) {
    TMember* member = line.Find(key);
    if (member == nullptr) throw EMalformedLine(Missing(key));
    if (member->kind != TMember::Kind::String) {
        throw EMalformedLine(std::string("\"") + key + "\" must be a string");
    }
    return std::move(member->text);
}

char OptionalSeparator(TRequestReader& line, const char* key, char fallback) {
    const TMember* member = line.Find(key);
    if (member == nullptr) return fallback;
    if (member->kind != TMember::Kind::String || member->text.size() != 1 ||
        static_cast<unsigned char>(member->text[0]) >= 0x80) {
        throw EMalformedLine(std::string("\"") + key + "\" must be a string of one ASCII character");
    }
    return member->text[0];
}

// The digits as the spinner would hold them: any integer outside 2 .. 1000 the nearer limit.
int32_t ClampedDigits(TRequestReader& line) {
    const TMember* member = line.Find("digits");
    if (member == nullptr) throw EMalformedLine(Missing("digits"));
    if (member->kind != TMember::Kind::Integer) {
        throw EMalformedLine("\"digits\" must be an integer");
    }
    return static_cast<int32_t>(std::clamp<int64_t>(member->integer, kMinDigits, kMaxDigits));
}

TBatchRequest ParseRequest(std::string_view text) {
    if (text.size() > kMaxLineBytes) {
        throw EMalformedLine("a line must not be longer than " + std::to_string(kMaxLineBytes) + " bytes");
    }
    // The parser would take a NUL byte for the end of the line and ignore what follows it.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
        throw EMalformedLine("not a JSON line: a NUL byte at column " + std::to_string(nul + 1));
    }
    TRequestReader line(text);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &line);
    } catch (const Json::exception&) {
        // The parser reports its faults to the reader; should it throw one, it is still one.
        throw EMalformedLine("not a JSON line");
    }
    if (!parsed) throw EMalformedLine(line.Error().empty() ? "not a JSON line" : line.Error());
    if (!line.IsObject()) throw EMalformedLine("a line must be a JSON object");
    // A misspelt field would otherwise go unnoticed, its default used in its place.
    if (line.Unknown()) throw EMalformedLine("unknown field \"" + *line.Unknown() + "\"");
    TBatchRequest request;
    const TMember* op = line.Find("op");
    if (op == nullptr) throw EMalformedLine(Missing("op"));
    if (op->kind != TMember::Kind::Integer || op->integer < 0 || op->integer >= kOpListRowCount) {
        throw EMalformedLine("\"op\" must be an integer from 0 to 20");
    }
    request.op = static_cast<int32_t>(op->integer);
    request.x = RequiredString(line, "x");
    request.y = RequiredString(line, "y");
    request.digits = ClampedDigits(line);
    request.decimalSeparator = OptionalSeparator(line, "decimal_separator", '.');
    request.thousandsSeparator = OptionalSeparator(line, "thousands_separator", ',');
    const std::string problem =
        RegionalSeparatorsProblem(request.decimalSeparator, request.thousandsSeparator);
    if (!problem.empty()) throw EMalformedLine(problem);
    return request;
}

// The session's fields as the runner's display.
class TBatchDisplay : public TRunnerDisplay {
public:
    TBatchDisplay(TBatchSession& session, TBatchRequest& request) : session_(session), request_(request) {}

    // Whether this run has set or cleared `field`.
    bool Wrote(TDisplayField field) const { return (written_ & Bit(field)) != 0; }

    // The runner reads each operand text once per run; handing the request's copy over keeps it
    // out of the memory line, which is taken after the run's numbers are gone.
    std::string XText() const override { return std::exchange(request_.x, std::string()); }
    std::string YText() const override { return std::exchange(request_.y, std::string()); }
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
        written_ |= Bit(field);
    }
    void EnableMoveBtn() override { session_.MoveEnabled = true; }
    void SetBusyCursor(bool) override {}
    void ShowStopBtn(bool) override {}

private:
    static uint32_t Bit(TDisplayField field) { return uint32_t{1} << static_cast<uint32_t>(field); }

    TBatchSession& session_;
    TBatchRequest& request_;
    uint32_t written_ = 0;
};

// The number of the memory line as JSON, null when it shows none.
std::string AllocatedNumber(const std::string& line) {
    if (line.compare(0, kMemoryPrefix.size(), kMemoryPrefix) != 0) return "null";
    int64_t value = 0;
    const char* first = line.data() + kMemoryPrefix.size();
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return "null";
    return std::to_string(value);
}

// The answers are written member by member rather than built as JSON objects: destroying a
// non-empty object or array of the JSON library allocates, and when that fails the program ends.
// A string alone destroys without allocating. The text is the library's compact form.
// text as a JSON string, invalid UTF-8 replaced.
std::string JsonString(const std::string& text) {
    return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// ,"key":value (without the comma for the first member).
void AppendMember(std::string& out, std::string_view key, const std::string& value) {
    out += out.size() > 1 ? ",\"" : "\"";
    out += key;
    out += "\":";
    out += value;
}

std::string ErrorLine(const std::string& message) {
    std::string out = "{";
    AppendMember(out, "error", JsonString(message));
    out += '}';
    return out;
}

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
    std::string copy;
    try {
        copy = line;
    } catch (const std::bad_alloc&) {
        return std::string(kOutOfMemoryLine);
    }
    return RunLineFreeing(std::move(copy));
}

// Running out of memory anywhere in a line gives that line's "Out of memory" answer: by then the
// unwinding has freed what the request and the run held, and the line's text goes before the
// answer is made, so that it finds the little memory it needs. The cache is as the line found it.
std::string TBatchSession::RunLineFreeing(std::string line) {
    try {
        const TCacheScope cacheScope;
        TBatchRequest request;
        try {
            request = ParseRequest(line);
        } catch (const EMalformedLine& e) {
            return ErrorLine(e.what());
        }
        std::string().swap(line);
        return Run(request);
    } catch (const std::bad_alloc&) {
        std::string().swap(line);
        return std::string(kOutOfMemoryLine);
    }
}

std::string TBatchSession::Run(TBatchRequest& request) {
    SetRegionalSeparators(request.decimalSeparator, request.thousandsSeparator);
    std::optional<std::string> error;
    std::vector<std::string> messages;
    TBatchDisplay display(*this, request);
    {
        TMessageCollector collector;
        try {
            // A run that ends by an exception leaves the cache as it found it.
            const TCacheScope cacheScope;
            TestBtnClick(display);
        } catch (...) {
            error = ErrorBoxText(ErrorMessageOf(std::current_exception()));
        }
        messages = collector.Messages();
    }
    std::string list = "[";
    for (const std::string& message : messages) {
        if (list.size() > 1) list += ',';
        list += JsonString(message);
    }
    list += ']';
    // A run ended by an error shows only the fields it wrote: the others still hold an earlier
    // run's texts, which the session keeps for the next lines as the window does, but which would
    // read as this line's results.
    const auto shown = [&](TDisplayField field) { return !error || display.Wrote(field); };
    std::string out = "{";
    const auto field = [&](TDisplayField which, std::string_view key, const std::string& text) {
        if (shown(which)) AppendMember(out, key, JsonString(text));
    };
    field(TDisplayField::N1NormLbl, "x_normal", XNormal);
    field(TDisplayField::N1SciLbl, "x_scientific", XScientific);
    field(TDisplayField::N2NormLbl, "y_normal", YNormal);
    field(TDisplayField::N2SciLbl, "y_scientific", YScientific);
    field(TDisplayField::ResultN, "result_normal", ResultNormal);
    field(TDisplayField::ResultS, "result_scientific", ResultScientific);
    AppendMember(out, "messages", list);
    AppendMember(out, "error", error ? JsonString(*error) : std::string("null"));
    if (shown(TDisplayField::AllocLbl)) AppendMember(out, "allocated", AllocatedNumber(AllocLine));
    out += '}';
    return out;
}

std::string BatchUsage() {
    return "Usage: zorvan-batch [--help | --version]\n"
           "Zorvan (Version 2.0), the test bench without its window.\n"
           "\n"
           "Reads JSON lines on standard input and runs each as one press of \"Do it\", writing one\n"
           "JSON line per input line to standard output. The display fields carry over from line to\n"
           "line as they do in the window.\n"
           "\n"
           "Input fields (no others):\n"
           "  \"op\"                   the row of the operation list, 0 to 20 (20: no operation)\n"
           "  \"x\", \"y\"               the texts of X and Y\n"
           "  \"digits\"               max digits, an integer; outside 2..1000 the nearer limit\n"
           "  \"decimal_separator\"    optional, one ASCII character, default \".\"\n"
           "  \"thousands_separator\"  optional, one ASCII character, default \",\"\n"
           "\n"
           "Output fields: \"x_normal\", \"x_scientific\", \"y_normal\", \"y_scientific\",\n"
           "\"result_normal\", \"result_scientific\" (the texts the window shows), \"messages\" (the\n"
           "engine's messages), \"error\" (null or the text of the error box that ended the run) and\n"
           "\"allocated\" (the memory line's number). A run ended by an error gives only the fields\n"
           "it wrote, \"messages\" and \"error\": no result of an earlier run. A line that is not\n"
           "such a request gets only {\"error\": \"...\"} and changes nothing.\n"
           "\n"
           "A line may hold at most " +
           std::to_string(kMaxLineBytes) +
           " bytes (64 MiB), the newline not counted; a longer one\n"
           "gets an error without being read.\n"
           "\n"
           "Exit status:\n"
           "  0  every line was answered\n"
           "  1  standard input cannot be read\n"
           "  2  standard output cannot be written, or an argument other than --help or --version\n";
}

TLineReader::TLineReader(size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

void TLineReader::Feed(std::string_view bytes) {
    for (;;) {
        if (skipping_) {
            const size_t end = bytes.find('\n');
            if (end == std::string_view::npos) return;
            skipping_ = false;
            // Only the first line skipped here can be a long one: the others are skipped below.
            if (skippedLines_ == 0) firstSkippedOutOfMemory_ = skipOutOfMemory_;
            ++skippedLines_;
            bytes.remove_prefix(end + 1);
        }
        if (start_ > 0) {
            // Only the unfinished line moves to the front, once per line.
            buffer_.erase(0, start_);
            scanned_ -= start_;
            start_ = 0;
        }
        try {
            buffer_.append(bytes);
            return;
        } catch (const std::bad_alloc&) {
            // The unfinished line cannot be held: its bytes are dropped up to its newline, as
            // those of a line too long, and it is answered as out of memory.
            std::string().swap(buffer_);
            start_ = scanned_ = 0;
            skipping_ = true;
            skipOutOfMemory_ = true;
        }
    }
}

void TLineReader::Finish() { finished_ = true; }

std::optional<TLineReader::TLine> TLineReader::Next() {
    // A buffer grown for a long line is given back once that line is out.
    constexpr size_t kKeptCapacity = size_t{1} << 20;
    const auto dropBuffer = [this] {
        std::string().swap(buffer_);
        start_ = scanned_ = 0;
    };
    // A line whose bytes are gone: too long, or not held for want of memory.
    const auto skipped = [](bool outOfMemory) { return TLine{{}, !outOfMemory, outOfMemory}; };
    if (skippedLines_ > 0) {
        --skippedLines_;
        const bool outOfMemory = firstSkippedOutOfMemory_;
        firstSkippedOutOfMemory_ = true;
        return skipped(outOfMemory);
    }
    if (skipping_) {
        if (!finished_) return std::nullopt;
        skipping_ = false;  // the stream ended inside the skipped line
        return skipped(skipOutOfMemory_);
    }
    const size_t end = buffer_.find('\n', scanned_);
    if (end == std::string::npos) {
        scanned_ = buffer_.size();
        const size_t pending = buffer_.size() - start_;
        if (pending > maxLineBytes_) {
            dropBuffer();
            if (finished_) return skipped(false);
            skipping_ = true;
            skipOutOfMemory_ = false;
            return std::nullopt;
        }
        if (!finished_ || pending == 0) return std::nullopt;
        TLine last;
        try {
            last.text = buffer_.substr(start_);
        } catch (const std::bad_alloc&) {
            last.outOfMemory = true;
        }
        dropBuffer();
        return last;
    }
    const size_t length = end - start_;
    TLine line;
    if (length > maxLineBytes_) {
        line.tooLong = true;
    } else {
        // A copy that fails leaves the buffer as it was; the line is then dropped.
        try {
            if (start_ == 0 && buffer_.capacity() > kKeptCapacity) {
                // The buffer goes out with the long line that filled it; only what follows is copied.
                std::string rest = buffer_.substr(end + 1);
                line.text = std::move(buffer_);
                line.text.resize(length);
                buffer_ = std::move(rest);
                start_ = scanned_ = 0;
                return line;
            }
            line.text = buffer_.substr(start_, length);
        } catch (const std::bad_alloc&) {
            line.outOfMemory = true;
        }
    }
    start_ = scanned_ = end + 1;
    if (start_ == buffer_.size() && buffer_.capacity() > kKeptCapacity) dropBuffer();
    return line;
}

int RunBatch(int input, std::ostream& out) { return RunBatch(input, out, kMaxLineBytes); }

int RunBatch(int input, std::ostream& out, size_t maxLineBytes) {
    // Only the session allocates before the first line; the reader's piece is on the stack.
    constexpr size_t kReadChunk = 1 << 16;
    TBatchSession session;
    TLineReader reader(maxLineBytes);
    char chunk[kReadChunk];
    // Runs every line the reader has complete; false when the output fails. A line's answer that
    // cannot be made for want of memory is kOutOfMemoryLine, which takes none.
    const auto runLines = [&] {
        while (std::optional<TLineReader::TLine> line = reader.Next()) {
            try {
                if (line->tooLong) {
                    out << ErrorLine("a line must not be longer than " + std::to_string(maxLineBytes) +
                                     " bytes");
                } else if (line->outOfMemory) {
                    out << kOutOfMemoryLine;
                } else {
                    if (!line->text.empty() && line->text.back() == '\r') line->text.pop_back();
                    out << session.RunLineFreeing(std::move(line->text));
                }
            } catch (const std::bad_alloc&) {
                out << kOutOfMemoryLine;
            }
            out << '\n' << std::flush;
            if (!out) return false;
        }
        return true;
    };
    for (;;) {
        const ssize_t got = read(input, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return kBatchExitReadFailed;
        if (got == 0) break;
        reader.Feed(std::string_view(chunk, static_cast<size_t>(got)));
        if (!runLines()) return kBatchExitWriteFailed;
    }
    reader.Finish();
    return runLines() ? kBatchExitOk : kBatchExitWriteFailed;
}

}  // namespace zorvan
