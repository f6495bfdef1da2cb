// Transformable: position, origin, scale and rotation of a 2D object and the
// model matrix built from them.
//
// The matrix is ((S × T) × R) × O: a point is moved so that the origin is
// at 0, rotated about it (radians about z), moved to the position and then
// scaled together with the position. It is cached and rebuilt only on the
// first `transform()` after a change.
#pragma once

#include "math/matrix.hpp"
#include "math/vector.hpp"

namespace vela {

class Transformable {
public:
    Transformable() = default;
    Transformable(const Transformable&) = default;
    Transformable& operator=(const Transformable&) = default;
    virtual ~Transformable() = default;

    /// rotation += amount.
    virtual void rotate(float amount);
    /// Scale factors += amount, element by element (an addition: (1, 1)
    /// turns the start factors into (2, 2)).
    virtual void scale(const math::vec2& amount);
    /// position += amount.
    virtual void move(const math::vec2& amount);
    /// The model matrix; a non-finite element is a fatal "Assertion failure".
    virtual math::mat4 transform();

    virtual void position(const math::vec2& position);
    virtual math::vec2 position() const { return _position; }
    virtual void origin(const math::vec2& origin);
    virtual math::vec2 origin() const { return _origin; }
    virtual void scaling(const math::vec2& scale);
    virtual math::vec2 scaling() const { return _scale; }
    virtual void rotation(float rotation);
    virtual float rotation() const { return _rotation; }

protected:
    math::mat4 _transform = math::mat4::identity();
    math::vec2 _origin{0.0f, 0.0f};
    math::vec2 _position{0.0f, 0.0f};
    math::vec2 _scale{1.0f, 1.0f};
    float _rotation = 0.0f;
    bool _needsChange = true;
};

}  // namespace vela
