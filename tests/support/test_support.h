// Test support: the engine started once per test program, a message recorder, engine-state checks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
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

// The calling thread's engine state a test may change: the integer base and copies of the four
// cache slots (empty when the engine is not started).
struct EngineState {
    EngineState();
    int32_t baseVal;                  // 0 when the integer engine is stopped
    std::vector<TZorvan> cacheSlots;  // ln 2, ln 10, 1/ln 10, pi
};

// The four cache slots, in the order of EngineState::cacheSlots.
std::vector<TZorvan*> CacheSlots();

// For tests that restart the engine or change its base or limits on purpose: puts back what it
// found when it goes (the engine started, the base, the limit and the four slots as they were).
class EngineStateScope {
public:
    EngineStateScope() = default;
    ~EngineStateScope();
    EngineStateScope(const EngineStateScope&) = delete;
    EngineStateScope& operator=(const EngineStateScope&) = delete;

private:
    EngineState saved_;
};

// Base fixture: '.' and ',' as separators, messages recorded, and after each test a check that
// the engine is as the test found it: every scratch pad given back, the engine started at base
// 1000000, the fast algorithms chosen, each cache slot in normal form and
// recording no fewer digits than before (and, when it records the same, holding the same value).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::vector<std::string>& Messages() const { return recorder_->Messages(); }
    std::unique_ptr<MessageRecorder> recorder_;

private:
    std::unique_ptr<EngineState> before_;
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
