// The volume mapping between the engine (floats, 0 to 1) and the mixer
// (integers, 0 to 128), shared by Music and Sound.
#pragma once

namespace vela::detail {

/// The mixer's volume v as a float: v × 1/128, exact.
float fromMixerVolume(int volume) noexcept;

/// value × 128, truncated toward zero; not clamped (the mixer caps values above
/// 128 and takes a negative one as a query). A NaN gives -1, a query, so it
/// changes nothing; values beyond the int range saturate.
int toMixerVolume(float value) noexcept;

}  // namespace vela::detail
