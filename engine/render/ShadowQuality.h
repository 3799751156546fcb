#pragma once

namespace engine {

// Which shadows are drawn at all.
enum class ShadowQuality { Disable, HardOnly, All };

}  // namespace engine
