#pragma once
// The result of a start-up read that can fail on bad data: nothing, or the error text that the one place
// which reports it prints ("file:line:column: message").
#include <string>
#include <utility>

class LoadStatus {
public:
    static LoadStatus Ok() { return LoadStatus(); }
    static LoadStatus Error(std::string message) { return LoadStatus(std::move(message)); }

    bool IsOk() const { return !m_failed; }
    explicit operator bool() const { return IsOk(); }
    const std::string& Message() const { return m_message; }

private:
    LoadStatus() = default;
    explicit LoadStatus(std::string message) : m_message(std::move(message)), m_failed(true) {}
    std::string m_message;
    bool m_failed = false;
};
