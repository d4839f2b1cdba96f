#pragma once
// A first-in-first-out queue on one growing ring buffer. Unlike std::deque it allocates only when it
// holds more than ever before, so steady recycling through a queue costs no allocation.
#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class RingQueue {
public:
    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }

    T& front() { return m_items[m_head]; }
    const T& front() const { return m_items[m_head]; }

    // Front to back, for readers that look at every queued item.
    class const_iterator {
    public:
        const_iterator(const RingQueue* queue, size_t index) : m_queue(queue), m_index(index) {}
        const T& operator*() const {
            return m_queue->m_items[(m_queue->m_head + m_index) % m_queue->m_items.size()];
        }
        const T* operator->() const { return &**this; }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_index != other.m_index; }

    private:
        const RingQueue* m_queue;
        size_t m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

    void push_back(T value) {
        if (m_size == m_items.size()) Grow();
        m_items[(m_head + m_size) % m_items.size()] = std::move(value);
        ++m_size;
    }
    void pop_front() {
        m_items[m_head] = T{};
        m_head = (m_head + 1) % m_items.size();
        --m_size;
    }

private:
    void Grow() {
        std::vector<T> bigger(m_items.empty() ? 8 : m_items.size() * 2);
        for (size_t i = 0; i < m_size; ++i)
            bigger[i] = std::move(m_items[(m_head + i) % m_items.size()]);
        m_items = std::move(bigger);
        m_head = 0;
    }

    std::vector<T> m_items;
    size_t m_head = 0;
    size_t m_size = 0;
};
