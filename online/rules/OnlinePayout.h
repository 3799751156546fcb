#pragma once

#include <cstdint>

namespace online {

// The money of one online match on one peer. The stake leaves the free cash when the
// match starts. A win pays back twice the stake plus the bonus chip's amount: the
// stake returns and the net worth grows by the stake and the chip. A loss keeps the
// stake; a chip taken after a loss hands back its amount of it.
struct OnlinePayout {
  std::int64_t winScore = 0;        // the amount the win screen counts up to; 0 after a loss
  std::int64_t netWorthGain = 0;    // added to the net worth
  std::int64_t usedCashReturn = 0;  // taken off the used cash (the stake, or the chip's part of it)

  // The free cash over the whole match, the stake taken at the start included.
  std::int64_t FreeCashChange(std::int64_t stake) const;
};

// chip: the bonus chip's amount, 0 when the offer was declined or ran out; a negative
// amount counts as none.
OnlinePayout PayoutFor(bool won, std::int64_t stake, std::int64_t chip);

}  // namespace online
