#pragma once

namespace engine {

// What a camera draws behind the scene.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

}  // namespace engine
