// Tests of TLimbVector: each operation beside std::vector across the inline size, and the hand-over of
// storage.
#include "integer/limb_vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zorvan::testing {
namespace {

constexpr std::size_t kInline = TLimbVector::kInlineLimbs;
using TModel = std::vector<int64_t>;

// Limbs 1, 2, ..., n (plus `offset`), so that every position and every copy is told apart.
TModel Counting(std::size_t n, int64_t offset = 0) {
    TModel v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int64_t>(i + 1) + offset;
    return v;
}

// Sizes on both sides of the inline buffer's end.
const std::vector<std::size_t> kSizes = {0, 1, kInline - 1, kInline, kInline + 1, 3 * kInline + 2};

void ExpectSame(const TLimbVector& v, const TModel& m) {
    EXPECT_EQ(v, m);
    EXPECT_GE(v.capacity(), v.size());
    EXPECT_GE(v.capacity(), kInline);
    EXPECT_EQ(v.is_inline(), v.capacity() == kInline);
}

// Every mutator the engine uses, on the vector and on a std::vector, from every starting size.
TEST(LimbVectorTest, EveryOperationMatchesStdVectorAcrossTheInlineSize) {
    struct Op {
        std::string name;
        std::function<void(TLimbVector&)> onVector;
        std::function<void(TModel&)> onModel;
    };
    const auto both = [](std::string name, auto f) { return Op{std::move(name), f, f}; };
    std::vector<Op> ops = {
        both("push_back", [](auto& v) { v.push_back(-7); }),
        both("pop_back",
             [](auto& v) {
                 if (!v.empty()) v.pop_back();
             }),
        both("resize up to inline + 2", [](auto& v) { v.resize(kInline + 2); }),
        both("resize up with value", [](auto& v) { v.resize(v.size() + kInline, 9); }),
        both("resize down to 1", [](auto& v) { v.resize(1); }),
        both("resize with own limb",
             [](auto& v) {
                 if (!v.empty()) v.resize(4 * kInline, v[0]);
             }),
        both("assign n copies", [](auto& v) { v.assign(kInline + 3, 5); }),
        both("assign one", [](auto& v) { v.assign(1, 1); }),
        both("assign own tail",
             [](auto& v) {
                 if (!v.empty()) v.assign(v.begin() + 1, v.end());
             }),
        both("insert at front", [](auto& v) { v.insert(v.begin(), kInline, int64_t{0}); }),
        both("insert at back", [](auto& v) { v.insert(v.end(), 2, int64_t{8}); }),
        both("insert own limb in the middle",
             [](auto& v) {
                 if (!v.empty()) v.insert(v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), 3, v.back());
             }),
        both("erase at front",
             [](auto& v) {
                 if (v.size() >= 2) v.erase(v.begin(), v.begin() + 2);
             }),
        both("erase at back",
             [](auto& v) {
                 if (!v.empty()) v.erase(v.end() - 1, v.end());
             }),
        both("erase nothing", [](auto& v) { v.erase(v.begin(), v.begin()); }),
        both("clear", [](auto& v) { v.clear(); }),
        both("reserve", [](auto& v) { v.reserve(5 * kInline); }),
        both("shrink_to_fit", [](auto& v) { v.shrink_to_fit(); }),
        both("back += 1",
             [](auto& v) {
                 if (!v.empty()) v.back() += 1;
             }),
    };
    for (const std::size_t n : kSizes) {
        for (const Op& op : ops) {
            SCOPED_TRACE(op.name + " from " + std::to_string(n) + " limbs");
            TModel m = Counting(n);
            TLimbVector v(m);
            op.onVector(v);
            op.onModel(m);
            ExpectSame(v, m);
            // A second time from the state the first left (inline, or on the heap).
            op.onVector(v);
            op.onModel(m);
            ExpectSame(v, m);
        }
    }
}

// Copy, move and swap between every pair of sizes: the contents as std::vector gives them, a heap
// buffer handed over without a copy, and the moved-from vector left empty.
TEST(LimbVectorTest, CopyMoveAndSwapBetweenInlineAndHeap) {
    for (const std::size_t na : kSizes) {
        for (const std::size_t nb : kSizes) {
            SCOPED_TRACE(std::to_string(na) + " and " + std::to_string(nb) + " limbs");
            const TModel ma = Counting(na), mb = Counting(nb, 100);

            TLimbVector a(ma), b(mb);
            const int64_t* heapOfB = b.is_inline() ? nullptr : b.data();
            a.swap(b);
            ExpectSame(a, mb);
            ExpectSame(b, ma);
            if (heapOfB != nullptr) {
                EXPECT_EQ(a.data(), heapOfB) << "a heap buffer is handed over";
            }
            swap(a, b);
            ExpectSame(a, ma);
            ExpectSame(b, mb);

            TLimbVector copy(a);
            copy = b;
            ExpectSame(copy, mb);
            ExpectSame(b, mb);

            TLimbVector target(ma);
            TLimbVector source(mb);
            const int64_t* heapOfSource = source.is_inline() ? nullptr : source.data();
            target = std::move(source);
            ExpectSame(target, mb);
            ExpectSame(source, {});
            if (heapOfSource != nullptr) {
                EXPECT_EQ(target.data(), heapOfSource);
            }
            source.push_back(3);  // a moved-from vector is usable
            ExpectSame(source, {3});

            TLimbVector built(std::move(target));
            ExpectSame(built, mb);
            ExpectSame(target, {});
        }
    }
}

TEST(LimbVectorTest, SelfAssignmentAndSelfSwapKeepTheLimbs) {
    for (const std::size_t n : kSizes) {
        SCOPED_TRACE(std::to_string(n) + " limbs");
        const TModel m = Counting(n);
        TLimbVector v(m);
        TLimbVector& alias = v;
        v = alias;
        ExpectSame(v, m);
        v = std::move(alias);
        ExpectSame(v, m);
        v.swap(alias);
        ExpectSame(v, m);
        v.assign(v.begin(), v.end());
        ExpectSame(v, m);
    }
}

// The heap goes once the limbs fit inline again, and a large buffer shrinks to the size.
TEST(LimbVectorTest, ShrinkToFitReturnsToTheInlineBuffer) {
    TLimbVector v(Counting(4 * kInline));
    v.resize(kInline);
    EXPECT_FALSE(v.is_inline());
    v.shrink_to_fit();
    EXPECT_TRUE(v.is_inline());
    ExpectSame(v, Counting(kInline));

    TLimbVector w(Counting(4 * kInline));
    w.resize(2 * kInline);
    w.shrink_to_fit();
    EXPECT_EQ(w.capacity(), 2 * kInline);
    ExpectSame(w, Counting(2 * kInline));
}

}  // namespace
}  // namespace zorvan::testing
