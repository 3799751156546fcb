#include "shell/wallet/ResourcesMgr.h"

#include "shell/saved/CloudSaveIOS.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <limits>

namespace shell {

namespace {
constexpr const char* Tag = "ResourceManager";

std::string TypeName(ResourceType type) {
  const std::string name = ToString(type);
  return name == "Unknown" ? std::to_string(static_cast<int>(type)) : name;
}
}  // namespace

void ResourcesMgr::Init() {
  if (Agent && Agent.Get() != this) {
    world().Destroy(&gameObject());
    return;
  }
  Agent = this;
}

void ResourcesMgr::OnDestroy() {
  if (Agent.Get() == this) Agent.Reset();
}

bool ResourcesMgr::Known(ResourceType type, const std::string& id) {
  switch (type) {
    case ResourceType::Coins:
    case ResourceType::Money:
    case ResourceType::Life:
      return true;
    case ResourceType::Booster:
      return !id.empty();
  }
  return false;
}

void ResourcesMgr::WarnUnknown(ResourceType type, const std::string& id) {
  engine::Log::Warning("Unknown resource: " + TypeName(type) + ", " + id, Tag);
}

int ResourcesMgr::Get(ResourceType type, const std::string& id) const {
  if (!Known(type, id)) {
    WarnUnknown(type, id);
    return 0;
  }
  switch (type) {
    case ResourceType::Coins:
      return CloudSaveIOS::CloudReadInt(CoinsKey);
    case ResourceType::Money:
      return engine::PlayerPrefs::GetInt(MoneyKey, 0);
    case ResourceType::Booster:
      return engine::PlayerPrefs::GetInt(BoosterKeyPrefix + id, 0);
    case ResourceType::Life:
      return engine::PlayerPrefs::GetInt(LifeKey, 0);
  }
  return 0;
}

base::Status ResourcesMgr::Set(ResourceType type, int value, const std::string& id) {
  if (base::Status written = Write(type, value, id); !written) return written;
  // Saved values: the store takes every write and reports a failed save to the player itself.
  engine::PlayerPrefs::Save().IgnoreError();
  OnResourceChanged.Raise(type, id, value);
  return base::Status::Ok();
}

base::Status ResourcesMgr::Write(ResourceType type, int value, const std::string& id) {
  if (!Known(type, id)) {
    WarnUnknown(type, id);
    return base::Status::Ok();
  }
  switch (type) {
    case ResourceType::Coins: {
      engine::PlayerPrefs::SetInt(CoinsKey, value).IgnoreError();
      base::Status written = CloudSaveIOS::CloudWriteInt(CoinsKey, value);
      if (!written) engine::Log::Warning("Coins not set: " + written.error().message, Tag);
      return written;
    }
    case ResourceType::Money:
      engine::PlayerPrefs::SetInt(MoneyKey, value).IgnoreError();
      break;
    case ResourceType::Booster:
      engine::PlayerPrefs::SetInt(BoosterKeyPrefix + id, value).IgnoreError();
      break;
    case ResourceType::Life:
      engine::PlayerPrefs::SetInt(LifeKey, value).IgnoreError();
      break;
  }
  return base::Status::Ok();
}

namespace {
// A sum past the 32-bit entry stops at its end: a balance that wrapped round
// would turn a rich player's coins into a debt.
int Saturated(long long value) {
  return static_cast<int>(
      std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

base::Status ResourcesMgr::Add(ResourceType type, int amount, const std::string& id) {
  int current = Get(type, id);
  if (type == ResourceType::Coins) {
    // Writing "-1 + amount" over an entry we failed to read would destroy the real balance;
    // a balance that was never written starts from nothing.
    const auto stored = CloudSaveIOS::CloudTryReadInt(CoinsKey);
    if (!stored) {
      engine::Log::Warning("Coins not added: the balance cannot be read", Tag);
      return stored.error();
    }
    current = stored.value().value_or(0);
  }
  return Set(type, Saturated(static_cast<long long>(current) + amount), id);
}

bool ResourcesMgr::Spend(ResourceType type, int amount, const std::string& id) {
  const int current = Get(type, id);
  if (current < amount) {
    engine::Log::Info(std::string("Not enough ") + TypeName(type) + " (" + id + ")", Tag);
    return false;
  }
  // An unreadable balance reads -1; a "spend" of a negative amount must not write over it.
  if (type == ResourceType::Coins && !CloudSaveIOS::CloudTryReadInt(CoinsKey)) {
    engine::Log::Warning("Coins not spent: the balance cannot be read", Tag);
    return false;
  }
  return Set(type, Saturated(static_cast<long long>(current) - amount), id).ok();
}

}  // namespace shell
