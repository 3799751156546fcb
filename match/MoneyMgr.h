#pragma once

#include "engine/scene/Component.h"

namespace match {

// Owner of the two money stacks of a match. Init frees every stack object so
// the room starts from a clean table.
class MoneyMgr : public engine::Component {
 public:
  static inline MoneyMgr* Agent = nullptr;

  void Init();
  void OnDestroy() override;
};

}  // namespace match
