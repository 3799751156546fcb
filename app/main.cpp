#include "engine/Log.h"

int main() {
  engine::Log::Info("Zelvanor");
  return 0;
}
