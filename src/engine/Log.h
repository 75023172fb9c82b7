#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace td {

// The game's debug log: plain lines, no levels. Lines go to stderr by default;
// tests install a sink to read them back. Safe to call from any thread.
class Log {
public:
    using Sink = std::function<void(std::string_view)>;

    static void Write(std::string_view line);
    // Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
    // Silences the default stderr output (the game binary keeps it, tests drop it).
    static void SetQuiet(bool quiet);
};

// Collects log lines while alive; restores the previous sink afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

}  // namespace td
