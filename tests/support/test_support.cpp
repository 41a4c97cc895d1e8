// Test support: message recorder, engine fixture and its state checks, data files and the test programs'
// main().
#include "test_support.h"

#include <utility>

namespace zorvan::testing {

// Gives the tests a known engine state and checks that they leave it so. EngineTest::SetUp fixes
// the separators, starts recording messages and takes an EngineState snapshot; TearDown compares
// the engine with that snapshot. EngineStateScope takes the same snapshot but writes it back, so a
// test that disturbs the engine and holds one as a local passes TearDown. Snapshots, restoring and
// failure messages pair cache slots by their position in CacheSlots().
MessageRecorder::MessageRecorder() {
    previous_ = SetMessageHandler([this](std::string_view text) { messages_.emplace_back(text); });
}

// Recorders that overlap must end in reverse order of creation, or a handler pointing at a
// destroyed recorder is put back.
MessageRecorder::~MessageRecorder() { SetMessageHandler(std::move(previous_)); }

std::vector<TZorvan*> CacheSlots() { return {&CachedLn2(), &CachedLn10(), &CachedInvLn10(), &CachedPi()}; }

namespace {

// Indexed in step with CacheSlots(), so both lists must change together.
constexpr const char* kSlotNames[] = {"CachedLn2", "CachedLn10", "CachedInvLn10", "CachedPi"};

}  // namespace

// Reads the state without changing it: BaseVal and the cache are read only when their engines run,
// since reading them would start a stopped one.
EngineState::EngineState() : baseVal(IntegerEngineStarted() ? BaseVal() : 0) {
    if (!ZorvanEngineStarted()) return;
    for (TZorvan* slot : CacheSlots()) cacheSlots.push_back(*slot);
}

EngineStateScope::~EngineStateScope() {
    // The engine is started first because the base and the slots can only be put back into a
    // running one. Empty cacheSlots mean it was stopped at the snapshot, and then it is not
    // started here.
    if (!saved_.cacheSlots.empty() && !ZorvanEngineStarted()) ZorvanEngineStart();
    if (saved_.baseVal != 0 && BaseVal() != saved_.baseVal) SetBaseVal(saved_.baseVal);
    if (saved_.cacheSlots.empty()) return;
    const std::vector<TZorvan*> slots = CacheSlots();
    for (size_t i = 0; i < slots.size(); ++i) slots[i]->Assign(saved_.cacheSlots[i]);
}

void EngineTest::SetUp() {
    SetRegionalSeparators('.', ',');
    recorder_ = std::make_unique<MessageRecorder>();
    before_ = std::make_unique<EngineState>();
}

void EngineTest::TearDown() {
    recorder_.reset();
    EXPECT_EQ(ScratchPadsInUse(), 0) << "a scratch pad was not given back";
    const bool started = ZorvanEngineStarted();
    EXPECT_TRUE(started) << "the engine was left stopped";
    if (started) {
        EXPECT_EQ(BaseVal(), 1000000) << "the base was not put back";
        const std::vector<TZorvan*> slots = CacheSlots();
        for (size_t i = 0; i < slots.size(); ++i) {
            SCOPED_TRACE(kSlotNames[i]);
            const TZorvan& slot = *slots[i];
            EXPECT_TRUE(slot.CheckInvariants());
            // The engine was stopped at SetUp, so there are no earlier values to compare with.
            if (before_->cacheSlots.empty()) continue;
            const TZorvan& was = before_->cacheSlots[i];
            // A test may extend a slot, say from 50 to 80 digits, but not shorten it; values are
            // compared only at equal precision.
            EXPECT_GE(slot.SigDigits, was.SigDigits) << "a slot records fewer digits than before the test";
            if (slot.SigDigits == was.SigDigits) {
                EXPECT_EQ(slot.Compare(was), 0) << "a slot changed its value at the same precision";
            }
        }
    }
    before_.reset();
    SetRegionalSeparators('.', ',');
}

std::vector<std::vector<std::string>> ReadDataFile(std::string_view name) {
    const std::string path = std::string(ZORVAN_TEST_DATA_DIR) + "/" + std::string(name);
    std::ifstream in(path);
    if (!in) ADD_FAILURE() << "cannot read test data " << path;
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // A '#' counts only in the first column. A line of blanks passes here but yields no fields
        // and is dropped below.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<std::string> row;
        for (std::string field; fields >> field;) row.push_back(field);
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

unsigned TestSeed(unsigned fallback) {
    // Text that does not start with a number gives seed 0, not the fallback.
    if (const char* text = std::getenv("ZORVAN_TEST_SEED"))
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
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
