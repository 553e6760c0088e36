#pragma once
// Counts live objects and LockServer locks. When the count falls back to
// zero the server's message loop is told to end, so the process exits once
// the client lets go of its last object.

namespace word_standin {

void AddServerReference();
void ReleaseServerReference();

// True once any object or lock was taken.
bool ServerWasUsed();

}  // namespace word_standin
