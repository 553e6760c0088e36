#pragma once
#include <string>

// Copies the database into the handheld user's install folder and marks it
// for the next HotSync, as the desktop's own tools do:
//   - the folder is the one users.dat names for the user, created if only its
//     Install folder is missing; without such an entry, palmPath\userName\install\;
//   - the user's pending-install flag is set when users.dat gave an id.
// A copy that cannot be made is reported, naming the folder.
void CopyForHotSync(const std::string& palmPath, const std::string& userName,
                    const std::string& pdbPath);
