#pragma once

#include <algorithm>
#include <vector>

#include "Platform/ProcessStatics.h"

namespace Vorad {

// Registry of the live instances of one type (not a recycler). Instances add
// themselves when they come to life and remove themselves when destroyed, so
// the list never holds a dead object. Emptied when the engine shuts down.
template <class T>
class ObjectPool {
public:
    // Appends; no duplicate check. Null is ignored.
    static void Add(T* item) {
        if (item) List().push_back(item);
    }

    // Removes the first occurrence, if any.
    static void Remove(T* item) {
        auto& list = List();
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    // The live instances in insertion order. Adding or removing invalidates
    // iterators: callers that may kill or spawn while walking copy it first.
    static const std::vector<T*>& GetList() { return List(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        // Resets persist for the process, so one registration per type suffices.
        static const bool resetRegistered = [] {
            Platform::ProcessStatics::OnReset([] { std::vector<T*>().swap(List()); });
            return true;
        }();
        (void)resetRegistered;
        return list;
    }
};

} // namespace Vorad
