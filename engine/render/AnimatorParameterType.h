/*
 * Kinds of animator parameter; AddTransition accepts just Bool and Trigger.
 */
#pragma once

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

}  // namespace engine
