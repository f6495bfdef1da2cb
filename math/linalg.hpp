// The whole vector and matrix library in one include: vectors, matrices and
// the matrix stack.
#pragma once

#include "math/matrix.hpp"
#include "math/matrixstack.hpp"
#include "math/vector.hpp"
