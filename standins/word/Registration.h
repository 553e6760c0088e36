#pragma once
// /regserver and /unregserver: the ProgID "Word.Basic" pointing to this
// executable as the LocalServer32 of the stand-in's CLSID.
//
// Registration goes to the machine's Software\Classes, the only place Wine's
// COM looks up ProgIDs and CLSIDs. When that is not writable (a Windows user
// without admin rights) it goes to the current user's Software\Classes,
// which Windows merges into HKEY_CLASSES_ROOT.

namespace word_standin {

bool RegisterServer();

// Removes the registration from both places.
bool UnregisterServer();

}  // namespace word_standin
