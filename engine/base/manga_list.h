#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/base/alloc_pixels.h"

namespace tolv {

// An ordered list of owned objects with a fixed capacity and a current element. The slot table
// is allocated once, so inserting and removing never reallocate; the list creates its elements
// with T's default constructor and deletes them itself.
template <class T>
class CMangaList {
public:
    static constexpr int32_t defaultCapacity = 1024;

    // A slot table that cannot be allocated leaves a list of capacity 0 that refuses every
    // insertion.
    explicit CMangaList(int32_t capacity = defaultCapacity)
        : items_(capacity > 0 ? static_cast<T**>(allocPixels(uint64_t(capacity) * sizeof(T*))) : nullptr),
          capacity_(items_ ? capacity : 0)
    {
        if (items_)
            std::fill_n(items_, capacity_, nullptr);
    }
    CMangaList(const CMangaList&) = delete;
    CMangaList& operator=(const CMangaList&) = delete;
    ~CMangaList()
    {
        clear();
        std::free(items_);
    }

    int32_t count() const { return count_; }
    int32_t capacity() const { return capacity_; }
    bool contains(int32_t index) const { return index >= 0 && index < count_; }
    T* at(int32_t index) const { return contains(index) ? items_[index] : nullptr; }
    // -1 while the list is empty.
    int32_t currentIndex() const { return count_ <= 0 ? -1 : current_; }
    void setCurrent(int32_t index)
    {
        if (contains(index))
            current_ = index;
    }
    // Stores a pointer in a slot without deleting what the slot held: the caller that takes an
    // element out or puts one back owns it meanwhile. Ignored outside 0..count-1.
    void setAt(int32_t index, T* object)
    {
        if (contains(index))
            items_[index] = object;
    }

    // A new element at index, or at the end when index lies outside 0..count-1; it becomes
    // current. Null, and nothing changes, when the list is full or the element cannot be made.
    T* insertNew(int32_t index)
    {
        const int32_t oldCount = count_;
        T* object = appendElement();
        if (object)
            move(index, oldCount);
        return object;
    }
    // A new element at the end; index receives its position (untouched on failure).
    T* appendNew(int32_t& index)
    {
        const int32_t oldCount = count_;
        T* object = appendElement();
        if (object)
            index = oldCount;
        return object;
    }

    // Deletes the element and closes the gap. The current index keeps its number unless it
    // falls off the end, so it names the element that followed a removed one before it.
    bool removeAt(int32_t index)
    {
        if (!contains(index))
            return false;
        destroy(items_[index]);
        std::copy(items_ + index + 1, items_ + count_, items_ + index);
        items_[--count_] = nullptr;
        if (current_ >= count_)
            --current_;
        if (current_ < 0)
            current_ = 0;
        return true;
    }

    // Takes the element at from out and puts it back at to; the elements between shift by one
    // toward from. The moved element becomes current.
    bool move(int32_t to, int32_t from)
    {
        if (count_ < 2 || to == from || !contains(to) || !contains(from))
            return false;
        if (from < to)
            std::rotate(items_ + from, items_ + from + 1, items_ + to + 1);
        else
            std::rotate(items_ + to, items_ + from, items_ + from + 1);
        current_ = to;
        return true;
    }

    // Moves the run of length elements starting at first so that it ends up directly below the
    // element that stood at target (target = count: at the end), in its old order; the top of
    // the run becomes current. Refused (false, nothing changes) for fewer than two elements,
    // target = first, positions outside the list, a run reaching past the end, and a target
    // inside the run, which would put the run before its own start.
    bool moveBlock(int32_t target, int32_t first, int32_t length)
    {
        const int32_t n = count_;
        if (n < 2 || target == first || target < 0 || target > n || first < 0 || first >= n || length < 1
            || length > n - first || (target > first && target < first + length))
            return false;
        if (target < first) {
            std::rotate(items_ + target, items_ + first, items_ + first + length);
            current_ = target + length - 1;
        } else {
            std::rotate(items_ + first, items_ + first + length, items_ + target);
            current_ = target - 1;
        }
        return true;
    }

    // Takes the elements at the ascending positions out and puts them, in that order, together
    // at target (held to 0..count, and lowered by their number when it lies at or above the
    // first of them); the others fill the remaining slots from the bottom in their old order.
    // The current element stays current. Refused for fewer than two elements, no positions, or
    // positions that are not ascending within the list.
    bool gatherAt(int32_t target, const std::vector<int32_t>& positions)
    {
        const int32_t n = count_;
        if (n < 2 || positions.empty())
            return false;
        for (size_t i = 0; i < positions.size(); ++i)
            if (positions[i] < 0 || positions[i] >= n || (i > 0 && positions[i] <= positions[i - 1]))
                return false;
        const int32_t gathered = int32_t(positions.size());
        int32_t t = std::clamp(target, 0, n);
        if (t >= positions.front())
            t = std::max(t - gathered, 0);
        T* currentItem = items_[current_];
        std::vector<T*> order;
        order.reserve(size_t(n));
        std::vector<bool> taken(size_t(n), false);
        for (const int32_t p : positions)
            taken[size_t(p)] = true;
        for (int32_t i = 0; i < n; ++i)
            if (!taken[size_t(i)])
                order.push_back(items_[i]);
        std::vector<T*> block;
        for (const int32_t p : positions)
            block.push_back(items_[p]);
        order.insert(order.begin() + t, block.begin(), block.end());
        std::copy(order.begin(), order.end(), items_);
        current_ = int32_t(std::find(items_, items_ + n, currentItem) - items_);
        return true;
    }

    // Deletes every element; the current index is kept as it was.
    void clear()
    {
        for (int32_t i = 0; i < count_; ++i) {
            destroy(items_[i]);
            items_[i] = nullptr;
        }
        count_ = 0;
    }

private:
    // Headers may name a list of a type they only declare; deleting an element is where the type
    // must be complete, or its destructor would silently not run.
    static void destroy(T* object)
    {
        static_assert(sizeof(T) > 0, "the element type must be complete where elements are deleted");
        delete object;
    }

    T* appendElement()
    {
        if (count_ >= capacity_)
            return nullptr;
        T* object = new (std::nothrow) T();
        if (!object)
            return nullptr;
        items_[count_] = object;
        current_ = count_++;
        return object;
    }

    int32_t count_ = 0;
    T** items_ = nullptr;
    int32_t capacity_ = 0;
    int32_t current_ = 0;
};

} // namespace tolv
