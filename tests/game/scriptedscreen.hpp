// A screen that hands out scripted events and counts what the frame loop
// asks of it. For stepping the real frame without a window.
#pragma once

#include <deque>

#include "game/screen.hpp"

namespace frostrun::testing {

// Lets a test feed the frame loop scripted input and count what the loop asks of the screen.
class ScriptedScreen : public Screen {
public:
    // Events queued by key() and mouse(); pollEvent hands them out oldest first, one per call, and
    // returns false once the queue is empty.
    std::deque<vela::WindowEvent> pending;
    ViewSize view{768, 512};
    bool isOpen = true;
    // These counters go up once per clear(), display() and waitForNextFrame() call, so a test can
    // check how often a frame step drew and waited.
    int clears = 0;
    int displays = 0;
    int waits = 0;
    // The colour passed to the most recent clear(), as red, green, blue.
    float lastClear[3] = {0, 0, 0};

    bool open() const override { return isOpen; }
    bool pollEvent(vela::WindowEvent& event) override {
        if (pending.empty()) return false;
        event = pending.front();
        pending.pop_front();
        return true;
    }
    void close() override { isOpen = false; }
    ViewSize size() const override { return view; }
    void clear(float r, float g, float b) override {
        ++clears;
        lastClear[0] = r;
        lastClear[1] = g;
        lastClear[2] = b;
    }
    void display() override { ++displays; }
    void waitForNextFrame() override { ++waits; }

    void key(vela::WindowEvent::Type type, int code) {
        vela::WindowEvent e;
        e.type = type;
        e.key = code;
        pending.push_back(e);
    }
    // Queues a mouse event at (x, y); button is 0 when omitted.
    void mouse(vela::WindowEvent::Type type, int x, int y, int button = 0) {
        vela::WindowEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.mousebutton = button;
        pending.push_back(e);
    }
};

}  // namespace frostrun::testing
