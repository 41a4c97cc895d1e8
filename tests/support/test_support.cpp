// Test support: message recorder, engine fixture, data files and the test programs' main().
#include "test_support.h"

#include <utility>

namespace zorvan::testing {

MessageRecorder::MessageRecorder() {
    previous_ = SetMessageHandler([this](std::string_view text) { messages_.emplace_back(text); });
}

MessageRecorder::~MessageRecorder() { SetMessageHandler(std::move(previous_)); }

void EngineTest::SetUp() {
    SetRegionalSeparators('.', ',');
    recorder_ = std::make_unique<MessageRecorder>();
}

void EngineTest::TearDown() {
    recorder_.reset();
    EXPECT_EQ(ScratchPadsInUse(), 0) << "a scratch pad was not given back";
    SetRegionalSeparators('.', ',');
}

std::vector<std::vector<std::string>> ReadDataFile(std::string_view name) {
    const std::string path = std::string(ZORVAN_TEST_DATA_DIR) + "/" + std::string(name);
    std::ifstream in(path);
    if (!in) ADD_FAILURE() << "cannot read test data " << path;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;) row.push_back(field);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

unsigned TestSeed(unsigned fallback) {
    if (const char* text = std::getenv("ZORVAN_TEST_SEED")) return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    return fallback;
}

std::string Normal(const TZorvan& x) { return x.ConvertToString(TViewFormat::Normal); }
std::string Scientific(const TZorvan& x) { return x.ConvertToString(TViewFormat::Scientific); }

}  // namespace zorvan::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    zorvan::SetRegionalSeparators('.', ',');
    zorvan::ZorvanEngineStart();
    const int status = RUN_ALL_TESTS();
    zorvan::ZorvanEngineStop();
    return status;
}
