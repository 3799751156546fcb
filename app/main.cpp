#include "engine/Log.h"

int main() {
  engine::LogInfo("Zelvanor");
  return 0;
}
