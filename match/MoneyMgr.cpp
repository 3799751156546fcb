#include "match/MoneyMgr.h"

namespace match {

void MoneyMgr::Init() { Agent = this; }

void MoneyMgr::OnDestroy() {
  if (Agent == this) Agent = nullptr;
}

}  // namespace match
