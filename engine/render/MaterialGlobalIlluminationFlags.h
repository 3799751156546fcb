#pragma once

namespace engine {

// How a material's emission takes part in global illumination.
enum class MaterialGlobalIlluminationFlags { None, RealtimeEmissive, BakedEmissive, EmissiveIsBlack };

}  // namespace engine
