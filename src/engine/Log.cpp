/*
 * Sends each line to the installed sink, or to stderr when there is none and quiet is off. The
 * sink, the flag and the lock are function-local statics, built on first use, and the lock stays
 * held while a sink runs.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace td {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
// Lines also come from the save writer's thread; a sink may log again, hence recursive.
std::recursive_mutex& Guard() {
    static std::recursive_mutex guard;
    return guard;
}
}  // namespace

void Log::Write(std::string_view line) {
    std::lock_guard<std::recursive_mutex> lock(Guard());
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    if (!Quiet()) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard<std::recursive_mutex> lock(Guard());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard<std::recursive_mutex> lock(Guard());
    Quiet() = quiet;
}

LogCapture::LogCapture() {
    previous_ = Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
}

// Captures that overlap must end in the reverse of the order they began, as each puts back the
// sink it found.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace td
