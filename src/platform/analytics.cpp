#include "platform/analytics.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace engine {

Analytics::Analytics(std::filesystem::path file) : m_file(std::move(file)) {}

void Analytics::SendProgression(const ProgressionEvent& event) {
    m_sent.Push(event);
    if (m_file.empty()) return;
    // Ordered so a line reads as the event was written: status first, then the three levels.
    nlohmann::ordered_json line;
    line["status"] = static_cast<int>(event.status);
    line["type"] = event.type;
    line["name"] = event.name;
    line["level3"] = event.level3;
    // Opened per event: events are rare, and every line is on disk once the call returns.
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out && !m_writeFailed) {
        m_writeFailed = true;
        log::Error("Cannot append analytics events to " + m_file.string());
    }
}

void PublisherSdk::OnFrame() {
    if (!m_initializeRequested || m_ready) return;
    m_ready = true;
    // A listener may register another one; that one is not called for this ready signal.
    std::vector<std::function<void()>> listeners = m_listeners;
    for (const auto& listener : listeners)
        if (listener) listener();
}

}  // namespace engine
