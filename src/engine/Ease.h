#pragma once

namespace td {

enum class Ease { Linear, OutQuad, OutCirc, InSine, InOutCirc, OutBack };

// Maps progress t in [0, 1] to eased progress; every ease gives 0 at 0 and 1 at 1 (OutBack overshoots between).
float Evaluate(Ease ease, float t);

}  // namespace td
