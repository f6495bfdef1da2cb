// Transformable: the setters, the additive scale, the matrix and its cache.
#include "vela/core/transformable.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/exception.hpp"

namespace {

using vela::Transformable;

// Compares element by element with exact equality and reports the row and column of each mismatch.
void expectMatrixEq(const math::mat4& actual, const math::mat4& expected) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_EQ(actual.matrix[r][c], expected.matrix[r][c]) << r << "," << c;
    }
}

// Applies m to the point (x, y, 0, 1).
math::vec2 apply(const math::mat4& m, float x, float y) {
    // Column 3 holds the translation; with z 0 and w 1, column 2 and the bottom row play no part.
    return math::vec2(m.matrix[0][0] * x + m.matrix[0][1] * y + m.matrix[0][3],
                      m.matrix[1][0] * x + m.matrix[1][1] * y + m.matrix[1][3]);
}

TEST(Transformable, StartValues) {
    Transformable t;
    EXPECT_EQ(t.position().x(), 0);
    EXPECT_EQ(t.position().y(), 0);
    EXPECT_EQ(t.origin().x(), 0);
    EXPECT_EQ(t.scaling().x(), 1);
    EXPECT_EQ(t.scaling().y(), 1);
    EXPECT_EQ(t.rotation(), 0);
    expectMatrixEq(t.transform(), math::mat4::identity());
}

// scale adds its argument to the current scaling instead of multiplying: 1+1=2, then 2−0.5=1.5 in
// x and 2+1=3 in y.
TEST(Transformable, RelativeChangesAdd) {
    Transformable t;
    t.scale(math::vec2(1, 1));
    EXPECT_EQ(t.scaling().x(), 2);
    EXPECT_EQ(t.scaling().y(), 2);
    t.scale(math::vec2(-0.5f, 1));
    EXPECT_EQ(t.scaling().x(), 1.5f);
    EXPECT_EQ(t.scaling().y(), 3);
    t.rotate(0.25f);
    t.rotate(0.25f);
    EXPECT_EQ(t.rotation(), 0.5f);
    t.move(math::vec2(3, 4));
    t.move(math::vec2(-1, 1));
    EXPECT_EQ(t.position().x(), 2);
    EXPECT_EQ(t.position().y(), 5);
}

// Scaling is the leftmost factor, so it applies after the translation by the position and scales
// the position too.
TEST(Transformable, MatrixIsScaleTranslateRotateOrigin) {
    Transformable t;
    t.position(math::vec2(10, 20));
    t.origin(math::vec2(3, 4));
    t.scaling(math::vec2(2, 3));
    t.rotation(0.7f);
    const math::mat4 expected = ((math::mat4::scaling(2, 3, 1) * math::mat4::translation(10, 20, 0)) *
                                 math::mat4::zrotation(0.7f)) *
                                math::mat4::translation(-3, -4, 0);
    expectMatrixEq(t.transform(), expected);
}

// Last case: the point (0, 0) minus the origin is (−8, −8), a quarter turn takes it to (8, −8),
// and the position adds (32, 32), giving (40, 24); the tolerance absorbs the inexact cosine of
// π/2.
TEST(Transformable, PointsLandWhereTheyShould) {
    const struct {
        float px, py, ox, oy, sx, sy, rotation;
        float x, y;    // a point of the object
        float ex, ey;  // where it lands
    } cases[] = {
        {10, 0, 0, 0, 2, 2, 0, 0, 0, 20, 0},                                // the scale scales the position
        {8, 16, 0, 0, 1, 1, 0, 16, 16, 24, 32},                             // plain placement
        {5, 5, 8, 8, 1, 1, 0, 8, 8, 5, 5},                                  // the origin lands on the position
        {32, 32, 8, 8, 1, 1, std::numbers::pi_v<float> / 2, 0, 0, 40, 24},  // turned about the origin
    };
    // A fresh object per case keeps one case's values out of the next.
    for (const auto& c : cases) {
        Transformable t;
        t.position(math::vec2(c.px, c.py));
        t.origin(math::vec2(c.ox, c.oy));
        t.scaling(math::vec2(c.sx, c.sy));
        t.rotation(c.rotation);
        const math::vec2 landed = apply(t.transform(), c.x, c.y);
        EXPECT_NEAR(landed.x(), c.ex, 1e-5) << c.px << " " << c.rotation;
        EXPECT_NEAR(landed.y(), c.ey, 1e-5) << c.px << " " << c.rotation;
    }
}

// Reaches the cache behind the setters' backs.
class Peek : public Transformable {
public:
    void setPositionSilently(const math::vec2& p) { _position = p; }
    bool needsChange() const { return _needsChange; }
};

// transform() rebuilds only while _needsChange is set, and clears it; position and rotate set it.
TEST(Transformable, MatrixIsRebuiltOnlyAfterAChange) {
    Peek t;
    t.position(math::vec2(1, 2));
    EXPECT_TRUE(t.needsChange());
    const math::mat4 first = t.transform();
    EXPECT_FALSE(t.needsChange());
    t.setPositionSilently(math::vec2(50, 60));  // not flagged: the cache must answer
    expectMatrixEq(t.transform(), first);
    // rotate(0) leaves the angle unchanged yet still raises the flag, so the call itself, not a
    // change of value, triggers the rebuild.
    t.rotate(0);  // any change flags a rebuild, which sees the new position
    EXPECT_TRUE(t.needsChange());
    // With scale 1, no rotation and origin 0, the x translation is the position's x.
    EXPECT_EQ(t.transform().matrix[0][3], 50);
}

// The setters take NaN and infinity without complaint; the failure surfaces only when transform()
// builds the matrix, as an AssertError.
TEST(Transformable, NonFiniteMatrixIsAFatalAssertion) {
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    static constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* what;
        void (*change)(Transformable&);
    } cases[] = {
        {"position", [](Transformable& t) { t.position(math::vec2(nan, 0)); }},
        {"origin", [](Transformable& t) { t.origin(math::vec2(0, inf)); }},
        {"scale", [](Transformable& t) { t.scaling(math::vec2(inf, 1)); }},
        {"rotation", [](Transformable& t) { t.rotation(nan); }},
    };
    for (const auto& c : cases) {
        Transformable t;
        c.change(t);
        try {
            // The cast only discards the returned matrix; the call is what must throw.
            static_cast<void>(t.transform());
            ADD_FAILURE() << "no error for " << c.what;
        } catch (const platform::AssertError& e) {
            EXPECT_EQ(e.message(), "Assertion failure") << c.what;
        }
    }
}

}  // namespace
