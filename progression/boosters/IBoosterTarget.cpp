#include "progression/boosters/IBoosterTarget.h"

#include "match/GameMgr.h"

namespace progression {

IBoosterTarget* IBoosterTarget::Of(match::GameMgr* manager) { return dynamic_cast<IBoosterTarget*>(manager); }

}  // namespace progression
