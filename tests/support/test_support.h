// Test support: the engine started once per test program, a message recorder, a pool check.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "float/engine.h"
#include "float/zorvan.h"
#include "integer/integer.h"
#include "platform/message_box.h"
#include "platform/regional.h"

namespace zorvan::testing {

// Records every engine message while it lives and puts the previous handler back afterwards.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    const std::vector<std::string>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

private:
    std::vector<std::string> messages_;
    MessageHandler previous_;
};

// Base fixture: '.' and ',' as separators, messages recorded, and after each test a check that
// every scratch pad was given back.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::vector<std::string>& Messages() const { return recorder_->Messages(); }
    std::unique_ptr<MessageRecorder> recorder_;
};

// Reads a text file of the test data directory, one record a line, fields separated by
// whitespace; lines starting with '#' and empty lines are skipped.
std::vector<std::vector<std::string>> ReadDataFile(std::string_view name);

// The seed of a randomised test: ZORVAN_TEST_SEED when set, else `fallback`.
unsigned TestSeed(unsigned fallback);

// Both text forms of a number, for compact assertions.
std::string Normal(const TZorvan& x);
std::string Scientific(const TZorvan& x);

}  // namespace zorvan::testing
