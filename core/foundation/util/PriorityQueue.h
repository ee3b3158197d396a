// A list kept sorted ascending by the natural order of its elements; the smallest comes out first.
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace PublicLib {

template <class T>
class PriorityQueue {
public:
    PriorityQueue() = default;
    PriorityQueue(const PriorityQueue& _kOther) = default;
    PriorityQueue& operator=(const PriorityQueue& _kOther) = default;

    void Enqueue(const T& _kItem) {
        m_data.push_back(_kItem);
        std::sort(m_data.begin(), m_data.end());
    }

    // The caller checks Count first; an empty queue logs an error and answers the default value.
    T Dequeue() {
        if (m_data.empty()) {
            engine::Log::Error("PriorityQueue.Dequeue on an empty queue");
            return T{};
        }
        T item = std::move(m_data.front());
        m_data.erase(m_data.begin());
        return item;
    }

    T Peek() const {
        if (m_data.empty()) {
            engine::Log::Error("PriorityQueue.Peek on an empty queue");
            return T{};
        }
        return m_data.front();
    }

    bool Contains(const T& _kItem) const {
        return std::find(m_data.begin(), m_data.end(), _kItem) != m_data.end();
    }

    int Count() const { return static_cast<int>(m_data.size()); }
    void Clear() { m_data.clear(); }

private:
    std::vector<T> m_data;  // ascending
};

}  // namespace PublicLib
