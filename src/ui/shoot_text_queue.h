#pragma once
// A first-in first-out queue of texts that keeps its storage: once it has held a sale's worth of texts,
// queuing and releasing more allocates nothing.
#include <cstddef>
#include <vector>

#include "ui/shoot_text_info.h"

class ShootTextQueue {
public:
    void Enqueue(ShootTextInfo info) {
        if (m_head == m_items.size()) Clear();
        m_items.push_back(std::move(info));
    }
    // The first text; the queue must not be empty.
    ShootTextInfo& Peek() { return m_items[m_head]; }
    void Dequeue() {
        if (++m_head == m_items.size()) Clear();
    }
    size_t Count() const { return m_items.size() - m_head; }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        m_items.clear();
        m_head = 0;
    }
    const ShootTextInfo& At(size_t i) const { return m_items[m_head + i]; }

private:
    std::vector<ShootTextInfo> m_items;
    size_t m_head = 0;
};
