#pragma once
// The base-tip systems the flexible tip offers, in its id order: built-in 0..82, user-defined
// 200 +, building blocks 1000 +, imported 2000 +.

#include "engine/construction/flexi.h"

namespace velmora {

// The program's base-tip catalogue as a BaseTipSource.
const BaseTipSource& flexiBaseTips();

}  // namespace velmora
