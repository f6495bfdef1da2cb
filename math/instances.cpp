// Compiles every member of the instances the system uses, so that a fault in
// an operation no caller uses yet still breaks the build.
#include "math/linalg.hpp"

namespace math {

template struct Vector<2>;
template struct Vector<3>;
template struct Vector<4>;
template struct Matrix<2, 2>;
template struct Matrix<3, 3>;
template struct Matrix<4, 4>;
template class BasicMatrixStack<mat4>;

}  // namespace math
