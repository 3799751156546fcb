/*
 * Lists the wallet's resource kinds and declares their conversion to text.
 */
#pragma once

namespace shell {

enum class ResourceType { Coins = 0, Money = 1, Booster = 2, Life = 3 };

const char* ToString(ResourceType type);

}  // namespace shell
