#include "platform/stderrcapture.hpp"

#include "platform/process.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace platform {

std::string StandardErrorCapture::Result::firstLine(std::size_t maxBytes) const {
    std::string_view line(head);
    line = line.substr(0, line.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() <= maxBytes) return std::string(line);
    const std::size_t marker = std::min<std::size_t>(3, maxBytes);
    std::size_t cut = maxBytes - marker;
    // Not inside a character: back off over its continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return std::string(line.substr(0, cut)) + std::string("...", marker);
}

#ifdef _WIN32

struct StandardErrorCapture::State {};

StandardErrorCapture::StandardErrorCapture() = default;
StandardErrorCapture::~StandardErrorCapture() = default;
StandardErrorCapture::Result StandardErrorCapture::finish() { return {}; }

#else

namespace {

void closeDescriptor(int& fd) noexcept {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

struct StandardErrorCapture::State {
    int source = -1;        // the reading end of the capture pipe
    int stopSignal = -1;    // written once to end the drain
    int stopReceiver = -1;  // polled by the drainer beside `source`
    std::thread drainer;
    Result result;
    std::string line;  // the line being written, its first kKeptBytes

    void take(const char* bytes, std::size_t count, bool& lineOpen) {
        const std::size_t room = kKeptBytes - std::min(kKeptBytes, result.head.size());
        result.head.append(bytes, std::min(room, count));
        for (std::size_t i = 0; i < count; ++i) {
            if (bytes[i] == '\n') {
                ++result.lines;
                lineOpen = false;
                result.lastLine.swap(line);
                line.clear();
            } else {
                lineOpen = true;
                if (line.size() < kKeptBytes) line.push_back(bytes[i]);
            }
        }
    }

    // Reads until every writer has gone (end of file) or the stop signal
    // comes; on the signal, takes what is already in the pipe without
    // waiting for more, since a program another thread started by itself
    // while the pipe was descriptor 2 may still hold it open.
    void drain() {
        char buffer[4096];
        bool lineOpen = false;
        bool stopping = false;
        for (;;) {
            if (!stopping) {
                pollfd watched[2] = {{source, POLLIN, 0}, {stopReceiver, POLLIN, 0}};
                if (::poll(watched, 2, -1) < 0) {
                    if (errno == EINTR) continue;
                    break;
                }
                stopping = watched[1].revents != 0;
                if (watched[0].revents == 0) continue;
            }
            const ssize_t count = ::read(source, buffer, sizeof buffer);
            if (count > 0) {
                take(buffer, static_cast<std::size_t>(count), lineOpen);
            } else if (count == 0 || errno != EINTR) {
                break;  // end of file, or (the reading end does not wait) nothing more for now
            }
        }
        if (lineOpen) {
            ++result.lines;
            result.lastLine.swap(line);
        }
    }

    void release() noexcept {
        closeDescriptor(source);
        closeDescriptor(stopSignal);
        closeDescriptor(stopReceiver);
    }
};

StandardErrorCapture::StandardErrorCapture() : _state(std::make_unique<State>()) {
    State& s = *_state;
    int capture[2] = {-1, -1};
    int stop[2] = {-1, -1};
    if (!openCapturePipe(capture)) return;
    if (!openCapturePipe(stop)) {
        closeDescriptor(capture[0]);
        closeDescriptor(capture[1]);
        return;
    }
    s.source = capture[0];
    s.stopReceiver = stop[0];
    s.stopSignal = stop[1];
    ::fcntl(s.source, F_SETFL, ::fcntl(s.source, F_GETFL) | O_NONBLOCK);
    try {
        s.drainer = std::thread([&s] { s.drain(); });
    } catch (const std::system_error&) {
        closeDescriptor(capture[1]);
        s.release();
        return;
    }
    if (!divertStandardError(capture[1])) {
        closeDescriptor(capture[1]);  // the drainer sees the end of file
        s.drainer.join();
        s.release();
        s.result = {};
        return;
    }
    closeDescriptor(capture[1]);  // descriptor 2 is now the pipe's only writer here
}

StandardErrorCapture::~StandardErrorCapture() { finish(); }

StandardErrorCapture::Result StandardErrorCapture::finish() {
    State& s = *_state;
    if (!s.drainer.joinable()) return {};
    // The real standard error comes back first: whatever happens next, the
    // report goes where it should. The drain ends even when it cannot come
    // back, before that is raised.
    std::exception_ptr unrestored;
    try {
        restoreStandardError();
    } catch (...) {
        unrestored = std::current_exception();
    }
    const char signal = 1;
    while (::write(s.stopSignal, &signal, 1) < 0 && errno == EINTR) {
    }
    s.drainer.join();
    s.release();
    if (unrestored) std::rethrow_exception(unrestored);
    return std::move(s.result);
}

#endif

}  // namespace platform
