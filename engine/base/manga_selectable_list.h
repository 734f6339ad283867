#pragma once

#include <cstdint>

#include "engine/base/manga_list.h"

namespace tolv {

// A list of owned objects with a multi-selection: flags[i] is the selection flag of objects[i].
// After every operation below the two lists are equally long and, while there are elements, at
// least one is selected and the current element is among the selected. Callers that insert
// through objects directly insert the flag at the same index, clear the selection and call
// ensureSelection themselves.
template <class T>
class CMangaSelectableList {
public:
    explicit CMangaSelectableList(int32_t capacity = CMangaList<T>::defaultCapacity)
        : objects(capacity), flags(capacity)
    {
    }

    int32_t count() const { return objects.count(); }
    T* at(int32_t index) const { return objects.at(index); }
    int32_t currentIndex() const { return objects.currentIndex(); }

    // The new element is current and the only one selected. A refused insertion (full list or
    // no memory) returns null and leaves only the current element selected.
    T* insertNew(int32_t index)
    {
        const int32_t oldCount = flags.count();
        const bool* flag = flags.insertNew(index);
        T* object = flag ? objects.insertNew(index) : nullptr;
        if (flag && !object)
            flags.removeAt(index >= 0 && index < oldCount ? index : oldCount);
        clearSelection();
        ensureSelection();
        return object;
    }
    T* appendNew(int32_t& index)
    {
        int32_t flagIndex = -1;
        const bool* flag = flags.appendNew(flagIndex);
        T* object = flag ? objects.appendNew(index) : nullptr;
        if (flag && !object)
            flags.removeAt(flagIndex);
        clearSelection();
        ensureSelection();
        return object;
    }
    bool removeAt(int32_t index)
    {
        flags.removeAt(index);
        if (!objects.contains(index)) {
            ensureSelection();
            return false;
        }
        objects.removeAt(index);
        ensureSelection();
        return true;
    }
    // The moved element becomes current; when it was not selected the topmost selected element
    // stays current instead, so that the current element is always among the selected.
    bool move(int32_t to, int32_t from)
    {
        flags.move(to, from);
        const bool moved = objects.move(to, from);
        ensureSelection();
        return moved;
    }

    // Selects the current element when nothing is selected; makes the topmost selected element
    // current when the current one is not selected.
    void ensureSelection()
    {
        const int32_t n = objects.count();
        if (n == 0)
            return;
        const int32_t current = objects.currentIndex();
        if (countSelected() == 0 && current >= 0 && current < n) {
            flags.setCurrent(current);
            clearSelection();
            setSelected(current, true);
        }
        if (isSelected(current))
            return;
        for (int32_t i = n - 1; i >= 0; --i) {
            if (isSelected(i)) {
                objects.setCurrent(i);
                flags.setCurrent(i);
                return;
            }
        }
    }
    void clearSelection()
    {
        for (int32_t i = 0; i < flags.count(); ++i)
            *flags.at(i) = false;
    }
    int32_t countSelected() const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < flags.count(); ++i)
            n += *flags.at(i) ? 1 : 0;
        return n;
    }
    bool isSelected(int32_t index) const
    {
        const bool* flag = flags.at(index);
        return flag && *flag;
    }
    void setSelected(int32_t index, bool value)
    {
        if (bool* flag = flags.at(index))
            *flag = value;
    }
    // The element becomes the only selected one and so the current one.
    void selectOnly(int32_t index)
    {
        if (!flags.contains(index))
            return;
        clearSelection();
        setSelected(index, true);
        ensureSelection();
    }
    void setCurrentAndSelectOnly(int32_t index)
    {
        if (!objects.contains(index))
            return;
        objects.setCurrent(index);
        if (!flags.contains(index))
            return;
        flags.setCurrent(index);
        clearSelection();
        setSelected(index, true);
        ensureSelection();
    }
    void clear()
    {
        objects.clear();
        flags.clear();
    }

    CMangaList<T> objects;
    CMangaList<bool> flags;
};

} // namespace tolv
