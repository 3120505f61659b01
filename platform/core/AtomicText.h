#pragma once

#include <mutex>
#include <string>
#include <string_view>

/// A text that one thread may replace while others read it: every read sees a whole value,
/// the old one or the new one. Ad networks write their status flags from their own threads.
class AtomicText {
public:
    AtomicText() = default;
    explicit AtomicText(std::string_view value) : m_value(value) {}
    AtomicText(const AtomicText&) = delete;
    AtomicText& operator=(const AtomicText&) = delete;

    AtomicText& operator=(std::string_view value) {
        std::lock_guard lock(m_mutex);
        m_value = value;
        return *this;
    }
    std::string Get() const {
        std::lock_guard lock(m_mutex);
        return m_value;
    }
    friend bool operator==(const AtomicText& text, std::string_view value) {
        std::lock_guard lock(text.m_mutex);
        return text.m_value == value;
    }

private:
    mutable std::mutex m_mutex;
    std::string m_value;
};
