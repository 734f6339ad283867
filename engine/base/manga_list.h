#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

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
        : items_(capacity > 0 ? static_cast<T**>(allocPixels(uint64_t(capacity) * sizeof(T*))) : nullptr)
        , capacity_(items_ ? capacity : 0)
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
        delete items_[index];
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

    // Deletes every element; the current index is kept as it was.
    void clear()
    {
        for (int32_t i = 0; i < count_; ++i) {
            delete items_[i];
            items_[i] = nullptr;
        }
        count_ = 0;
    }

private:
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
