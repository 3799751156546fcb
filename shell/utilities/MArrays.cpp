/*
 * Builds the permutation 0 to n-1, tests an array for it, and finds an array's largest value.
 */
#include "shell/utilities/MArrays.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace shell {

// An empty array counts as the identity.
bool MArrays::IsIdentity(std::span<const int> arr) {
  for (size_t i = 0; i < arr.size(); ++i) {
    if (arr[i] != static_cast<int>(i)) return false;
  }
  return true;
}

int MArrays::Max(std::span<const int> arr) {
  // For an empty range max_element returns end, which must not be dereferenced.
  if (arr.empty()) return INT_MIN;
  return *std::max_element(arr.begin(), arr.end());
}

std::vector<int> MArrays::GetPermutation(int n) {
  // A negative n gives an empty result; cast directly, it would become a huge size.
  std::vector<int> permutation(static_cast<size_t>(std::max(n, 0)));
  std::iota(permutation.begin(), permutation.end(), 0);
  return permutation;
}

}  // namespace shell
