// Input handling.
#include "game/input.hpp"

#include "game/game.hpp"

namespace frostrun {

namespace {

constexpr std::int32_t kKeyW = 119;
constexpr std::int32_t kKeyA = 97;
constexpr std::int32_t kKeyS = 115;
constexpr std::int32_t kKeyD = 100;
constexpr std::int32_t kKeyEscape = 27;
constexpr std::int32_t kLeftButton = 1;
// Panel buttons act once failFrame reaches 0.99, about 190 drawn frames after the crash, which is
// later than the panel appears.
constexpr double kButtonsActFrom = 0.99;

// Only the four steering keys have a flag; any other key gives null, so the callers handle Escape
// and the other keys separately.
bool* keyFlag(Input& input, std::int32_t key) {
    switch (key) {
        case kKeyW: return &input.w;
        case kKeyA: return &input.a;
        case kKeyS: return &input.s;
        case kKeyD: return &input.d;
        default: return nullptr;
    }
}

float flag(bool held) { return held ? 1.0f : 0.0f; }

}  // namespace

math::vec2 toLogical(std::int32_t x, std::int32_t y, ViewSize view) {
    // Scales to the logical screen: at 768 × 512 pixels, pixel (384, 256) maps to (96, 64). A zero
    // size gives an infinite or NaN position.
    return math::vec2(static_cast<float>(x) / static_cast<float>(view.width) * 192.0f,
                      static_cast<float>(y) / static_cast<float>(view.height) * 128.0f);
}

// Comparisons with a NaN are false, so a position that is not a number hits nothing.
bool inTweetButton(math::vec2 p) {
    // Each button is 64 by 16 units.
    return p.x() >= 24.0f && p.x() <= 88.0f && p.y() >= 96.0f && p.y() <= 112.0f;
}

bool inRetryButton(math::vec2 p) {
    return p.x() >= 104.0f && p.x() <= 168.0f && p.y() >= 96.0f && p.y() <= 112.0f;
}

void Input::updateVelocity() {
    // Opposite keys cancel: A and D held together give an x of 0.
    velocity = math::vec2(flag(d) - flag(a), flag(s) - flag(w));
}

void Input::handleEvent(const vela::WindowEvent& event, Game& game, ViewSize view) {
    using Type = vela::WindowEvent::Type;
    switch (event.type) {
        case Type::KeyPressed:
            if (bool* held = keyFlag(*this, event.key)) {
                *held = true;
            }
            // Recomputed after every key event, other keys included, so velocity always matches
            // the four flags.
            updateVelocity();
            break;
        case Type::KeyReleased:
            if (bool* held = keyFlag(*this, event.key)) {
                *held = false;
            } else if (event.key == kKeyEscape) {
                // Escape acts on release only, whether or not Pelko has crashed.
                game.paused = !game.paused;
            }
            updateVelocity();
            break;
        case Type::MouseButtonPressed:
            // No charge starts after the crash.
            if (!game.pelko.failed && event.mousebutton == kLeftButton) {
                shooting = true;
            }
            break;
        case Type::MouseButtonReleased:
            // The release ends a charge in any phase.
            if (event.mousebutton == kLeftButton) {
                shooting = false;
            }
            if (game.pelko.failed && game.pelko.failFrame >= kButtonsActFrom) {
                const math::vec2 p = toLogical(event.x, event.y, view);
                // The two rectangles do not overlap, so at most one action runs.
                if (inTweetButton(p)) {
                    game.clickTweet();
                } else if (inRetryButton(p)) {
                    game.clickRetry();
                }
            }
            break;
        case Type::MouseMoved:
            aim = toLogical(event.x, event.y, view);
            break;
        default:
            break;
    }
}

}  // namespace frostrun
