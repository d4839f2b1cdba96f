#pragma once
// The local analytics sink and publisher SDK. Progression events are appended as JSON lines to
// <data dir>/analytics.jsonl (every one) and the newest are kept for the automation dump; the SDK reports
// ready on the next frame.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/recent_history.h"

namespace engine {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

struct ProgressionEvent {
    ProgressionStatus status;
    std::string type;    // level 1
    std::string name;    // level 2
    std::string level3;  // level 3
};

class Analytics {
public:
    // A game sends a few hundred in its whole course; the bound only stops a runaway sender.
    static constexpr size_t kKeptEvents = 1024;

    explicit Analytics(std::filesystem::path file);  // empty path: keep in memory only
    void Initialize() { m_initialized = true; }
    bool Initialized() const { return m_initialized; }
    void SendProgression(const ProgressionEvent& event);
    const RecentHistory<ProgressionEvent>& Sent() const { return m_sent; }  // the newest, oldest first

private:
    std::filesystem::path m_file;
    RecentHistory<ProgressionEvent> m_sent{kKeptEvents};
    bool m_initialized = false;
    bool m_writeFailed = false;  // the failure is logged once, not for every event
};

class PublisherSdk {
public:
    void AddReadyListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    // Ready is reported on the next frame (OnFrame), as a real SDK would call back later.
    void Initialize() { m_initializeRequested = true; }
    void OnFrame();  // called by the engine once a frame
    bool Ready() const { return m_ready; }

private:
    std::vector<std::function<void()>> m_listeners;
    bool m_initializeRequested = false;
    bool m_ready = false;
};

}  // namespace engine
