// Translation of hand-built SDL2 events into WindowEvent records.
#include "vela/window/windowevent.hpp"

#include "platform/exception.hpp"
#include "tests/support/casename.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using vela::WindowEvent;
using Type = WindowEvent::Type;

// Every field of the record, compared at once, so that a row also shows that
// the fields its kind does not fill keep their defaults.
void expectSameRecord(const WindowEvent& actual, const WindowEvent& expected) {
    // Other fields share storage with these, as SharedPlacesHoldOneValue checks: width and height
    // with x and y, key and axis with mousebutton, repeat with axisValue. So these nine
    // comparisons cover them too.
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.xrel, expected.xrel);
    EXPECT_EQ(actual.yrel, expected.yrel);
    EXPECT_EQ(actual.mousebutton, expected.mousebutton);
    EXPECT_EQ(actual.controllerID, expected.controllerID);
    EXPECT_EQ(actual.axisValue, expected.axisValue);
    EXPECT_EQ(actual.text, expected.text);
}

// Zeroing the whole union means every field a row does not set reads as zero. An unset field can
// then only reach the record as a zero, never as leftover stack bytes.
SDL_Event blank(Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    return e;
}

// The record has no compared field for windowID, so any fixed id serves. data1 and data2 default
// to zero for rows that do not pass them.
SDL_Event windowEvent(Uint8 subEvent, Sint32 data1 = 0, Sint32 data2 = 0) {
    SDL_Event e = blank(SDL_WINDOWEVENT);
    e.window.windowID = 7;
    e.window.event = subEvent;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The record starts from the default, which is Undefined and all zero. The callback then sets only
// the fields the kind is expected to fill. An empty std::function leaves the default untouched.
WindowEvent record(Type type, const std::function<void(WindowEvent&)>& fill = {}) {
    WindowEvent r;
    r.type = type;
    if (fill) {
        fill(r);
    }
    return r;
}

struct Row {
    std::string name;
    SDL_Event event;
    WindowEvent expected;
};

// GoogleTest prints a failing parameter with this, so it shows the row's name rather than the raw
// bytes of the SDL_Event.
std::ostream& operator<<(std::ostream& out, const Row& row) { return out << row.name; }

std::vector<Row> eventRows() {
    std::vector<Row> rows;
    rows.push_back({"Quit", blank(SDL_QUIT), record(Type::Quit)});

    SDL_Event keyDown = blank(SDL_KEYDOWN);
    keyDown.key.keysym.sym = SDLK_w;
    keyDown.key.keysym.scancode = SDL_SCANCODE_W;
    keyDown.key.state = SDL_PRESSED;
    // SDL keycodes for printable keys equal their ASCII character, so SDLK_w is 119. The scancode
    // and the pressed state are set but must not appear in the record.
    rows.push_back({"KeyDown", keyDown, record(Type::KeyPressed, [](WindowEvent& r) { r.key = 119; })});

    SDL_Event keyRepeat = keyDown;
    keyRepeat.key.repeat = 1;
    // The same key with repeat 1 stays KeyPressed and carries the repeat count rather than
    // becoming a separate kind.
    rows.push_back({"KeyDownRepeated", keyRepeat, record(Type::KeyPressed, [](WindowEvent& r) {
                        r.key = 119;
                        r.repeat = 1;
                    })});

    SDL_Event keyUp = blank(SDL_KEYUP);
    keyUp.key.keysym.sym = SDLK_ESCAPE;
    // SDLK_ESCAPE is 27. Key-up records only the keycode, with repeat left at 0.
    rows.push_back({"KeyUp", keyUp, record(Type::KeyReleased, [](WindowEvent& r) { r.key = 27; })});

    SDL_Event text = blank(SDL_TEXTINPUT);
    std::strcpy(text.text.text, "d\xC3\xA9\xE2\x82\xAC");  // "dé€"
    rows.push_back({"TextInput", text,
                    record(Type::TextEntered, [](WindowEvent& r) { r.text = "d\xC3\xA9\xE2\x82\xAC"; })});

    // The button mask in state is not part of the record; only position and relative motion are.
    SDL_Event motion = blank(SDL_MOUSEMOTION);
    motion.motion.x = 321;
    motion.motion.y = 123;
    motion.motion.xrel = -5;
    motion.motion.yrel = 9;
    motion.motion.state = SDL_BUTTON_LMASK;
    rows.push_back({"MouseMotion", motion, record(Type::MouseMoved, [](WindowEvent& r) {
                        r.x = 321;
                        r.y = 123;
                        r.xrel = -5;
                        r.yrel = 9;
                    })});

    SDL_Event down = blank(SDL_MOUSEBUTTONDOWN);
    down.button.button = SDL_BUTTON_LEFT;
    down.button.state = SDL_PRESSED;
    // The click count of 2 and the pressed state are dropped. mousebutton 1 is SDL_BUTTON_LEFT's
    // value.
    down.button.clicks = 2;
    down.button.x = 40;
    down.button.y = 60;
    rows.push_back({"MouseButtonDown", down, record(Type::MouseButtonPressed, [](WindowEvent& r) {
                        r.x = 40;
                        r.y = 60;
                        r.mousebutton = 1;
                    })});

    SDL_Event up = blank(SDL_MOUSEBUTTONUP);
    up.button.button = SDL_BUTTON_RIGHT;
    up.button.x = 799;
    up.button.y = 0;
    // y is 0 in the event, so the expected record leaves it at its default. SDL_BUTTON_RIGHT is 3.
    rows.push_back({"MouseButtonUp", up, record(Type::MouseButtonReleased, [](WindowEvent& r) {
                        r.x = 799;
                        r.mousebutton = 3;
                    })});

    SDL_Event wheel = blank(SDL_MOUSEWHEEL);
    wheel.wheel.x = -1;
    wheel.wheel.y = 2;
    // Wheel amounts go into x and y, not into xrel and yrel, and keep their sign.
    rows.push_back({"MouseWheel", wheel, record(Type::MouseWheelMoved, [](WindowEvent& r) {
                        r.x = -1;
                        r.y = 2;
                    })});

    SDL_Event axis = blank(SDL_CONTROLLERAXISMOTION);
    axis.caxis.which = 5;  // not recorded
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    axis.caxis.value = -20000;
    // RIGHTY is axis 3. The value -20000 lies beyond the right stick's dead zone of 8689, so it
    // passes unchanged. The controller index is not copied for axis events, so controllerID stays
    // 0.
    rows.push_back({"ControllerAxis", axis, record(Type::ControllerAxis, [](WindowEvent& r) {
                        r.axis = 3;
                        r.axisValue = -20000;
                    })});

    SDL_Event cdown = blank(SDL_CONTROLLERBUTTONDOWN);
    cdown.cbutton.which = 4;
    cdown.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    cdown.cbutton.state = SDL_PRESSED;
    // The controller button lands in axis, which shares storage with mousebutton;
    // SDL_CONTROLLER_BUTTON_START is 6. For button events, which is kept as controllerID.
    rows.push_back({"ControllerButtonDown", cdown, record(Type::ControllerButtonPressed, [](WindowEvent& r) {
                        r.controllerID = 4;
                        r.axis = 6;
                    })});

    SDL_Event cup = blank(SDL_CONTROLLERBUTTONUP);
    cup.cbutton.which = 2;
    cup.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    // Button A is 0, the default, so this row checks that nothing besides controllerID is filled.
    rows.push_back({"ControllerButtonUp", cup, record(Type::ControllerButtonReleased, [](WindowEvent& r) {
                        r.controllerID = 2;
                        r.axis = 0;
                    })});

    // Device index 9 names no controller: opening it fails, which is ignored.
    SDL_Event added = blank(SDL_CONTROLLERDEVICEADDED);
    // Opening device 9 fails, yet the record still reports ControllerConnected with the index
    // copied.
    added.cdevice.which = 9;
    rows.push_back({"ControllerAdded", added,
                    record(Type::ControllerConnected, [](WindowEvent& r) { r.controllerID = 9; })});

    SDL_Event removed = blank(SDL_CONTROLLERDEVICEREMOVED);
    removed.cdevice.which = 11;
    rows.push_back({"ControllerRemoved", removed,
                    record(Type::ControllerDisconnected, [](WindowEvent& r) { r.controllerID = 11; })});

    // Kinds that are not translated.
    SDL_Event editing = blank(SDL_TEXTEDITING);
    std::strcpy(editing.edit.text, "ab");
    editing.edit.start = 1;
    editing.edit.length = 1;
    // Editing text is not translated: the record's text stays empty although edit.text holds two
    // bytes.
    rows.push_back({"TextEditing", editing, record(Type::Undefined)});

    SDL_Event jaxis = blank(SDL_JOYAXISMOTION);
    jaxis.jaxis.axis = 1;
    jaxis.jaxis.value = 30000;
    // Raw joystick events are left Undefined; only game-controller events are translated.
    rows.push_back({"JoyAxis", jaxis, record(Type::Undefined)});

    SDL_Event jbutton = blank(SDL_JOYBUTTONDOWN);
    jbutton.jbutton.which = 1;
    jbutton.jbutton.button = 3;
    rows.push_back({"JoyButton", jbutton, record(Type::Undefined)});

    SDL_Event jadded = blank(SDL_JOYDEVICEADDED);
    jadded.jdevice.which = 0;
    rows.push_back({"JoyDeviceAdded", jadded, record(Type::Undefined)});

    // These kinds carry no payload here; each must yield a record that is Undefined and all zero.
    rows.push_back({"FingerDown", blank(SDL_FINGERDOWN), record(Type::Undefined)});
    rows.push_back({"DropFile", blank(SDL_DROPFILE), record(Type::Undefined)});
    rows.push_back({"Clipboard", blank(SDL_CLIPBOARDUPDATE), record(Type::Undefined)});
    rows.push_back({"AudioDeviceAdded", blank(SDL_AUDIODEVICEADDED), record(Type::Undefined)});
    rows.push_back({"User", blank(SDL_USEREVENT), record(Type::Undefined)});

    // Window sub-events: every value of the sub-event table and one beyond it.
    struct Sub {
        const char* name;
        Uint8 value;
        Type type;
    };
    // TakeFocus is given by its number, 15, and 200 lies past every sub-event; both must fall
    // through to Undefined.
    const Sub subs[] = {
        {"None", SDL_WINDOWEVENT_NONE, Type::Undefined},
        {"Shown", SDL_WINDOWEVENT_SHOWN, Type::Shown},
        {"Hidden", SDL_WINDOWEVENT_HIDDEN, Type::Hidden},
        {"Exposed", SDL_WINDOWEVENT_EXPOSED, Type::Undefined},
        {"SizeChanged", SDL_WINDOWEVENT_SIZE_CHANGED, Type::Undefined},
        {"Minimized", SDL_WINDOWEVENT_MINIMIZED, Type::Minimized},
        {"Maximized", SDL_WINDOWEVENT_MAXIMIZED, Type::Maximized},
        {"Restored", SDL_WINDOWEVENT_RESTORED, Type::Restored},
        {"Enter", SDL_WINDOWEVENT_ENTER, Type::MouseEntered},
        {"Leave", SDL_WINDOWEVENT_LEAVE, Type::MouseLeft},
        {"FocusGained", SDL_WINDOWEVENT_FOCUS_GAINED, Type::GainedFocus},
        {"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, Type::LostFocus},
        {"Close", SDL_WINDOWEVENT_CLOSE, Type::Close},
        {"TakeFocus", 15, Type::Undefined},
        {"Beyond", 200, Type::Undefined},
    };
    // Each of these rows passes 640 and 480 but expects x and y of 0. This proves the data is
    // ignored for these sub-events.
    for (const Sub& sub : subs) {
        // data1/data2 carry values that only Moved and Resized may take over.
        rows.push_back({std::string("Window") + sub.name, windowEvent(sub.value, 640, 480), record(sub.type)});
    }
    // A move copies data1 and data2 into x and y, negative values included.
    rows.push_back({"WindowMoved", windowEvent(SDL_WINDOWEVENT_MOVED, -20, 35), record(Type::Moved, [](WindowEvent& r) {
                        r.x = -20;
                        r.y = 35;
                    })});
    // width and height share storage with x and y, so the comparison of x and y checks these.
    rows.push_back({"WindowResized", windowEvent(SDL_WINDOWEVENT_RESIZED, 1024, 600),
                    record(Type::Resized, [](WindowEvent& r) {
                        r.width = 1024;
                        r.height = 600;
                    })});
    return rows;
}

class Translation : public testing::TestWithParam<Row> {};

TEST_P(Translation, FillsExactlyTheFieldsOfItsKind) {
    const Row& row = GetParam();
    expectSameRecord(WindowEvent::fromSDL(&row.event), row.expected);
}

// eventRows runs once when the suite is instantiated, and ValuesIn makes each row one test case.
INSTANTIATE_TEST_SUITE_P(EveryKind, Translation, testing::ValuesIn(eventRows()),
                         testsupport::ByNameField());

TEST(WindowEvent, DefaultRecordIsUndefinedAndZero) {
    WindowEvent r;
    expectSameRecord(r, record(Type::Undefined, [](WindowEvent& e) {
                         // Zero is spelled out for each compared field so that the test fails if a
                         // default ever changes.
                         e.x = e.y = e.xrel = e.yrel = e.mousebutton = e.controllerID = 0;
                         e.axisValue = 0;
                     }));
    EXPECT_EQ(r.repeat, 0);
}

// Writing one name and reading another shows the pairs occupy the same place, so a record holds
// one value per pair.
TEST(WindowEvent, SharedPlacesHoldOneValue) {
    WindowEvent r;
    r.width = 1280;
    r.height = 720;
    EXPECT_EQ(r.x, 1280);
    EXPECT_EQ(r.y, 720);
    r.key = 97;
    EXPECT_EQ(r.mousebutton, 97);
    EXPECT_EQ(r.axis, 97);
    r.repeat = 1;
    EXPECT_EQ(r.axisValue, 1);

    // A translated Resized event is read back through x and y, the positions it shares with width
    // and height.
    SDL_Event resized = windowEvent(SDL_WINDOWEVENT_RESIZED, 333, 222);
    const WindowEvent translated = WindowEvent::fromSDL(&resized);
    EXPECT_EQ(translated.x, 333);
    EXPECT_EQ(translated.y, 222);
}

TEST(WindowEvent, KeyRecordsCarryNoAxisValueBeyondTheRepeatByte) {
    SDL_Event e = blank(SDL_KEYDOWN);
    e.key.keysym.sym = SDLK_d;
    e.key.repeat = 255;
    const WindowEvent r = WindowEvent::fromSDL(&e);
    // 100 is the keycode of 'd'.
    EXPECT_EQ(r.key, 100);
    EXPECT_EQ(r.repeat, 255);
    EXPECT_EQ(r.axisValue, 255);  // the repeat byte alone: the upper byte stays 0
}

struct AxisCase {
    Uint8 axis;
    Sint16 raw;
    Sint16 expected;
};

std::ostream& operator<<(std::ostream& out, const AxisCase& c) {
    return out << "axis " << int(c.axis) << " raw " << c.raw << " gives " << c.expected;
}

class DeadZone : public testing::TestWithParam<AxisCase> {};

TEST_P(DeadZone, AppliesTheThresholdOfTheAxis) {
    const AxisCase& c = GetParam();
    // The controller index 3 is set but must not be copied, as the final expectation checks.
    SDL_Event e = blank(SDL_CONTROLLERAXISMOTION);
    e.caxis.which = 3;
    e.caxis.axis = c.axis;
    e.caxis.value = c.raw;
    const WindowEvent r = WindowEvent::fromSDL(&e);
    EXPECT_EQ(r.type, Type::ControllerAxis);
    EXPECT_EQ(r.axis, c.axis);
    EXPECT_EQ(r.axisValue, c.expected) << c;
    EXPECT_EQ(r.controllerID, 0);
}

// A value whose magnitude is below the axis threshold becomes 0, and one at the threshold is kept.
// For example, 7848 on a left-stick axis gives 0, while 7849 stays. -32768 becomes -32767 on every
// axis. Axis 2 at 7849 gives 0 because the right stick's threshold of 8689 is higher.
INSTANTIATE_TEST_SUITE_P(
    EveryAxis, DeadZone,
    testing::Values(
        // Left stick: 7849.
        AxisCase{0, -32768, -32767}, AxisCase{0, 32767, 32767}, AxisCase{0, 7848, 0}, AxisCase{0, 7849, 7849},
        AxisCase{0, -7848, 0}, AxisCase{0, -7849, -7849}, AxisCase{1, 7848, 0}, AxisCase{1, -32768, -32767},
        // Right stick: 8689.
        AxisCase{2, 8688, 0}, AxisCase{2, 8689, 8689}, AxisCase{3, -8688, 0}, AxisCase{3, -8689, -8689},
        AxisCase{2, 7849, 0}, AxisCase{3, -32768, -32767},
        // Triggers: 30.
        AxisCase{4, 29, 0}, AxisCase{4, 30, 30}, AxisCase{5, 29, 0}, AxisCase{5, 30, 30}, AxisCase{5, 32767, 32767},
        // No dead zone beyond the six known axes; the range is still made symmetric.
        AxisCase{6, 1, 1}, AxisCase{255, -1, -1}, AxisCase{6, -32768, -32767}),
    testsupport::ByPrintedForm());

TEST(WindowEvent, TextIsOwnedByTheRecord) {
    SDL_Event e = blank(SDL_TEXTINPUT);
    std::strcpy(e.text.text, "\xC3\xA4ksy");  // "äksy"
    const WindowEvent kept = WindowEvent::fromSDL(&e);

    // The platform event is reused and later events are translated into other records.
    std::strcpy(e.text.text, "zzzzzzzzzz");
    const WindowEvent next = WindowEvent::fromSDL(&e);
    // Every byte, the text buffer included, is set to 0x5A. A mouse-motion record still ends up
    // with empty text, so text is only read for text-input events.
    std::memset(&e, 0x5A, sizeof e);
    e.type = SDL_MOUSEMOTION;
    const WindowEvent other = WindowEvent::fromSDL(&e);

    EXPECT_EQ(kept.text, "\xC3\xA4ksy");
    EXPECT_EQ(next.text, "zzzzzzzzzz");
    EXPECT_EQ(other.text, "");
    // The kept text does not point into the event's buffer, so reusing the event cannot change it.
    EXPECT_NE(kept.text.data(), static_cast<const void*>(e.text.text));
}

TEST(WindowEvent, TextTakesAtMost31Bytes) {
    SDL_Event full = blank(SDL_TEXTINPUT);
    // SDL's text buffer is 32 bytes: 31 'a' bytes plus the zero left by blank form a full string.
    std::memset(full.text.text, 'a', sizeof full.text.text - 1);
    EXPECT_EQ(WindowEvent::fromSDL(&full).text, std::string(31, 'a'));

    // A buffer without its terminator is not read past the event.
    SDL_Event unterminated = full;
    // The last byte, where the terminator belongs, becomes 'b'. The result still stops at 31
    // bytes, so the read is bounded by the buffer size, not by a zero.
    unterminated.text.text[sizeof unterminated.text.text - 1] = 'b';
    EXPECT_EQ(WindowEvent::fromSDL(&unterminated).text, std::string(31, 'a'));
}

TEST(WindowEvent, NullEventIsAProgrammingError) {
    // A null event pointer is rejected by throwing rather than being dereferenced.
    EXPECT_THROW(WindowEvent::fromSDL(nullptr), platform::AssertError);
}

// A virtual game controller stands in for a real one: SDL reports it as device
// 0, and the ControllerConnected translation must leave it open.
TEST(WindowEvent, ConnectedControllerIsOpened) {
    // The virtual device and the controller lookups need the game-controller subsystem.
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // The virtual controller offers every controller axis and button and no hats. Its return value
    // is the device index that a real ADDED event would carry.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
    // Before translation no controller is open for this instance, so the later check shows that
    // fromSDL opened it.
    EXPECT_EQ(SDL_GameControllerFromInstanceID(instance), nullptr);

    SDL_Event e = blank(SDL_CONTROLLERDEVICEADDED);
    e.cdevice.which = device;
    const WindowEvent r = WindowEvent::fromSDL(&e);
    EXPECT_EQ(r.type, Type::ControllerConnected);
    EXPECT_EQ(r.controllerID, device);
    EXPECT_NE(SDL_GameControllerFromInstanceID(instance), nullptr);

    // The subsystem, and then SDL itself, are shut down so the controller the translation opened
    // does not carry into later tests.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_Quit();
}

}  // namespace
