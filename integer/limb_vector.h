// TLimbVector: a vector of limbs that keeps its first few limbs inside the object, the heap only beyond.
//
// It offers the part of the std::vector<int64_t> interface the engine uses, with the same meaning,
// except that pointers and iterators into an inline buffer do not follow it through a swap or a move
// (the limbs are copied; a heap buffer changes hands as in std::vector). Capacity is never below
// kInlineLimbs. Every operation is strongly exception-safe: a failed allocation throws
// std::bad_alloc and leaves the vector unchanged; swap, move and shrink_to_fit never throw.
// Heap buffers come from std::allocator, so a replaced global operator new sees each one.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace zorvan {

class TLimbVector {
public:
    using value_type = int64_t;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = int64_t&;
    using const_reference = const int64_t&;
    using pointer = int64_t*;
    using const_pointer = const int64_t*;
    using iterator = int64_t*;
    using const_iterator = const int64_t*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    // Eight limbs hold 48 digits in base 10^6: a mantissa of money (16 or 34 digits) or of the
    // window (30) with room for its guard digits, and a whole 16-digit product. Against six limbs,
    // eight measured 5-10% faster on a*b and a/b at 16 and 34 digits and no slower elsewhere.
    static constexpr size_type kInlineLimbs = 8;

    TLimbVector() noexcept = default;
    explicit TLimbVector(size_type n) : TLimbVector(n, int64_t{0}) {}
    TLimbVector(size_type n, const int64_t& value) {
        Reserve(n);
        std::fill_n(data_, n, value);
        size_ = n;
    }
    TLimbVector(std::initializer_list<int64_t> init) { CopyFrom(init.begin(), init.size()); }
    // From a standard vector (tests and callers that build limbs there).
    TLimbVector(const std::vector<int64_t>& v) { CopyFrom(v.data(), v.size()); }  // NOLINT: implicit
    TLimbVector(const TLimbVector& other) {
        if (other.is_inline()) {
            std::memcpy(inline_, other.inline_, sizeof inline_);  // one fixed-size copy
            size_ = other.size_;
        } else {
            CopyFrom(other.data_, other.size_);
        }
    }
    TLimbVector(TLimbVector&& other) noexcept { Take(other); }
    ~TLimbVector() { Free(); }

    // Inline limbs are copied one by one, without a call: every buffer holds kInlineLimbs limbs
    // at least (a heap one is only taken for more), so they fit.
    TLimbVector& operator=(const TLimbVector& other) {
        if (this == &other) return *this;
        if (other.is_inline()) {
            const size_type n = other.size_;
            for (size_type i = 0; i < n; ++i) data_[i] = other.inline_[i];
            size_ = n;
            return *this;
        }
        assign(other.data_, other.data_ + other.size_);
        return *this;
    }
    TLimbVector& operator=(TLimbVector&& other) noexcept {
        if (this != &other) {
            Free();
            data_ = inline_;
            capacity_ = kInlineLimbs;
            size_ = 0;
            Take(other);
        }
        return *this;
    }
    TLimbVector& operator=(std::initializer_list<int64_t> init) {
        assign(init.begin(), init.end());
        return *this;
    }

    // n copies of value; grows to exactly n when the capacity is short.
    void assign(size_type n, const int64_t& value) {
        if (n > capacity_) {
            const int64_t v = value;  // value may be one of the limbs
            int64_t* fresh = Allocate(n);
            Free();
            data_ = fresh;
            capacity_ = n;
            std::fill_n(data_, n, v);
        } else {
            std::fill_n(data_, n, value);
        }
        size_ = n;
    }
    // The limbs [first, last), which may lie inside this vector.
    template <class It>
    requires(!std::is_integral_v<It>) void assign(It first, It last) {
        const auto n = static_cast<size_type>(std::distance(first, last));
        if (n > capacity_) {
            int64_t* fresh = Allocate(n);
            std::copy(first, last, fresh);
            Free();
            data_ = fresh;
            capacity_ = n;
        } else if constexpr (std::is_pointer_v<It>) {
            if (n != 0) std::memmove(data_, &*first, n * sizeof(int64_t));
        } else {
            std::copy(first, last, data_);
        }
        size_ = n;
    }

    int64_t* data() noexcept { return data_; }
    const int64_t* data() const noexcept { return data_; }
    size_type size() const noexcept { return size_; }
    size_type capacity() const noexcept { return capacity_; }
    bool empty() const noexcept { return size_ == 0; }
    // True while the limbs live inside the object.
    bool is_inline() const noexcept { return data_ == inline_; }

    int64_t& operator[](size_type i) noexcept {
        assert(i < size_);
        return data_[i];
    }
    const int64_t& operator[](size_type i) const noexcept {
        assert(i < size_);
        return data_[i];
    }
    int64_t& front() noexcept { return (*this)[0]; }
    const int64_t& front() const noexcept { return (*this)[0]; }
    int64_t& back() noexcept { return (*this)[size_ - 1]; }
    const int64_t& back() const noexcept { return (*this)[size_ - 1]; }

