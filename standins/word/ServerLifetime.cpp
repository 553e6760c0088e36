#include "ServerLifetime.h"

#include <windows.h>

namespace word_standin {
namespace {

LONG references = 0;
LONG everUsed = 0;

}  // namespace

void AddServerReference() {
  InterlockedIncrement(&references);
  InterlockedExchange(&everUsed, 1);
}

void ReleaseServerReference() {
  // Every call reaches us on the one STA thread, which owns the loop.
  if (InterlockedDecrement(&references) == 0) PostQuitMessage(0);
}

bool ServerWasUsed() { return InterlockedCompareExchange(&everUsed, 0, 0) != 0; }

}  // namespace word_standin
