#pragma once
// The last entries of a record that grows with play (log lines, sounds started, analytics events), for
// the automation dump and the tests. A long game adds thousands an hour; keeping them all grew memory
// without end, so only the newest `capacity` stay, and the count of everything ever added tells a reader
// how many it no longer sees. Main thread only.
#include <cassert>
#include <cstddef>
#include <deque>
#include <utility>

namespace engine {

template <class T>
class RecentHistory {
public:
    explicit RecentHistory(size_t capacity) : m_capacity(capacity) {
        assert(capacity > 0 && "a history that keeps nothing cannot answer the dump: give it room for one");
    }

    void Push(T entry) {
        if (m_entries.size() == m_capacity) m_entries.pop_front();
        m_entries.push_back(std::move(entry));
        ++m_added;
    }
    void Clear() {
        m_entries.clear();
        m_added = 0;
    }

    size_t Capacity() const { return m_capacity; }
    // Everything added since the last Clear, kept or not; the entry numbered n (from 0, in that count)
    // is kept when n >= Dropped().
    size_t Added() const { return m_added; }
    size_t Dropped() const { return m_added - m_entries.size(); }

    // The kept entries, oldest first.
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const T& operator[](size_t i) const { return m_entries[i]; }
    const T& front() const { return m_entries.front(); }
    const T& back() const { return m_entries.back(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    size_t m_capacity;
    size_t m_added = 0;
    std::deque<T> m_entries;
};

}  // namespace engine
