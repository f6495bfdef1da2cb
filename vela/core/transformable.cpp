// Transformable's setters and the cached model matrix.
#include "vela/core/transformable.hpp"

#include "platform/exception.hpp"

namespace vela {

void Transformable::rotate(float amount) {
    _rotation += amount;
    // Setters only raise the flag; the matrix is rebuilt in transform(), so many changes before a
    // draw cost one rebuild.
    _needsChange = true;
}

void Transformable::scale(const math::vec2& amount) {
    // Additive, not multiplicative: factors (1, 1) plus (0.5, 0.5) become (1.5, 1.5).
    _scale.x() += amount.x();
    _scale.y() += amount.y();
    _needsChange = true;
}

void Transformable::move(const math::vec2& amount) {
    _position.x() += amount.x();
    _position.y() += amount.y();
    _needsChange = true;
}

math::mat4 Transformable::transform() {
    if (_needsChange) {
        const math::mat4 s = math::mat4::scaling(_scale.x(), _scale.y(), 1.0f);
        const math::mat4 t = math::mat4::translation(_position.x(), _position.y(), 0.0f);
        const math::mat4 r = math::mat4::zrotation(_rotation);
        const math::mat4 o = math::mat4::translation(-_origin.x(), -_origin.y(), 0.0f);
        // Applied right to left: with origin (10, 0), no rotation, position (5, 0) and scale (2,
        // 2), the point (10, 0) goes to (0, 0), stays there, moves to (5, 0) and ends at (10, 0),
        // because the position is scaled as well.
        _transform = ((s * t) * r) * o;
        FR_ASSERT(_transform.isFinite());
        _needsChange = false;
    }
    return _transform;
}

void Transformable::position(const math::vec2& position) {
    _position = position;
    _needsChange = true;
}

void Transformable::origin(const math::vec2& origin) {
    _origin = origin;
    _needsChange = true;
}

void Transformable::scaling(const math::vec2& scale) {
    _scale = scale;
    _needsChange = true;
}

void Transformable::rotation(float rotation) {
    _rotation = rotation;
    _needsChange = true;
}

}  // namespace vela