    iterator begin() noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator end() const noexcept { return data_ + size_; }
    const_iterator cbegin() const noexcept { return data_; }
    const_iterator cend() const noexcept { return data_ + size_; }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    // Capacity at least n, exactly n when it grows.
    void reserve(size_type n) { Reserve(n); }
    // Exactly n limbs: new ones are value (0 by default).
    void resize(size_type n) { resize(n, int64_t{0}); }
    void resize(size_type n, const int64_t& value) {
        if (n > size_) {
            const int64_t v = value;  // value may be one of the limbs
            if (n > capacity_) Regrow(Grown(n - size_));
            std::fill(data_ + size_, data_ + n, v);
        }
        size_ = n;
    }
    void push_back(int64_t value) {
        if (size_ == capacity_) Regrow(Grown(1));
        data_[size_++] = value;
    }
    void pop_back() noexcept {
        assert(size_ > 0);
        --size_;
    }
    void clear() noexcept { size_ = 0; }
    // The heap goes when the limbs fit inline; otherwise the capacity shrinks to the size if an
    // allocation succeeds, and stays as it is if not.
    void shrink_to_fit() noexcept {
        if (is_inline() || size_ == capacity_) return;
        if (size_ <= kInlineLimbs) {
            int64_t* old = data_;
            const size_type oldCapacity = capacity_;
            if (size_ != 0) std::memcpy(inline_, old, size_ * sizeof(int64_t));
            data_ = inline_;
            capacity_ = kInlineLimbs;
            std::allocator<int64_t>().deallocate(old, oldCapacity);
            return;
        }
        try {
            Regrow(size_);
        } catch (const std::bad_alloc&) {
        }
    }

    // n copies of value before pos; returns the first of them.
    iterator insert(const_iterator pos, size_type n, const int64_t& value) {
        const auto at = static_cast<size_type>(pos - data_);
        assert(at <= size_);
        if (n == 0) return data_ + at;
        const int64_t v = value;  // value may be one of the limbs
        if (size_ + n > capacity_) {
            const size_type newCapacity = Grown(n);
            int64_t* fresh = Allocate(newCapacity);
            if (at != 0) std::memcpy(fresh, data_, at * sizeof(int64_t));
            std::fill_n(fresh + at, n, v);
            if (size_ != at) std::memcpy(fresh + at + n, data_ + at, (size_ - at) * sizeof(int64_t));
            Free();
            data_ = fresh;
            capacity_ = newCapacity;
        } else {
            if (size_ != at) std::memmove(data_ + at + n, data_ + at, (size_ - at) * sizeof(int64_t));
            std::fill_n(data_ + at, n, v);
        }
        size_ += n;
        return data_ + at;
    }
    iterator insert(const_iterator pos, const int64_t& value) { return insert(pos, 1, value); }
    // Removes [first, last); returns the position after the removed limbs.
    iterator erase(const_iterator first, const_iterator last) noexcept {
        const auto from = static_cast<size_type>(first - data_);
        const auto to = static_cast<size_type>(last - data_);
        assert(from <= to && to <= size_);
        if (from != to && to != size_) std::memmove(data_ + from, data_ + to, (size_ - to) * sizeof(int64_t));
        size_ -= to - from;
        return data_ + from;
    }
    iterator erase(const_iterator pos) noexcept { return erase(pos, pos + 1); }

    // Exchanges the contents: heap buffers change hands, inline limbs are copied.
    void swap(TLimbVector& other) noexcept {
        if (this == &other) return;
        if (!is_inline() && !other.is_inline()) {
            std::swap(data_, other.data_);
            std::swap(size_, other.size_);
            std::swap(capacity_, other.capacity_);
            return;
        }
        TLimbVector kept(std::move(other));  // cannot allocate: a move
        other.Take(*this);
        Take(kept);
    }
    friend void swap(TLimbVector& a, TLimbVector& b) noexcept { a.swap(b); }

    friend bool operator==(const TLimbVector& a, const TLimbVector& b) noexcept {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const TLimbVector& a, const std::vector<int64_t>& b) noexcept {
        return a.size_ == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    static int64_t* Allocate(size_type n) {
        if (n > std::numeric_limits<uint32_t>::max()) throw std::length_error("TLimbVector: too many limbs");
        return std::allocator<int64_t>().allocate(n);
    }
    void Free() noexcept {
        if (!is_inline()) std::allocator<int64_t>().deallocate(data_, capacity_);
    }
    // The capacity for `extra` more limbs: the size doubled, or the size plus extra when more.
    size_type Grown(size_type extra) const { return size_type{size_} + std::max(size_type{size_}, extra); }
    void Reserve(size_type n) {
        if (n > capacity_) Regrow(n);
    }
    // A heap buffer of exactly n >= size_ limbs holding the present ones.
    void Regrow(size_type n) {
        int64_t* fresh = Allocate(n);
        if (size_ != 0) std::memcpy(fresh, data_, size_ * sizeof(int64_t));
        Free();
        data_ = fresh;
        capacity_ = n;
    }
    void CopyFrom(const int64_t* p, size_type n) {
        Reserve(n);
        if (n != 0) std::memcpy(data_, p, n * sizeof(int64_t));
        size_ = n;
    }
    // The receiver (inline and empty, or about to be overwritten without freeing) takes other's
    // limbs; other is left empty and inline.
    void Take(TLimbVector& other) noexcept {
        if (other.is_inline()) {
            std::memcpy(inline_, other.inline_, sizeof inline_);  // one fixed-size copy
            data_ = inline_;
            capacity_ = kInlineLimbs;
        } else {
            data_ = other.data_;
            capacity_ = other.capacity_;
            other.data_ = other.inline_;
            other.capacity_ = kInlineLimbs;
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    // The counts are 32-bit: a store into a limb (int64_t) cannot change them, so loops over the
    // limbs need not read them again after each store, as with std::vector's pointers.
    int64_t* data_ = inline_;
    uint32_t size_ = 0;
    uint32_t capacity_ = kInlineLimbs;
    int64_t inline_[kInlineLimbs] = {};  // all set, so that the buffer is copied whole
};

}  // namespace zorvan
