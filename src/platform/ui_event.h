#pragma once
// A list of listeners the UI widgets call (a button's onClick, a toggle's onValueChanged). Listeners are
// run-time wiring: a copied widget (Instantiate) starts with none.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent&) {}  // copies carry no listeners
    UiEvent& operator=(const UiEvent&) { return *this; }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        m_listeners.push_back({++m_nextId, std::move(listener)});
        return m_nextId;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [&](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    // Calls the listeners in the order they were added; listeners added or removed meanwhile take effect
    // from the next call.
    void Invoke(Args... args) {
        const std::vector<Entry> listeners = m_listeners;
        for (const Entry& e : listeners)
            e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> m_listeners;
    int m_nextId = 0;
};

}  // namespace engine
